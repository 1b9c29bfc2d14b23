#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace eng {

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "cannot start OpenAL on the sound device";
        return nullptr;
    }
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    for (auto& [clip, entry] : m_buffers) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(m_context));
    alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned OpenAlDevice::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto it = m_buffers.find(clip.get()); it != m_buffers.end()) return it->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip->Samples();
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->SampleRate());
    m_buffers[clip.get()] = {clip, buffer};
    return buffer;
}

AudioDevice::Voice OpenAlDevice::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // interface sounds: heard the same everywhere
    return static_cast<Voice>(source);
}

void OpenAlDevice::DestroyVoice(Voice voice) {
    const auto source = static_cast<ALuint>(voice);
    alSourceStop(source);
    alDeleteSources(1, &source);
}

void OpenAlDevice::Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    const auto source = static_cast<ALuint>(voice);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    if (m_paused) alSourcePause(source);
}

void OpenAlDevice::Pause(Voice voice) {
    alSourcePause(static_cast<ALuint>(voice));
}

void OpenAlDevice::Resume(Voice voice) {
    ALint state = 0;
    alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED && !m_paused) alSourcePlay(static_cast<ALuint>(voice));
}

void OpenAlDevice::Stop(Voice voice) {
    alSourceStop(static_cast<ALuint>(voice));
}

void OpenAlDevice::SetVolume(Voice voice, float volume) {
    alSourcef(static_cast<ALuint>(voice), AL_GAIN, volume);
}

void OpenAlDevice::SetPitch(Voice voice, float pitch) {
    alSourcef(static_cast<ALuint>(voice), AL_PITCH, pitch);
}

void OpenAlDevice::SetLoop(Voice voice, bool loop) {
    alSourcei(static_cast<ALuint>(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlDevice::IsPlaying(Voice voice) const {
    ALint state = 0;
    alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
    // Under the engine-wide pause a source plays on, muted.
    return state == AL_PLAYING;
}

void OpenAlDevice::SetPaused(bool paused) {
    m_paused = paused;
    if (paused)
        alcSuspendContext(static_cast<ALCcontext*>(m_context));
    else
        alcProcessContext(static_cast<ALCcontext*>(m_context));
    alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);
}

}  // namespace eng
