#include "engine/audio/AudioSource.h"

#include "engine/core/Transform.h"

namespace eng {

AudioDevice::Voice AudioSource::EnsureVoice() {
    if (!m_voice || m_device != &AudioDevice::Current()) {
        m_device = &AudioDevice::Current();
        m_voice = m_device->CreateVoice();
        m_device->SetVolume(m_voice, m_volume);
        m_device->SetPitch(m_voice, m_pitch);
        m_device->SetLoop(m_voice, m_loop);
        m_placed = {};  // a new voice starts heard everywhere
        UpdatePlacement();
    }
    return m_voice;
}

void AudioSource::UpdatePlacement() {
    const Placement placement = CurrentPlacement();
    const Vec3 at = SpatialMix::Placed(placement) ? transform().Position() : Vec3{};
    if (placement == m_placed && at == m_placedAt) return;
    m_placed = placement;
    m_placedAt = at;
    m_device->Place(m_voice, placement, at);
}

SpatialMix::Heard AudioSource::Heard() const {
    SpatialMix::Heard heard =
        SpatialMix::Of(AudioDevice::Current().Listener(), transform().Position(), CurrentPlacement());
    heard.gain *= m_volume;
    return heard;
}

void AudioSource::LateUpdate() {
    if (m_voice && m_device == &AudioDevice::Current()) UpdatePlacement();
}

void AudioSource::Awake() {
    EnsureVoice();
    if (playOnAwake && m_clip) Play();
}

void AudioSource::OnDestroy() {
    // A voice number means something only to the device that made it; on another device it could
    // be a different source's voice.
    if (m_voice && m_device == &AudioDevice::Current()) m_device->DestroyVoice(m_voice);
    m_voice = 0;
}

void AudioSource::SetVolume(float volume) {
    m_volume = volume;
    if (m_voice) AudioDevice::Current().SetVolume(m_voice, volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    if (m_voice) AudioDevice::Current().SetPitch(m_voice, pitch);
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_voice) AudioDevice::Current().SetLoop(m_voice, loop);
}

void AudioSource::Play() {
    if (!m_clip) return;
    const AudioDevice::Voice voice = EnsureVoice();
    UpdatePlacement();  // a one-shot is heard from where it starts, not from where it was last frame
    AudioDevice::Current().Play(voice, m_clip, m_loop);
}

void AudioSource::Pause() {
    if (m_voice) AudioDevice::Current().Pause(m_voice);
}

void AudioSource::UnPause() {
    if (m_voice) AudioDevice::Current().Resume(m_voice);
}

void AudioSource::Stop() {
    if (m_voice) AudioDevice::Current().Stop(m_voice);
}

bool AudioSource::IsPlaying() const {
    return m_voice && m_device == &AudioDevice::Current() && m_device->IsPlaying(m_voice);
}

}  // namespace eng
