// The profile's save cycle: first run, loads, pause/resume/quit, the offline-earnings
// decision, transport expiry, contract choices and the quote refresh timer.

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/core/EventNames.h"
#include "src/persistence/PlayerStorage.h"
#include "src/upgrades/UpgradeQuoteController.h"
#include "tests/persistence/ProfileWorld.h"

namespace {

namespace fs = std::filesystem;
using Caramora::EventNames;
using Caramora::ProfileManager;
using Orlu::PlayerStorage;
using persistence_tests::ProfileWorld;
using Popup = ProfileManager::OfflineEarningsPopup;

TEST(Profile, AFirstStartSetsUpANewPlayerWithoutLoadingEvents) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    EXPECT_TRUE(p.StartedAsFirstRun());
    EXPECT_TRUE(p.IsPlayerFirstRun());
    EXPECT_EQ(p.State().standardCurrency, 500.0);
    EXPECT_EQ(p.CurrentSweetUID(), "UID_APPLEBOILED");
    EXPECT_TRUE(p.GetSelectedSweetUids().empty());
    EXPECT_EQ(p.GetContractIndex(), 0);
    EXPECT_EQ(p.GetContractLevel(), 1);
    ASSERT_EQ(p.GetTransportHires().size(), 1u);
    EXPECT_EQ(p.GetTransportHires()[0].upgradeUID, "STARTUP_VALUE");
    // This is 2^31 - 2 seconds, in January 2038, so the starting transport stays in place through
    // the other tests, where hired trucks run out.
    EXPECT_EQ(p.GetTransportHires()[0].expiryTime.ToUnixSeconds(), 2147483646.0);
    EXPECT_EQ(p.GetTransportExportLimit(), world.Data().GetGameVar("UID_DEFAULT_EXPORT_LIMIT"));
    EXPECT_EQ(p.GetLevelsOwnedOfFactoryUpgrade("UID_DISPENSER"), 0);
    EXPECT_EQ(world.Sent(EventNames::m_LoadingProfileData), 0);
    // Setting up a new player writes nothing; the file first appears with the first save.
    EXPECT_FALSE(fs::exists(world.SaveFile()));
}

TEST(Profile, SavesEveryFewSecondsWhilePlayingAndAtQuit) {
    ProfileWorld world;
    world.Test().Frames(4 * 10, 0.1);
    EXPECT_FALSE(fs::exists(world.SaveFile()));
    world.Test().Frames(11, 0.1);
    EXPECT_TRUE(fs::exists(world.SaveFile()));
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 1);
    world.Test().Frames(100, 0.1);
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 3);
    world.Runtime().Quit();
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 4);
}

TEST(Profile, TheNextRunLoadsEveryFieldAndSeesTheTimeAway) {
    ProfileWorld world;
    ProfileManager& first = world.Profile();
    first.SetFeedbackGiven(true);
    first.SetShownFirstTimePopup("POPUP_A");
    first.SetShownFirstTimePopup("POPUP_A");
    first.IncrementFactoryUpgradeLevel("UID_DISPENSER");
    first.SetEfficiencyTrophyCount(3);
    first.State().stats.m_planeTaps = 9;
    const std::int32_t seed = first.GetPlayerSeed();
    // 30 frames of 0.5 s give the 15 s of play time expected after the reload.
    world.Test().Frames(30, 0.5);
    // Restart quits the first run, and that quit is what writes the changes above to disk. The
    // reference `first` refers to the old run and must not be used from here on, which is why the
    // seed was copied out beforehand.
    world.Restart(7200);

    ProfileManager& p = world.Profile();
    EXPECT_FALSE(p.StartedAsFirstRun());
    EXPECT_EQ(world.Sent(EventNames::m_LoadingProfileData), 1);
    EXPECT_EQ(p.GetTimeElapsedFromSave(), 7200);
    EXPECT_TRUE(p.GetFeedbackGiven());
    EXPECT_TRUE(p.HasShownFirstTimePopup("POPUP_A"));
    EXPECT_FALSE(p.HasShownFirstTimePopup("POPUP_B"));
    EXPECT_EQ(p.GetLevelsOwnedOfFactoryUpgrade("UID_DISPENSER"), 1);
    EXPECT_EQ(p.EfficiencyTrophyCount(), 3);
    EXPECT_EQ(p.State().stats.m_planeTaps, 9);
    EXPECT_EQ(p.GetPlayerSeed(), seed);
    EXPECT_EQ(p.State().standardCurrency, 500.0);
    EXPECT_DOUBLE_EQ(p.GetInAppPlayTime(), 15.0);
    // The starting transport comes from the save and must not be added a second time on top of it.
    EXPECT_EQ(p.GetTransportHires().size(), 1u);
}

TEST(Profile, PausesSaveEachTimeAndQuitAfterAPauseDoesNot) {
    ProfileWorld world;
    world.Profile().PauseFlow(true);  // before the preloader: ignored
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 0);
    world.FinishPreloader();
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 1);  // as play begins
    world.Runtime().Pause(true);
    world.Runtime().Pause(true);
    EXPECT_EQ(world.Sent(EventNames::m_GamePaused), 2);
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 3);
    world.Runtime().Quit();
    EXPECT_EQ(world.Sent(EventNames::m_SavingProfileData), 3);
}

// Reading the file back at resume would roll back anything the pause's save failed to keep.
TEST(Profile, ResumeKeepsTheLiveStateAndMeasuresTheTimeAway) {
    ProfileWorld world;
    world.FinishPreloader();
    world.Runtime().Pause(true);
    // Set after the pause has saved, so the file does not hold it. The flag survives the resume
    // only if the live state is kept.
    world.Profile().SetFeedbackGiven(true);
    world.Test().Clock().Advance(120);
    world.Runtime().Pause(false);
    EXPECT_TRUE(world.Profile().GetFeedbackGiven());
    EXPECT_EQ(world.Profile().GetTimeElapsedFromSave(), 120);
    // A first start sends no loading event, as the first test shows, so this one belongs to the
    // steps above. Listeners are told of a load although the live state was not replaced.
    EXPECT_EQ(world.Sent(EventNames::m_LoadingProfileData), 1);
}

// One absence: how long it lasted, which backend answers arrived during it, and the popup expected
// on return.
struct OfflineCase {
    const char* name;
    int secondsAway;
    bool serverTime, loginFailed;
    Popup expected;
};

class OfflineEarnings : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineEarnings, ThePopupFollowsTimeAwayAndTheBackend) {
    const OfflineCase& c = GetParam();
    ProfileWorld world;
    world.FinishPreloader();
    world.Runtime().Pause(true);
    world.Test().Clock().Advance(c.secondsAway);
    // The answers arrive while the game is paused, so the decision taken at resume already knows
    // them. An answer that comes after the start is covered by the next test.
    if (c.serverTime) world.Profile().PlayfabServerTimeReturned();
    if (c.loginFailed) world.Profile().PlayfabLoginFailed();
    world.Runtime().Pause(false);
    EXPECT_EQ(world.Profile().LastOfflineEarningsPopup(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineEarnings,
    ::testing::Values(OfflineCase{"ShortAbsence", 45, true, false, Popup::None},
                      // The popup waits for an absence longer than a minute, not one of exactly a minute.
                      OfflineCase{"ExactlyAMinuteIsStillShort", 60, false, true, Popup::None},
                      OfflineCase{"ASecondMoreIsAnAbsence", 61, false, true, Popup::Offline},
                      OfflineCase{"ServerTimeNeedsALoggedInBackend", 120, true, false, Popup::None},
                      OfflineCase{"OfflineWhenLoginFailed", 120, false, true, Popup::Offline},
                      OfflineCase{"WaitsForTheBackend", 120, false, false, Popup::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Profile, ALaterBackendAnswerShowsThePopupOnce) {
    ProfileWorld world;
    world.Runtime().Quit();
    world.Restart(300);
    std::vector<Popup> shown;
    // Set after Restart, which creates a new profile, and before the preloader finishes, so that a
    // popup shown too early would be caught as well.
    world.Profile().SetOfflineEarningsPopupHandler([&](Popup p) { shown.push_back(p); });
    world.FinishPreloader();
    EXPECT_TRUE(shown.empty());
    world.Profile().PlayfabLoginFailed();
    world.Profile().PlayfabServerTimeReturned();
    // The failed login settles the matter; the server time arriving afterwards must not add a
    // second entry.
    EXPECT_EQ(shown, std::vector<Popup>{Popup::Offline});
}

TEST(Profile, HiredTransportAddsCapacityAndExpiresOnePerFrame) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    const double start = p.GetTransportExportLimit();
    p.IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    p.IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    EXPECT_EQ(p.GetLevelsOwnedOfTransportSlotUpgrade("UID_TRUCK1"), 2);
    EXPECT_EQ(p.GetTransportExportLimit(), start + 8 + 12);
    // A second short of the hire's time both still carry; at its time they go, one a frame.
    world.Test().Clock().Advance(world.Data().GetGameVar("UID_TRANSPORT_EXIPRE_TIME") - 1);
    world.Test().Frames(1);
    EXPECT_EQ(world.Sent(EventNames::m_TransportUpgradeStatusChanged), 0);
    world.Test().Clock().Advance(1);
    for (int frame = 1; frame <= 3; ++frame) {
        world.Test().Frames(1);
        EXPECT_EQ(world.Sent(EventNames::m_TransportUpgradeStatusChanged), std::min(frame, 2));
    }
    EXPECT_EQ(p.GetTransportExportLimit(), start);
}

TEST(Profile, HiringPastTheLastLevelIsRefused) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    const int levels = world.Data().GetCopyTransportSlotUpgradeForUID("UID_TRUCK1")->GetMaxLevels();
    for (int i = 0; i < levels; ++i) p.IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    const double full = p.GetTransportExportLimit();
    // Created after the permitted hires, so the count of 2 covers just the two refused calls: one
    // level too many and an unknown UID.
    eng::CapturingLogSink log;
    p.IncrementTransportSlotUpgradeLevel("UID_TRUCK1");
    p.AddTransportExportLimitToProfile("UID_NO_SUCH_TRUCK", 1, 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Upgrade Index Exceeds Size of Upgrades list"));
    EXPECT_EQ(p.GetTransportExportLimit(), full);
}

TEST(Profile, TheQuoteScoreStaysInsideItsRange) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    const float lo = world.Data().GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MIN");
    const float hi = world.Data().GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MAX");
    p.IncrementEfficiencyQuoteScore(-5);
    EXPECT_EQ(p.EfficiencyQuoteScore(), lo);
    p.IncrementEfficiencyQuoteScore(4);
    // The stored score itself is limited, not just the value handed out. If the overshoot from -5
    // were remembered, adding 4 would end below lo + 4.
    EXPECT_EQ(p.EfficiencyQuoteScore(), lo + 4);
    p.IncrementEfficiencyQuoteScore(hi * 2);
    EXPECT_EQ(p.EfficiencyQuoteScore(), hi);
}

TEST(Profile, AnExpiredQuoteTimerRefreshesEverySetOnce) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    auto& catalogue = world.Data().GetCopyFactoryUpgrades();
    // Two sets with different level indices, 0 and 3, so the loop at the end shows that the
    // refresh reaches more than one set.
    Caramora::UpgradeQuoteController(p.State()).GenerateQuotesForUID(catalogue[0], 0);
    Caramora::UpgradeQuoteController(p.State()).GenerateQuotesForUID(catalogue[1], 3);
    const float full = world.Data().GetGameVar("UID_QUOTE_REFRESH_TIME");
    EXPECT_EQ(Caramora::UpgradeQuoteController::SecondsUntilRefresh(p), full);
    // One long frame passes the deadline by 5 s. The timer then starts again at its full length,
    // so the overshoot is not taken off the next period.
    world.Test().Frames(1, full + 5);
    EXPECT_EQ(Caramora::UpgradeQuoteController::SecondsUntilRefresh(p), full);
    // Asking again must give the same answer and cause no further refresh; the event count and
    // refresh counts below would show one.
    EXPECT_EQ(Caramora::UpgradeQuoteController::SecondsUntilRefresh(p), full);
    EXPECT_EQ(world.Sent(EventNames::m_UpgradeQuotesRefreshed), 1);
    for (const auto& set : Caramora::UpgradeQuoteController(p.State()).GetQuotesToSave())
        EXPECT_EQ(set.m_RefreshCount, 1);
}

// The quotes on offer are drawn afresh only after that much play: neither a pause nor a closed game
// brings the draw nearer.
TEST(Profile, TheQuoteTimerStandsStillWhileTheGameIsClosedOrPaused) {
    ProfileWorld world;
    world.FinishPreloader();
    const float full = world.Data().GetGameVar("UID_QUOTE_REFRESH_TIME");
    world.Test().Frames(10, 1.0);
    const float left = world.Profile().GetCurrentQuoteRefreshTimer();
    ASSERT_NEAR(left, full - 10, 0.01);

    world.Runtime().Pause(true);
    world.Test().Clock().Advance(full / 2);
    world.Runtime().Pause(false);
    EXPECT_FLOAT_EQ(world.Profile().GetCurrentQuoteRefreshTimer(), left);

    world.Restart(full * 3);
    EXPECT_FLOAT_EQ(world.Profile().GetCurrentQuoteRefreshTimer(), left);
    EXPECT_EQ(world.Sent(EventNames::m_UpgradeQuotesRefreshed), 0);
}

TEST(Profile, ContractChoicesBuildTheSweetPathAndItsTotals) {
    ProfileWorld world;
    ProfileManager& p = world.Profile();
    Caramora::DataManager& data = world.Data();
    const Caramora::Contract& second = *data.GetCopyContractByIndex(1);
    const Caramora::SweetData& choice = *data.GetSweetFromUID(second.m_sweetC);
    // Jumps straight to contract 1 with no choice made for contract 0. The forced call fills that
    // gap with contract 0's m_sweetB, which is why the expected path has two entries.
    p.SetContractAndChoice(1, choice, true);
    const std::vector<std::string> path{data.GetCopyContractByIndex(0)->m_sweetB, second.m_sweetC};
    EXPECT_EQ(p.GetSelectedSweetUids(), path);
    EXPECT_EQ(p.GetContractIndex(), 1);
    EXPECT_EQ(p.CurrentSweetUID(), second.m_sweetC);
    const auto* s0 = data.GetSweetFromUID(path[0]);
    // The totals are sums over the whole path, so the sweet filled in for contract 0 counts as
    // much as the one chosen.
    EXPECT_DOUBLE_EQ(p.GetContractROP(), s0->m_ropIncrease + choice.m_ropIncrease);
    EXPECT_DOUBLE_EQ(p.GetContractSV(), s0->m_svIncrease + choice.m_svIncrease);

    // Contract 2 may leave m_sweetA empty, and an empty UID would find no sweet to dereference, so
    // m_sweetB is used in that case.
    const Caramora::SweetData& next = *data.GetSweetFromUID(data.GetCopyContractByIndex(2)->m_sweetA.empty()
                                                                ? data.GetCopyContractByIndex(2)->m_sweetB
                                                                : data.GetCopyContractByIndex(2)->m_sweetA);
    // Without forcing, the choice for the next contract is appended: the path grows from 2 entries
    // to 3 and the earlier ones stay.
    p.SetContractAndChoice(2, next, false);
    EXPECT_EQ(p.GetSelectedSweetUids().size(), 3u);
    EXPECT_EQ(p.GetSelectedSweetUids().back(), next.m_uid);
    EXPECT_EQ(Caramora::ProfileManager::CurrentContractFactoryIndex(),
              data.GetCopyContractByIndex(2)->m_factoryIndex);
}

TEST(Profile, AForcedChoiceNoContractOffersIsLogged) {
    ProfileWorld world;
    eng::CapturingLogSink log;
    // Offers contract 0 a sweet that belongs to contract 1. The call logs an error and leaves the
    // path empty, rather than filling in a default as it does for skipped contracts.
    world.Profile().SetContractAndChoice(
        0, *world.Data().GetSweetFromUID(world.Data().GetCopyContractByIndex(1)->m_sweetA), true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No Sweet Choice Matches"));
    EXPECT_TRUE(world.Profile().GetSelectedSweetUids().empty());
}

}  // namespace
