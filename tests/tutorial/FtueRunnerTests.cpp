// The tutorial's runner against a fake game: what its commands do to the interface's questions, how
// its waits hold and pass, and how a misconfigured entry holds the script with one error.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "src/tutorial/FtueRunner.h"
#include "src/tutorial/FtueScript.h"

namespace {

using Caramora::FtueCommand;
using Caramora::FtueEnableArgs;
using Caramora::FtueEntry;
using Caramora::FtueLockArgs;
using Caramora::FtueRunner;
using Caramora::FtueUiFlags;
using C = FtueCommand;

// Holds whatever a test sets; remembers what the tutorial did to it.
class FakeWorld : public Caramora::IFtueWorld {
public:
    bool intro = false, buildStarted = false, buildRunning = false, zoom = false, move = false;
    bool emote = false, allCharged = false, anyCharged = false, gold = false;
    std::map<std::string, int> factory, transport;
    float tapRatio = 0;
    int touches = 0;
    std::map<FtueEnableArgs, bool> switches;
    std::vector<std::string> done;

    bool IntroCameraReady() const override { return intro; }
    bool FactoryBuildStarted() const override { return buildStarted; }
    bool FactoryBuildRunning() const override { return buildRunning; }
    int FactoryUpgradeLevel(const std::string& uid) const override { return Level(factory, uid); }
    int TransportLevel(const std::string& uid) const override { return Level(transport, uid); }
    bool SignificantZoom() const override { return zoom; }
    bool SignificantMove() const override { return move; }
    bool TakeEmotePressed() override { return std::exchange(emote, false); }
    bool AllLessonObjectsCharged() const override { return allCharged; }
    bool AnyLessonObjectCharged() const override { return anyCharged; }
    float TapRatio() const override { return tapRatio; }
    int LifetimeTouches() const override { return touches; }
    bool GoldSweetCollected() const override { return gold; }
    void SetSwitch(FtueEnableArgs which, bool on) override { switches[which] = on; }
    void ClearEmotes() override { done.push_back("clear emotes"); }
    void ClearChargeCooldown() override { done.push_back("clear cooldown"); }
    void ShowChargeArrows() override { done.push_back("arrows"); }
    void RefillTaps() override { done.push_back("refill"); }
    void ShowGoldSweet() override { done.push_back("gold"); }
    void ZoomIn() override { done.push_back("zoom in"); }
    void ZoomReset() override { done.push_back("zoom reset"); }
    void AnalyticEvent(const std::string& step) override { done.push_back("FTUE:" + step); }
    void ShowGuide(const std::string& key, bool ok) override { done.push_back(key + (ok ? " ok" : "")); }
    void HideGuide() override { done.push_back("hide guide"); }

private:
    static int Level(const std::map<std::string, int>& levels, const std::string& uid) {
        const auto it = levels.find(uid);
        return it == levels.end() ? 0 : it->second;
    }
};

FtueEntry E(C command, std::string a1 = "", std::string a2 = "", std::string a3 = "") {
    return {command, std::move(a1), std::move(a2), std::move(a3)};
}

TEST(FtueRunner, WithoutAScriptEverythingShowsAndNothingIsLocked) {
    FtueRunner none;
    EXPECT_TRUE(none.Finished());
    EXPECT_TRUE(none.ShouldShowUI(FtueUiFlags::ButtonShop));
    EXPECT_FALSE(none.ShouldHighlightUI(FtueUiFlags::ButtonShop));
    EXPECT_FALSE(none.IsLocked(FtueLockArgs::Tab, "UID_FACTORY_UPGRADES"));
}

TEST(FtueRunner, FlagNamesAreReadWithoutRegardToCase) {
    FakeWorld world;
    FtueRunner runner({E(C::HIDE_UI, "all"), E(C::SHOW_UI, " buttonUPGRADES "), E(C::HIGHLIGHT_UI, "TopBar"),
                       E(C::WAIT_FOR, "none")});
    runner.Run(world);
    EXPECT_TRUE(runner.ShouldShowUI(FtueUiFlags::ButtonUpgrades));
    EXPECT_FALSE(runner.ShouldShowUI(FtueUiFlags::ButtonShop));
    EXPECT_TRUE(runner.ShouldHighlightUI(FtueUiFlags::TopBar));
    runner = FtueRunner({E(C::HIDE_UI, "All"), E(C::SHOW_UI, "ALL"), E(C::WAIT_FOR, "None")});
    runner.Run(world);
    EXPECT_TRUE(runner.ShouldShowUI(FtueUiFlags::HelperTopBarExit)) << "\"ALL\" is the member All";
    EXPECT_EQ(runner.WaitingFor(), "None");
}

TEST(FtueRunner, UnlockingAllEmptiesBothExemptListsAndUnlocksOnlyItsCategory) {
    FakeWorld world;
    FtueRunner runner({E(C::LOCK, "Tab", "ALL"), E(C::UNLOCK, "Tab", "UID_FACTORY_UPGRADES"),
                       E(C::LOCK, "FactoryUpgrade", "ALL"), E(C::UNLOCK, "FactoryUpgrade", "UID_DISPENSER"),
                       E(C::WAIT_FOR, "PressButton", "Next"), E(C::UNLOCK, "FactoryUpgrade", "ALL"),
                       E(C::WAIT_FOR, "None")});
    runner.Run(world);
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::Tab, "UID_FACTORY_UPGRADES"));
    EXPECT_TRUE(runner.IsLocked(FtueLockArgs::Tab, "UID_TRANSPORT_UPGRADES"));
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_DISPENSER"));
    EXPECT_TRUE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_CONVEYER"));
    runner.NotifyButtonPressed("Next");
    runner.Run(world);
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_CONVEYER"));
    EXPECT_TRUE(runner.IsLocked(FtueLockArgs::Tab, "UID_FACTORY_UPGRADES"))
        << "the tab lost its exemption and its category is still locked as a whole";
}

TEST(FtueRunner, ASingleIdentifierLockHoldsUntilItIsUnlocked) {
    FakeWorld world;
    FtueRunner runner({E(C::LOCK, "FactoryUpgrade", "UID_MIXER"), E(C::WAIT_FOR, "PressButton", "Next"),
                       E(C::UNLOCK, "FactoryUpgrade", "UID_MIXER"), E(C::WAIT_FOR, "None")});
    runner.Run(world);
    EXPECT_TRUE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_MIXER"));
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_DISPENSER"));
    runner.NotifyButtonPressed("Next");
    runner.Run(world);
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_MIXER"));
}

TEST(FtueRunner, WaitsHoldUntilTheirConditionAndAStoredPressSatisfiesALaterWait) {
    FakeWorld world;
    FtueRunner runner({E(C::WAIT_FOR, "FactoryUpgrade", "UID_DISPENSER", "1"), E(C::WAIT_FOR, "EmoteAction"),
                       E(C::WAIT_FOR, "PressButton", "ButtonUpgrades"), E(C::STORE_TAP_COUNT),
                       E(C::WAIT_FOR, "TapsIncreased", "4"), E(C::WAIT_FOR, "EmptySugar"),
                       E(C::WAIT_FOR, "None")});
    world.factory["UID_DISPENSER"] = 2;
    runner.NotifyButtonPressed("ButtonUpgrades");  // pressed long before its wait
    world.emote = true;                            // a worker tapped earlier
    runner.Run(world);
    EXPECT_EQ(runner.EntryPosition(), 0) << "two levels are not the one level the wait names";
    world.factory["UID_DISPENSER"] = 1;
    world.touches = 10;
    runner.Run(world);
    EXPECT_EQ(runner.EntryPosition(), 4) << "the earlier tap and press pass their waits at once";
    EXPECT_TRUE(runner.PendingButtonPress().empty());
    world.touches = 13;
    runner.Run(world);
    EXPECT_EQ(runner.EntryPosition(), 4);
    world.touches = 14;
    world.tapRatio = 0.9f;  // a tenth left: not less than a tenth
    runner.Run(world);
    EXPECT_EQ(runner.EntryPosition(), 5);
    world.tapRatio = 0.91f;
    runner.Run(world);
    EXPECT_EQ(runner.WaitingFor(), "None");
}

TEST(FtueRunner, APressOfAnotherButtonLeavesTheWaitHolding) {
    FakeWorld world;
    FtueRunner runner({E(C::WAIT_FOR, "PressButton", "QuestPreview"), E(C::WAIT_FOR, "None")});
    runner.NotifyButtonPressed("ButtonUpgrades");
    runner.Run(world);
    EXPECT_EQ(runner.WaitingFor(), "PressButton QuestPreview");
    EXPECT_EQ(runner.PendingButtonPress(), "ButtonUpgrades");
}

TEST(FtueRunner, AMisconfiguredEntryHoldsTheScriptAndLogsOnce) {
    struct Case {
        FtueEntry entry;
        const char* error;
    };
    const Case cases[] = {
        {E(C::ENABLE, "Flying"), "Enable Command Not Implemented Flying"},
        {E(C::LOCK, "Count", "ALL"), "Lock Command Not Implemented Count"},
        {E(C::UNLOCK, "Shop", "ALL"), "Unlock Command Not Implemented Shop"},
        {E(static_cast<C>(19)), "FTUEManager Command not implemented"},
        {E(C::WAIT_FOR, "Sunrise"), "FTUEManager WaitForArg not implemented"},
    };
    for (const Case& c : cases) {
        eng::CapturingLogSink log;
        FakeWorld world;
        FtueRunner runner({E(C::SHOW_UI, "TopBar"), c.entry, E(C::ZOOM_IN)});
        for (int frame = 0; frame < 3; ++frame) runner.Run(world);
        EXPECT_EQ(runner.EntryPosition(), 1) << c.error;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error)) << c.error;
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << c.error;
        EXPECT_TRUE(world.done.empty()) << c.error;
    }
}

// The shipped script plays to its end against a game that does every thing it asks for, lesson by
// lesson, and leaves every switch as a finished game has it.
TEST(FtueScript, PlaysToItsEndWhenThePlayerDoesWhatEachLessonAsks) {
    const std::vector<FtueEntry> script = Caramora::FtueScript::Build();
    ASSERT_EQ(script.size(), Caramora::FtueScript::kLength);
    EXPECT_EQ(script[57].m_command, C::UNLOCK);
    EXPECT_EQ(script[57].m_arg2, "ALL");
    EXPECT_EQ(script[148].m_command, C::UNLOCK);
    EXPECT_EQ(script[148].m_arg1, "Tab");
    FakeWorld world;
    FtueRunner runner(script);
    world.intro = world.buildStarted = true;
    for (int frame = 0; frame < 500 && !runner.Finished(); ++frame) {
        runner.Run(world);
        const std::string wait = runner.WaitingFor();
        const std::string condition = wait.substr(0, wait.find(' '));
        const std::string argument =
            wait.find(' ') == std::string::npos ? "" : wait.substr(wait.find(' ') + 1);
        world.zoom = condition == "SignificantZoom";
        world.move = condition == "SignificantMove";
        if (condition == "PressButton") runner.NotifyButtonPressed(argument);
        if (condition == "FactoryUpgrade") world.factory[argument.substr(0, argument.find(' '))] = 1;
        if (condition == "TransportUpgrade") world.transport[argument.substr(0, argument.find(' '))] = 1;
        if (condition == "EmoteAction") world.emote = true;
        if (condition == "TapCountToExceed" || condition == "TapsIncreased") world.touches += 20;
        if (condition == "ChargeActionsCharged") world.allCharged = world.anyCharged = true;
        if (condition == "ChargeActionsCleared") world.allCharged = world.anyCharged = false;
        if (condition == "EmptySugar") world.tapRatio = 1;
        if (condition == "GoldSweetCollected") world.gold = true;
    }
    EXPECT_TRUE(runner.Finished()) << "held at entry " << runner.EntryPosition() << ": "
                                   << runner.WaitingFor();
    for (FtueEnableArgs on : {FtueEnableArgs::CameraControl, FtueEnableArgs::TapInteraction,
                              FtueEnableArgs::OtherInteractions, FtueEnableArgs::ChargeInteractions,
                              FtueEnableArgs::EmoteInteractions, FtueEnableArgs::SweetInteractions})
        EXPECT_TRUE(world.switches[on]) << static_cast<int>(on);
    EXPECT_FALSE(world.switches[FtueEnableArgs::PermCharge]);
    EXPECT_FALSE(world.switches[FtueEnableArgs::UnlimitedTap]);
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::Tab, "UID_STAFF_UPGRADES"));
    EXPECT_FALSE(runner.IsLocked(FtueLockArgs::FactoryUpgrade, "UID_MIXER"));
    EXPECT_EQ(world.done.front(), "FTUE:Intro:Start");
    EXPECT_EQ(world.done.back(), "FTUE:Quests:Finished");
}

}  // namespace
