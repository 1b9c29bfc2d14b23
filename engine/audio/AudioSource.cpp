/*
 * Plays a clip through one voice of the current device. Volume, pitch and loop are stored here and
 * also sent to the device once a voice exists, so they can be set at any time; voice 0 means none
 * yet.
 */
#include "engine/audio/AudioSource.h"

namespace eng {

// Makes a voice on first use, or again when another device has been installed, and gives it the
// stored settings, which a new voice doesn't know.
AudioDevice::Voice AudioSource::EnsureVoice() {
    if (!m_voice || m_device != &AudioDevice::Current()) {
        m_device = &AudioDevice::Current();
        m_voice = m_device->CreateVoice();
        m_device->SetVolume(m_voice, m_volume);
        m_device->SetPitch(m_voice, m_pitch);
        m_device->SetLoop(m_voice, m_loop);
    }
    return m_voice;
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
    AudioDevice::Current().Play(EnsureVoice(), m_clip, m_loop);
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
