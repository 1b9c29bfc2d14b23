/*
 * Pays out trophies when a competition's countdown ends. The countdown fires the reset event and
 * asks for the leaderboard; the answer comes back through a callback that works out the payout,
 * adds it to the profile and queues one popup. The payout is the reward of the player's rank times
 * a modifier picked from title data. The managers are looked up again in each step and may be
 * absent, in which case that step is skipped or uses a zero.
 */
#include "src/competition/TrophyCalculations.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "src/competition/TrophyModifierData.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/data/JsonLocalisation.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

std::string WithValue(const std::string& key, const std::string& value) {
    return JsonLocalisation::FillParameters(Orlu::Utils::TranslationOrKey(key), {{"VALUE", value}});
}

}  // namespace

// The pending call is cancelled first, so a second start replaces the countdown instead of leading
// to two payouts. A time of zero or less runs the end of the countdown at once, within this call.
void TrophyCalculations::StartCountdown(double countdownTime) {
    CancelInvoke("TrophyRewardCountdown");
    if (countdownTime <= 0) return TrophyRewardCountdown();
    Invoke(
        "TrophyRewardCountdown", [this] { TrophyRewardCountdown(); }, countdownTime);
}

void TrophyCalculations::TrophyRewardCountdown() {
    // The reset goes out before the leaderboard is requested, and also when there is no
    // leaderboard manager to ask.
    m_TrophyCountReset.Invoke();
    if (BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>())
        boards->RetrieveLeaderboardEfficiencyData([this](const BaaSLeaderboardManager::Entries* around,
                                                         const BaaSLeaderboardManager::Entries* top) {
            EfficiencyLeaderboardReturnedCallback(around, top);
        });
}

// Combines the profile's trophy total, the board's player count and the title data rows. A missing
// profile counts as 0 trophies and a missing board as 0 players. With 0 players, a row whose
// playerCount is 0 or more cannot match, so Choose falls through to the last row.
double TrophyCalculations::GetTrophyModifier() const {
    const BaaSManager* backend = GlobalController::BaaSManager();
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    const ProfileManager* profile = GlobalController::ProfileManager();
    const int trophies = profile ? profile->EfficiencyTrophyCount() : 0;
    eng::Log::Info("TrophyRewardCountdown::Player trophy count : " + std::to_string(trophies));
    const auto modifiers =
        TrophyModifierData::Parse(backend ? backend->GetTitleDataValue(kModifiersTitleKey) : "");
    return TrophyModifierData::Choose(modifiers, trophies,
                                      boards ? boards->GetPlayerCountInEfficiencyLeaderboard() : 0);
}

int TrophyCalculations::TrophiesFor(
    const std::optional<EfficiencyNetworthTitlePositionController::EfficiencyRankData>& rank,
    double modifier) {
    if (!rank) return 0;
    // The fraction is cut off, not rounded: a reward of 25 with a modifier of 1.5 is 37.5 and pays
    // 37.
    return static_cast<int>(std::trunc(rank->trophyReward * modifier));
}

// Changes the profile: each call adds the payout again, so call it once per finished competition.
// Without a board or a profile it pays nothing.
int TrophyCalculations::CalculateTrophiesEarned() {
    // Read before the total is raised below, because the modifier depends on the trophies the
    // player had before this payout.
    const double modifier = GetTrophyModifier();
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    ProfileManager* profile = GlobalController::ProfileManager();
    if (!boards || !profile) return 0;
    // A player the boards never listed has no rank to be paid for (0 would read as the very top).
    const int position = boards->GetPlayerPositionInEfficiencyLeaderboard();
    if (position <= 0) return 0;
    // The rank is looked up by percentage, not by position, so the position is converted first.
    const float p = boards->GetPlayerEfficiencyRankAsPercentage(position);
    const int trophies =
        TrophiesFor(EfficiencyNetworthTitlePositionController::GetCurrentEfficiencyRank(p), modifier);
    profile->SetEfficiencyTrophyCount(profile->EfficiencyTrophyCount() + trophies);
    return trophies;
}

// A null first list ends the flow before anything is paid or shown. Otherwise the payout is worked
// out once, and the checks below decide which popup the player gets and which outcome is returned.
TrophyCalculations::Outcome TrophyCalculations::EfficiencyLeaderboardReturnedCallback(
    const BaaSLeaderboardManager::Entries* topPlayerLeaderboardEntries,
    const BaaSLeaderboardManager::Entries* /*playerLeaderboardEntries*/) {
    // The around-the-player answer comes first in the arguments; the top answer pays nothing.
    if (!topPlayerLeaderboardEntries) return Outcome::None;
    const int trophies = CalculateTrophiesEarned();
    const BaaSLeaderboardManager* boards = GlobalController::Get<BaaSLeaderboardManager>();
    const int players = boards ? boards->GetPlayerCountInEfficiencyLeaderboard() : 0;
    eng::Log::Info("Players in Efficiency leaderboard : " + std::to_string(players));
    const DataManager* data = GlobalController::DataManager();
    // With a minimum of 10, a board of 9 players gets the notice and a board of 10 goes on.
    // Without a DataManager there is no minimum.
    if (data && data->GetGameVar("UID_TROPHY_REWARD_MIN_PLAYERS") > static_cast<float>(players)) {
        ShowNotice("POPUPS/TROPHY_NO_PLAYERS/TITLE", "POPUPS/TROPHY_NO_PLAYERS/BODY");
        return Outcome::TooFewPlayers;
    }
    // Zero can mean no listed position, no matching rank, a modifier of 0, or a product below 1
    // that was cut off.
    if (trophies == 0) {
        ShowNotice("POPUPS/TROPHY_NO_REWARD/TITLE", "POPUPS/TROPHY_NO_REWARD/BODY");
        return Outcome::NoReward;
    }
    if (BaaSManager* backend = GlobalController::BaaSManager()) backend->UpdateAvatarURL();
    // CalculateTrophiesEarned has already stored the payout, so the number posted is the new total
    // and not just this competition's share.
    if (BaaSLeaderboardManager* poster = GlobalController::Get<BaaSLeaderboardManager>())
        if (const ProfileManager* profile = GlobalController::ProfileManager())
            poster->PostLeaderboardTropyCount(profile->EfficiencyTrophyCount());
    ShowReward(trophies);
    return Outcome::Reward;
}

// Static, so popups can hold it as a callback without keeping this component alive. The stack is
// checked when the player confirms, as the full-screen menu may be gone by then.
void TrophyCalculations::CloseFullScreenMenu() {
    MenuManager* menus = GlobalController::MenuManager();
    if (menus && menus->IsFullScreenMenuInStack()) menus->RemoveFullScreenMenuFromStack();
}

void TrophyCalculations::ShowNotice(const char* title, const char* body) {
    GenericPopup* popup = GenericPopup::Queue(PopupArgs(Orlu::Utils::TranslationOrKey(title),
                                                        Orlu::Utils::TranslationOrKey(body),
                                                        Orlu::Utils::TranslationOrKey("POPUPS/OK")));
    // Queue can return null, and then there is no confirm action to attach.
    if (popup) popup->OnConfirmCallback = &CloseFullScreenMenu;
}

void TrophyCalculations::ShowReward(int trophies) {
    GenericPopup* popup = GenericPopup::Queue(
        PopupArgs(Orlu::Utils::TranslationOrKey("POPUPS/TROPHIES_REWARD/TITLE"),
                  WithValue("POPUPS/TROPHIES_REWARD/BODY", std::to_string(trophies)),
                  Orlu::Utils::TranslationOrKey("POPUPS/OK"), Orlu::Utils::TranslationOrKey("POPUPS/NO")));
    if (!popup) return;
    // Nothing is captured, since the popup may be answered long after the award flow has returned.
    // The open full-screen menu is removed before the compete page is shown, so the removal is not
    // aimed at the new page. Only the confirm button gets an action here.
    popup->OnConfirmCallback = [] {
        CloseFullScreenMenu();
        MenuManager* menus = GlobalController::MenuManager();
        FullScreenMenuContainer::Show(
            FullScreenMenuArgs(eCompeteMenu, menus ? menus->FullScreenCompeteIndex() : 0));
    };
}

}  // namespace Caramora
