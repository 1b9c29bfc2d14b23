#pragma once
// Plays every interface and event sound, the music and the ambient loops from a fixed pool of
// sources made at start-up (no source is created during play). Volumes come from the device
// preferences; changing the effects volume also rescales the ambient loops and, through
// "AudioAmbientVolumeChanged", every world sound carrying an AudioLink.

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/audio/AudioTracks.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class AudioManager : public eng::Component {
public:
    static constexpr int kSfxSourceCount = 20;
    static constexpr int kAmbientSourceCount = 2;

    void PlaySFXUI(SoundClips clip);
    void PlayMusic(MusicTracks track);
    void PlayAmbient(AmbientTracks track);
    void StopAmbient(AmbientTracks track);
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    float GetSFXVolume() const { return m_SFXVolume; }
    float GetMusicVolume() const { return m_MusicVolume; }
    // Flips the engine-wide audio pause.
    void ToggleAudio();

    eng::AudioSource* SfxSource(int index) const {
        return m_sfxAudioSources.at(static_cast<std::size_t>(index)).Get();
    }
    eng::AudioSource* AmbientSource(int index) const {
        return m_ambientAudioSources.at(static_cast<std::size_t>(index)).Get();
    }
    eng::AudioSource* MusicSource() const { return m_musicAudioSource.Get(); }
    std::shared_ptr<const eng::AudioClip> Clip(SoundClips clip) const {
        return m_soundClips.at(static_cast<std::size_t>(clip));
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadSounds();
    eng::AudioSource& MakeSource(const std::string& name, bool loop, float volume);
    void OnFactoryShowingInside(const Orlu::Events::EventArg&) {}
    void OnFactoryShowingOutside(const Orlu::Events::EventArg&) {}

    std::array<std::shared_ptr<const eng::AudioClip>, static_cast<std::size_t>(SoundClips::Max)> m_soundClips;
    std::array<std::shared_ptr<const eng::AudioClip>, static_cast<std::size_t>(MusicTracks::Max)>
        m_musicTracks;
    std::array<std::shared_ptr<const eng::AudioClip>, static_cast<std::size_t>(AmbientTracks::Max)>
        m_ambientTracks;
    std::array<eng::Handle<eng::AudioSource>, kSfxSourceCount> m_sfxAudioSources;
    std::array<eng::Handle<eng::AudioSource>, kAmbientSourceCount> m_ambientAudioSources;
    eng::Handle<eng::AudioSource> m_musicAudioSource;
    float m_MusicVolume = 0;
    float m_SFXVolume = 0;
    bool m_listening = false;
};

}  // namespace Caramora
