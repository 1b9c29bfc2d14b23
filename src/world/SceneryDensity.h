#pragma once
// How many of a kind of scenery (the trees, or the ducks and sheep) are shown, following a staff
// setting: at first all stand as placed; once the setting has moved, a fresh random choice of
// ⌊(m + 1) × ½ × count⌋ of them shows and the rest hide. Trees the tutorial needs are never touched.

#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace Caramora {

class SceneryRandom;

class SceneryDensity {
public:
    SceneryDensity() = default;
    SceneryDensity(std::vector<eng::Handle<eng::Object>> objects, bool keepTutorialObjects)
        : m_objects(std::move(objects)), m_keepTutorialObjects(keepTutorialObjects) {}

    // Shows the share the modifier asks for, unless it is the one applied last (0 at first).
    void Apply(float modifier, SceneryRandom& random);
    int Count() const { return static_cast<int>(m_objects.size()); }
    int ShownCount() const;

private:
    bool Kept(const eng::Object& object) const;

    std::vector<eng::Handle<eng::Object>> m_objects;
    bool m_keepTutorialObjects = false;
    float m_lastGain = 0;
};

}  // namespace Caramora
