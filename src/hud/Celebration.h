#pragma once
// The short fanfare when a contract is taken: a banner in the heading face pops up ("Contract 3!",
// or "A new factory opens!" when the contract moves to the next factory) while confetti flies out
// from the middle of the screen, all gone after kSeconds.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class Celebration : public eng::Component {
public:
    static constexpr float kSeconds = 2.0f;
    static constexpr int kConfetti = 24;

    eng::Handle<eng::ui::Text> m_banner;
    std::vector<eng::Handle<eng::ui::Image>> m_confetti;

    // Starts the fanfare with this banner text.
    void Play(const std::string& text);
    bool Playing() const { return m_age >= 0; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ContractTaken(const Orlu::Events::EventArg&);

    struct Flight {
        eng::Vec2 velocity;
    };
    std::vector<Flight> m_flights;
    float m_age = -1;
    int m_factoryIndex = -1;
};

}  // namespace Caramora
