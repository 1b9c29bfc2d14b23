#pragma once
// Collecting a money reward the game has offered (money made while away, a timed reward, and the
// rewards of the coming quests and jobs): it goes into the wallet and counts as earned.

#include "src/core/PlayerAction.h"

namespace Caramora {

class CollectRewardAction : public PlayerAction {
public:
    explicit CollectRewardAction(double amount) : m_amount(amount) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    double m_amount;
};

}  // namespace Caramora
