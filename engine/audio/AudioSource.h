#pragma once
// A sound player on an object: one clip at a time, with volume, pitch and looping, through the
// current audio device.

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip() const { return m_clip; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    // 0: heard the same everywhere; 1: placed in the world (kept for the scenes; played as 0).
    float spatialBlend = 0;
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;

    void Awake() override;
    void OnDestroy() override;

private:
    AudioDevice::Voice EnsureVoice();
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    AudioDevice::Voice m_voice = 0;
    AudioDevice* m_device = nullptr;
};

}  // namespace eng
