#include "src/audio/AudioManager.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/audio/WorldSoundReport.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/persistence/PreferencesManager.h"

namespace Caramora {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

// A clip's place in its table is also its number: the play methods index these arrays with the
// enum value, so the tables have to keep the order of the enums. A clip that fails to load leaves
// its slot empty.
void AudioManager::LoadSounds() {
    for (std::size_t i = 0; i < m_soundClips.size(); ++i) {
        m_soundClips[i] = eng::AudioClip::LoadResource(std::string(AudioTracks::kSoundClips[i].path));
        if (!m_soundClips[i])
            eng::Log::Error("Failed to Load SoundClip: " + std::string(AudioTracks::kSoundClips[i].name));
    }
    for (std::size_t i = 0; i < m_musicTracks.size(); ++i)
        m_musicTracks[i] = eng::AudioClip::LoadResource(std::string(AudioTracks::kMusicTracks[i].path));
    for (std::size_t i = 0; i < m_ambientTracks.size(); ++i)
        m_ambientTracks[i] = eng::AudioClip::LoadResource(std::string(AudioTracks::kAmbientTracks[i].path));
}

eng::AudioSource& AudioManager::MakeSource(const std::string& name, bool loop, float volume) {
    auto& source = gameObject().CreateChild(name).AddComponent<eng::AudioSource>();
    // Keeps the new source silent until one of the play methods starts it.
    source.playOnAwake = false;
    source.SetLoop(loop);
    source.SetVolume(volume);
    return source;
}

void AudioManager::Awake() {
    GlobalController::Register(*this);
    LoadSounds();
    PreferencesManager* preferences = PreferencesManager::Current();
    m_MusicVolume = preferences ? preferences->MusicVolume() : PreferencesManager::DefaultMusicVolume;
    m_SFXVolume = preferences ? preferences->SFXVolume() : PreferencesManager::DefaultSFXVolume;
    if (preferences)
        preferences->SetVolumeSink(
            [self = eng::Handle<AudioManager>(this)](PreferencesManager::Volume kind, float volume) {
                AudioManager* audio = self.Get();
                if (!audio) return;
                if (kind == PreferencesManager::Volume::Music)
                    audio->SetMusicVolume(volume);
                else
                    audio->SetSFXVolume(volume);
            });
    for (int i = 0; i < kSfxSourceCount; ++i)
        m_sfxAudioSources[static_cast<std::size_t>(i)] =
            &MakeSource("SFX Audio Source: " + std::to_string(i), false, m_SFXVolume);
    for (int i = 0; i < kAmbientSourceCount; ++i)
        m_ambientAudioSources[static_cast<std::size_t>(i)] =
            &MakeSource("Ambient Audio Source" + std::to_string(i), true, m_MusicVolume);
    m_musicAudioSource = &MakeSource("Music Audio Source", true, m_MusicVolume);
    PlayMusic(MusicTracks::Rainbows);
    PlayAmbient(AmbientTracks::Factory);
    SetMusicVolume(m_MusicVolume);
    SetSFXVolume(m_SFXVolume);
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_FactoryShowingInside,
                         EventCallback(this, &AudioManager::OnFactoryShowingInside));
    bus.RegisterListener(EventNames::m_FactoryShowingOutside,
                         EventCallback(this, &AudioManager::OnFactoryShowingOutside));
    m_listening = true;
    StateReport::SetProvider(WorldSoundReport::kStateReportName, &WorldSoundReport::Write);
}

void AudioManager::OnDestroy() {
    StateReport::RemoveProvider(WorldSoundReport::kStateReportName);
    if (m_listening) {
        auto& bus = EventManager::Instance();
        bus.UnregisterListener(EventNames::m_FactoryShowingInside,
                               EventCallback(this, &AudioManager::OnFactoryShowingInside));
        bus.UnregisterListener(EventNames::m_FactoryShowingOutside,
                               EventCallback(this, &AudioManager::OnFactoryShowingOutside));
    }
    m_soundClips = {};
    m_musicTracks = {};
    m_ambientTracks = {};
    const auto destroy = [](eng::Handle<eng::AudioSource>& s) {
        if (auto* source = s.Get()) eng::Runtime::Get().Destroy(source->gameObject());
    };
    for (auto& s : m_sfxAudioSources) destroy(s);
    for (auto& s : m_ambientAudioSources) destroy(s);
    destroy(m_musicAudioSource);
}

// Takes the first idle source, so sounds can overlap up to the number of sources. With all of them
// busy the sound is dropped and logged; nothing is queued or cut off.
void AudioManager::PlaySFXUI(SoundClips clip) {
    for (auto& handle : m_sfxAudioSources) {
        eng::AudioSource* source = handle.Get();
        if (!source || source->IsPlaying()) continue;
        source->SetClip(m_soundClips.at(static_cast<std::size_t>(clip)));
        source->Play();
        return;
    }
    eng::Log::Error("Couldn't find a free slot for playing 2D SFX");
}

void AudioManager::PlayMusic(MusicTracks track) {
    if (eng::AudioSource* music = m_musicAudioSource.Get()) {
        music->SetClip(m_musicTracks.at(static_cast<std::size_t>(track)));
        music->Play();
    }
}

void AudioManager::PlayAmbient(AmbientTracks track) {
    const auto& clip = m_ambientTracks.at(static_cast<std::size_t>(track));
    for (auto& handle : m_ambientAudioSources) {
        eng::AudioSource* source = handle.Get();
        if (!source) continue;
        // A source paused by StopAmbient still holds its clip, so it carries on from where it was
        // paused. The test on clip keeps an empty slot from matching a source that has no clip.
        if (source->Clip() == clip && clip && !source->IsPlaying()) {
            source->UnPause();
            return;
        }
        // Any other idle source is given the track and starts it from the beginning.
        if (!source->IsPlaying()) {
            source->SetClip(clip);
            source->Play();
            return;
        }
    }
    eng::Log::Error("Couldn't find a free slot for playing AmbientTracks SFX");
}

void AudioManager::StopAmbient(AmbientTracks track) {
    const auto& clip = m_ambientTracks.at(static_cast<std::size_t>(track));
    for (auto& handle : m_ambientAudioSources) {
        eng::AudioSource* source = handle.Get();
        if (!source || !source->IsPlaying()) continue;
        // Paused rather than stopped, so PlayAmbient can find the clip here and resume it.
        if (source->Clip() == clip) source->Pause();
        return;
    }
}

void AudioManager::SetMusicVolume(float volume) {
    // Stored even when there is no music source to apply it to.
    m_MusicVolume = volume;
    if (eng::AudioSource* music = m_musicAudioSource.Get()) music->SetVolume(volume);
}

// Covers interface and ambient sources alike. The new value is stored before the event goes out,
// because AudioLink asks the manager for the effects volume while handling it.
void AudioManager::SetSFXVolume(float volume) {
    m_SFXVolume = volume;
    for (auto& s : m_sfxAudioSources)
        if (auto* source = s.Get()) source->SetVolume(volume);
    for (auto& s : m_ambientAudioSources)
        if (auto* source = s.Get()) source->SetVolume(volume);
    EventManager::Instance().SendEvent(EventNames::m_AudioAmbientVolumeChanged);
}

void AudioManager::ToggleAudio() {
    // Pauses or resumes at the listener, leaving both stored volumes and the sources' own settings
    // as they are.
    eng::AudioListener::SetPaused(!eng::AudioListener::IsPaused());
}

}  // namespace Caramora
