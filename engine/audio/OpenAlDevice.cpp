#include "engine/audio/OpenAlDevice.h"

#include "engine/audio/OpenAlApi.h"

namespace eng {
namespace {

const OpenAlApi* g_al = nullptr;  // loaded when sound is first opened

// OpenAL's space is right-handed: its z runs the other way.
Vec3 AlSpace(Vec3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& error) {
    g_al = OpenAlApi::Get(error);
    if (!g_al) return nullptr;
    ALCdevice* device = g_al->alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device";
        return nullptr;
    }
    ALCcontext* context = g_al->alcCreateContext(device, nullptr);
    if (!context || !g_al->alcMakeContextCurrent(context)) {
        if (context) g_al->alcDestroyContext(context);
        g_al->alcCloseDevice(device);
        error = "cannot start OpenAL on the sound device";
        return nullptr;
    }
    // Placed sounds fall silent at their far distance instead of fading on for ever.
    g_al->alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

// Buffers are deleted first, because the call needs a current context. The context is then
// released and destroyed, and the device that it was created on is closed last.
OpenAlDevice::~OpenAlDevice() {
    for (auto& [clip, entry] : m_buffers) g_al->alDeleteBuffers(1, &entry.second);
    g_al->alcMakeContextCurrent(nullptr);
    g_al->alcDestroyContext(static_cast<ALCcontext*>(m_context));
    g_al->alcCloseDevice(static_cast<ALCdevice*>(m_device));
}

unsigned OpenAlDevice::Buffer(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto it = m_buffers.find(clip.get()); it != m_buffers.end()) return it->second.second;
    ALuint buffer = 0;
    g_al->alGenBuffers(1, &buffer);
    const auto& samples = clip->Samples();
    g_al->alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                       static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->SampleRate());
    m_buffers[clip.get()] = {clip, buffer};
    return buffer;
}

AudioDevice::Voice OpenAlDevice::CreateVoice() {
    ALuint source = 0;
    g_al->alGenSources(1, &source);
    g_al->alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // interface sounds: heard the same everywhere
    return static_cast<Voice>(source);
}

void OpenAlDevice::DestroyVoice(Voice voice) {
    const auto source = static_cast<ALuint>(voice);
    g_al->alSourceStop(source);
    g_al->alDeleteSources(1, &source);
}

void OpenAlDevice::Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    const auto source = static_cast<ALuint>(voice);
    // OpenAL refuses a new buffer on a source that is playing or paused, so the source is stopped
    // first.
    g_al->alSourceStop(source);
    g_al->alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
    g_al->alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    g_al->alSourcePlay(source);
    if (m_paused) g_al->alSourcePause(source);
}

void OpenAlDevice::Pause(Voice voice) {
    g_al->alSourcePause(static_cast<ALuint>(voice));
}

void OpenAlDevice::Resume(Voice voice) {
    ALint state = 0;
    g_al->alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
    // alSourcePlay would start a stopped source again from its beginning, so only a paused one is
    // continued.
    if (state == AL_PAUSED && !m_paused) g_al->alSourcePlay(static_cast<ALuint>(voice));
}

void OpenAlDevice::Stop(Voice voice) {
    g_al->alSourceStop(static_cast<ALuint>(voice));
}

void OpenAlDevice::SetVolume(Voice voice, float volume) {
    g_al->alSourcef(static_cast<ALuint>(voice), AL_GAIN, volume);
}

void OpenAlDevice::SetPitch(Voice voice, float pitch) {
    g_al->alSourcef(static_cast<ALuint>(voice), AL_PITCH, pitch);
}

void OpenAlDevice::SetLoop(Voice voice, bool loop) {
    g_al->alSourcei(static_cast<ALuint>(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::Place(Voice voice, const Placement& placement, Vec3 position) {
    const auto source = static_cast<ALuint>(voice);
    const Placement p = SpatialMix::Clamped(placement);
    const bool placed = SpatialMix::Placed(p);
    g_al->alSourcei(source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    // The linear fall-off scaled by the blend is the blend of the placed and the everywhere gain.
    g_al->alSourcef(source, AL_ROLLOFF_FACTOR, p.blend);
    g_al->alSourcef(source, AL_REFERENCE_DISTANCE, p.minDistance);
    g_al->alSourcef(source, AL_MAX_DISTANCE, p.maxDistance);
    const Vec3 at = placed ? AlSpace(position) : Vec3{};
    g_al->alSource3f(source, AL_POSITION, at.x, at.y, at.z);
}

void OpenAlDevice::SetListener(const ListenerPose& pose) {
    AudioDevice::SetListener(pose);
    const Vec3 at = AlSpace(pose.position), f = AlSpace(pose.forward), u = AlSpace(pose.up);
    g_al->alListener3f(AL_POSITION, at.x, at.y, at.z);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    g_al->alListenerfv(AL_ORIENTATION, orientation);
}

bool OpenAlDevice::IsPlaying(Voice voice) const {
    ALint state = 0;
    g_al->alGetSourcei(static_cast<ALuint>(voice), AL_SOURCE_STATE, &state);
    // Under the engine-wide pause a source plays on, muted.
    return state == AL_PLAYING;
}

void OpenAlDevice::SetPaused(bool paused) {
    m_paused = paused;
    if (paused)
        g_al->alcSuspendContext(static_cast<ALCcontext*>(m_context));
    else
        g_al->alcProcessContext(static_cast<ALCcontext*>(m_context));
    // Muting at the listener leaves each source's own gain as SetVolume set it.
    g_al->alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);
}

}  // namespace eng
