#pragma once
// A sound player on an object: one clip at a time, with volume, pitch and looping, through the
// current audio device. A placed source (spatial blend above 0) follows its object and is heard from
// there, relative to the listener.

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
    // 0: heard the same everywhere; 1: heard from where it is, full up to minDistance from the
    // listener and fading to silence at maxDistance (see SpatialMix).
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    // What the listener hears of it now: the share of full volume that reaches them (its volume
    // times the fall-off) and from which side.
    SpatialMix::Heard Heard() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioDevice::Voice EnsureVoice();
    Placement CurrentPlacement() const { return {spatialBlend, minDistance, maxDistance}; }
    // Hands the device the placement and position when either changed since it last had them.
    void UpdatePlacement();
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    AudioDevice::Voice m_voice = 0;
    AudioDevice* m_device = nullptr;
    Placement m_placed;
    Vec3 m_placedAt;
};

}  // namespace eng
