#include "src/world/AnimationClips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace Caramora {

void AnimationClips::Play(const std::string& name) {
    if (!m_clips.contains(name)) {
        eng::Log::Warning("No animation clip named " + name);
        return;
    }
    m_playing = name;
    m_time = 0;
}

void AnimationClips::Stop(const std::string& name) {
    if (m_playing == name) m_playing.clear();
}

void AnimationClips::Rewind(const std::string& name) {
    if (const auto it = m_clips.find(name); it != m_clips.end() && it->second.pose)
        it->second.pose(gameObject(), 0);
}

void AnimationClips::Update() {
    const auto it = m_clips.find(m_playing);
    if (it == m_clips.end()) return;
    const Clip& clip = it->second;
    m_time += eng::Time::deltaTime();
    const float length = std::max(clip.length, 0.001f);
    const float t = clip.loop ? std::fmod(m_time, length) / length : std::min(m_time / length, 1.0f);
    if (clip.pose) clip.pose(gameObject(), t);
    if (!clip.loop && m_time >= length) m_playing.clear();
}

}  // namespace Caramora
