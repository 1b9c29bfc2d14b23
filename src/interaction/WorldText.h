#pragma once
// A label drawn on the screen over a point of the world (a reward's amount, a worker's mood): it
// sits on the scene's world-text canvas, beneath the HUD, and follows its point as the camera moves.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Text.h"

namespace eng {
class Scene;
}

namespace Caramora {

class WorldText : public eng::Component {
public:
    static constexpr const char* kCanvasName = "WorldTextCanvas";
    // Beneath every HUD canvas, above the world.
    static constexpr int kCanvasOrder = -10;

    // A label named `name` on the world-text canvas of `scene` (made on first use).
    static WorldText& Create(eng::Scene& scene, const std::string& name, float fontSize);

    // The point followed: the anchor's position plus the offset, or the fixed position without one.
    eng::Handle<eng::Object> m_anchor;
    eng::Vec3 m_offset{};
    eng::Vec3 m_worldPosition{};

    eng::ui::Text& Label() const { return *m_label; }
    eng::Vec3 FollowedPoint() const;
    void LateUpdate() override;

private:
    eng::ui::Text* m_label = nullptr;
};

}  // namespace Caramora
