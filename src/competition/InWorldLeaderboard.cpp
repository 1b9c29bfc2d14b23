#include "src/competition/InWorldLeaderboard.h"

#include "src/competition/CompeteTexts.h"
#include "src/competition/EfficiencyManager.h"
#include "src/economy/NumberFormat.h"
#include "src/interaction/WorldText.h"

namespace Caramora {

void InWorldLeaderboard::Update() {
    const EfficiencyManager* efficiency = m_source ? m_source() : nullptr;
    if (!efficiency) return;
    if (WorldText* countdown = m_countdownText.Get())
        countdown->Label().text = CompeteTexts::Countdown(efficiency->GetEfficiencyLeaderboardResetSeconds());
    if (WorldText* main = m_mainText.Get())
        main->Label().text =
            "Efficiency\n" + NumberFormat::Format(efficiency->GetCurrentEfficiencyValue(), "F0");
}

}  // namespace Caramora
