#pragma once
// Short named animations of a scene object (a barrier lowering, lights changing), played by name:
// each clip poses the object for a moment of its run, and holds its last pose unless it loops.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace Caramora {

class AnimationClips : public eng::Component {
public:
    struct Clip {
        float length = 1;
        bool loop = false;
        // Poses the object at `t`, 0 at the start of the clip and 1 at its end.
        std::function<void(eng::Object&, float t)> pose;
    };

    void Add(const std::string& name, Clip clip) { m_clips[name] = std::move(clip); }
    void Play(const std::string& name);
    void Stop(const std::string& name);
    // Puts the object in the clip's first pose.
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name) const { return m_playing == name; }
    const std::string& Playing() const { return m_playing; }

    void Update() override;

private:
    std::map<std::string, Clip> m_clips;
    std::string m_playing;
    float m_time = 0;
};

}  // namespace Caramora
