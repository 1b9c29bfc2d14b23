/*
 * Works out what would be sounding from clock readings, with no update per frame. A voice stores
 * the clip seconds already played and the time its current stretch began; Settle folds that
 * stretch in before a pause or pitch change, and Played adds it without storing.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/core/Runtime.h"

namespace eng {

double NullAudioDevice::Now() {
    const Runtime* rt = Runtime::Current();
    // Without a runtime the clock stands at 0, so positions don't advance.
    return rt ? rt->UnscaledTime() : 0.0;
}

AudioDevice::Voice NullAudioDevice::CreateVoice() {
    m_voices[m_next] = {};
    return m_next++;
}

void NullAudioDevice::Settle(State& s) const {
    if (!Running(s)) return;
    const double now = Now();
    // At pitch 2 from time 10 to 13 this adds 6 clip seconds. A later pitch applies only from the
    // new runStart on.
    s.played += (now - s.runStart) * s.pitch;
    s.runStart = now;
}

double NullAudioDevice::Played(const State& s) const {
    return s.played + (Running(s) ? (Now() - s.runStart) * s.pitch : 0.0);
}

void NullAudioDevice::Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // Play replaces the whole state, so the pitch is carried over by hand.
    const float pitch = it->second.pitch;
    it->second = {std::move(clip), loop, true, false, pitch, 0, Now()};
}

void NullAudioDevice::Pause(Voice voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Settle(it->second);
        it->second.paused = true;
    }
}

void NullAudioDevice::Resume(Voice voice) {
    // A voice that isn't paused is left alone, since resetting runStart would lose its unsettled
    // time.
    if (auto it = m_voices.find(voice); it != m_voices.end() && it->second.paused) {
        it->second.paused = false;
        it->second.runStart = Now();
    }
}

void NullAudioDevice::Stop(Voice voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        it->second.started = false;
        it->second.played = 0;
    }
}

void NullAudioDevice::SetPitch(Voice voice, float pitch) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        Settle(it->second);
        it->second.pitch = pitch;
    }
}

void NullAudioDevice::SetLoop(Voice voice, bool loop) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.loop = loop;
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    const auto it = m_voices.find(voice);
    if (it == m_voices.end() || !Running(it->second) || !it->second.clip) return false;
    return it->second.loop || Played(it->second) < it->second.clip->Length();
}

void NullAudioDevice::SetPaused(bool paused) {
    if (paused == m_paused) return;
    // Must come before m_paused changes, because Running reads it and Settle skips voices that
    // aren't running. Restarting every runStart afterwards keeps the paused time out of the
    // positions.
    for (auto& [voice, s] : m_voices) Settle(s);
    m_paused = paused;
    const double now = Now();
    for (auto& [voice, s] : m_voices) s.runStart = now;
}

}  // namespace eng
