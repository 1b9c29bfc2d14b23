#pragma once
// Where sound goes: voices that play clips. The window installs the OpenAL device; everything else
// (headless runs, tests, a machine without sound) uses the null device, which plays nothing but keeps
// each voice's playing state and position from the clip's length and the run's time.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpatialMix.h"

namespace eng {

class AudioDevice {
public:
    using Voice = int;

    virtual ~AudioDevice() = default;
    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Starts the clip from the beginning.
    virtual void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetPitch(Voice voice, float pitch) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;
    // How the voice sits in the world and where it is now (the position counts only while placed).
    virtual void Place(Voice voice, const Placement& placement, Vec3 position) = 0;
    // Where the player hears from: placed voices are heard from where they are relative to it.
    virtual void SetListener(const ListenerPose& pose) { m_listener = pose; }
    const ListenerPose& Listener() const { return m_listener; }
    // Sounding now: started, not paused or stopped, and not past its end (unless looping).
    virtual bool IsPlaying(Voice voice) const = 0;
    // Pauses (and resumes) every voice at once.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;

    // The installed device; the null device until one is installed.
    static AudioDevice& Current();
    // Installs a device (null: back to a fresh null device). Voices of the previous device are lost,
    // so install before the game starts.
    static void Install(std::unique_ptr<AudioDevice> device);

private:
    ListenerPose m_listener;
};

}  // namespace eng
