#pragma once
// A reward's amount that rises over the tapped object and fades out, then goes.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Caramora {

class WorldText;

class FloatingText : public eng::Component {
public:
    // World units the text rises per second.
    static constexpr float kRiseSpeed = 1.5f;

    static void Show(eng::Vec3 at, const std::string& text, eng::Color colour, float seconds);

    void Update() override;

private:
    WorldText* m_text = nullptr;
    eng::Color m_colour{};
    float m_lifetime = 1;
    float m_age = 0;
};

}  // namespace Caramora
