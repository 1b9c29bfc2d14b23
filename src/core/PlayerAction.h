#pragma once
// A change the player makes to the game: buying, hiring, choosing, tapping, collecting, setting.
// Check() says what it would cost or why it is refused, and changes nothing; Apply() makes the
// change and may only follow a Check() that allowed it. Interface rows, scripts, tests and the
// balance simulator all go through these, so the rules live in one place.

#include <string>
#include <utility>

namespace Caramora {

struct ActionCheck {
    bool allowed = false;
    // Money the action spends (0 when it costs nothing).
    double cost = 0;
    // Why it is refused, in fixed English for logs and scripts; empty when allowed.
    std::string reason;

    static ActionCheck Allow(double cost = 0) { return {true, cost, {}}; }
    static ActionCheck Refuse(std::string why) { return {false, 0, std::move(why)}; }
    explicit operator bool() const { return allowed; }
};

class PlayerAction {
public:
    virtual ~PlayerAction() = default;
    virtual ActionCheck Check() const = 0;
    virtual void Apply() = 0;

    // Checks and, when allowed, applies; the check's answer either way.
    ActionCheck Run() {
        ActionCheck check = Check();
        if (check) Apply();
        return check;
    }
};

}  // namespace Caramora
