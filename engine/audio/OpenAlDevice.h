#pragma once
// Sound through OpenAL: one OpenAL source per voice and one buffer per clip, made when first played.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace eng {

class OpenAlDevice : public AudioDevice {
public:
    // Absent, with a reason, when there is no sound device.
    static std::unique_ptr<OpenAlDevice> Open(std::string& error);
    ~OpenAlDevice() override;

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLoop(Voice voice, bool loop) override;
    void Place(Voice voice, const Placement& placement, Vec3 position) override;
    void SetListener(const ListenerPose& pose) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return m_paused; }

private:
    // The OpenAL device and context, kept opaque so OpenAL's headers stay in the source file.
    OpenAlDevice(void* device, void* context) : m_device(device), m_context(context) {}
    unsigned Buffer(const std::shared_ptr<const AudioClip>& clip);

    void* m_device;
    void* m_context;
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> m_buffers;
    bool m_paused = false;
};

}  // namespace eng
