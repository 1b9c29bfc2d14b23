#pragma once
// Numbers that rise from where money came in and fade away: over the production control on a tap,
// over the money counter when a reward or the time away pays out. A few labels are reused in turn,
// so a burst of taps allocates nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Text.h"

namespace Caramora {

class FloatingNumbers : public eng::Component {
public:
    static constexpr int kLabels = 8;
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 90;  // canvas units
    static constexpr float kFontSize = 30;

    // Shows `text` drifting from the middle of `from`, an element of the same canvas, `rise` units
    // up (down when negative: from the top bar).
    void Pop(const std::string& text, const eng::Object& from, eng::Color colour, float rise = kRise);
    // The labels now in flight.
    int Showing() const;
    const std::vector<eng::Handle<eng::ui::Text>>& Labels() const { return m_labels; }

    void Awake() override;
    void Update() override;

private:
    std::vector<eng::Handle<eng::ui::Text>> m_labels;
    std::vector<float> m_age;
    std::vector<eng::Vec2> m_start;
    std::vector<eng::Color> m_colour;
    std::vector<float> m_rise;
    int m_next = 0;
};

}  // namespace Caramora
