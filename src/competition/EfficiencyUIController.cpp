#include "src/competition/EfficiencyUIController.h"

#include <cmath>

#include <fmt/format.h>

#include "src/competition/BaaSLeaderboardManager.h"
#include "src/competition/CompeteTexts.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/EfficiencyNetworthIconContainer.h"
#include "src/competition/EfficiencyNetworthTitlePositionController.h"
#include "src/core/GlobalController.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Ranks = EfficiencyNetworthTitlePositionController;
// Stands in for the current threshold while the rank table is empty.
constexpr float kWorstThreshold = 100;

void SetText(eng::ui::Text* label, const std::string& text) {
    // A label that is not present is skipped, so a layout may leave some out.
    if (label) label->text = text;
}

}  // namespace

void EfficiencyUIController::BuildMenu() {
    if (const ProfileManager* profile = GlobalController::ProfileManager())
        SetText(m_trophyText.Get(), fmt::format("Trophies: {}", profile->EfficiencyTrophyCount()));
    Refresh();
}

void EfficiencyUIController::Update() {
    Refresh();
}

void EfficiencyUIController::ShowIcon(eng::ui::Image* icon, float threshold) {
    const EfficiencyManager* efficiency = GlobalController::Get<EfficiencyManager>();
    if (const EfficiencyNetworthIconContainer* icons = efficiency ? efficiency->IconContainer() : nullptr)
        icons->ShowIcon(icon, threshold);
}

void EfficiencyUIController::Refresh() {
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    EfficiencyManager* efficiency = GlobalController::Get<EfficiencyManager>();
    if (!boards || !efficiency) return;
    const float p =
        boards->GetPlayerEfficiencyRankAsPercentage(boards->GetPlayerPositionInEfficiencyLeaderboard() - 1);
    const float previous = Ranks::GetPreviousEfficiencyRank(p);
    SetText(m_previousRankText.Get(), CompeteTexts::RankLine(Ranks::GetPreviousEfficiencyTitle(p), previous));
    ShowIcon(m_previousRankIcon.Get(), previous);
    const auto rank = Ranks::GetCurrentEfficiencyRank(p);
    const float current = rank ? rank->value : kWorstThreshold;
    SetText(m_currentRankText.Get(), CompeteTexts::RankLine(Ranks::GetCurrentEfficiencyTitle(p), current));
    ShowIcon(m_currentRankIcon.Get(), current);
    const float next = Ranks::GetNextEfficiencyRank(p);
    const auto nextTitle = Ranks::GetNextEfficiencyTitle(p);
    SetText(m_nextRankText.Get(), nextTitle ? CompeteTexts::RankLine(nextTitle, next) : "---");
    ShowIcon(m_nextRankIcon.Get(), next);
    SetText(m_countdownText.Get(), CompeteTexts::ClaimLine(efficiency->ResetSecondsAskingWhenPast()));
    if (const EfficiencyCalculations* calc = efficiency->Calculations()) {
        SetText(m_scoreText.Get(), fmt::format("Efficiency {:.0f}", calc->GetCurrentEfficiencyValue()));
        SetText(m_termsText.Get(),
                fmt::format("Production {:.0f}   Transport {:.0f}   Upgrades {:.0f}   Taps {:.0f}",
                            calc->AverageEarningScore(), calc->CalculateTransportScore(),
                            calc->DefaultScore() + calc->QuoteScore(), calc->TapValue()));
    }
}

}  // namespace Caramora
