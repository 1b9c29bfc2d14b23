#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/InputScript.h"
#include "engine/script/ScriptPlayer.h"
#include "tests/common/TestRuntime.h"

using eng::InputScript;
using Kind = eng::ScriptCommand::Kind;

TEST(InputScript, ParsesEveryCommand) {
    std::string error;
    const auto commands = InputScript::Parse(R"(# a demo
wait 2.5
press HUDCanvas/TopBarContainer/InfoButton
press-if-shown MenuManager/AccidentPopup/Panel/ConfirmButton
wait-for MenuManager/RewardedAdPopup 60
tap 10 20
drag 1 2 3 4
drag 1 2 3 4 0.5
pinch 640 360 100 300
key escape
pause
resume
advance-clock 3600
screenshot out/shot.png
expect-text HUD/Money <sprite=1> 1.5K #1
tap-production 30 10
check-text-fits
expect-lines HUD/Contract/Text 1
expect-apart 2 HUD/TopBar/* HUD/Quest
quit
)",
                                             error);
    ASSERT_TRUE(commands) << error;
    std::vector<Kind> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Wait, Kind::Press, Kind::PressIfShown, Kind::WaitFor, Kind::Tap,
                                 Kind::Drag, Kind::Drag, Kind::Pinch, Kind::Key, Kind::Pause, Kind::Resume,
                                 Kind::AdvanceClock, Kind::Screenshot, Kind::ExpectText, Kind::TapProduction,
                                 Kind::CheckTextFits, Kind::ExpectLines, Kind::ExpectApart, Kind::Quit}));
    EXPECT_EQ((*commands)[16].path, "HUD/Contract/Text");
    EXPECT_EQ((*commands)[16].numbers, (std::vector<double>{1}));
    EXPECT_EQ((*commands)[17].paths, (std::vector<std::string>{"HUD/TopBar/*", "HUD/Quest"}));
    EXPECT_EQ((*commands)[17].numbers, (std::vector<double>{2}));
    EXPECT_EQ((*commands)[14].numbers, (std::vector<double>{30, 10}));
    EXPECT_EQ((*commands)[13].path, "HUD/Money");
    EXPECT_EQ((*commands)[13].text, "<sprite=1> 1.5K #1");
    EXPECT_EQ((*commands)[3].path, "MenuManager/RewardedAdPopup");
    EXPECT_EQ((*commands)[3].numbers, (std::vector<double>{60}));
    EXPECT_EQ((*commands)[1].line, 3);
}

TEST(InputScript, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "line 1: unknown command 'jump'"},
        {"wait", "line 1: wrong number of arguments (usage: wait SECONDS)"},
        {"\n\ntap 1 x", "line 3: 'x' is not a number (usage: tap X Y)"},
        {"wait -1", "line 1: arguments must not be negative (usage: wait SECONDS)"},
        {"key f13", "line 1: unknown key 'f13' (usage: key NAME)"},
        {"press", "line 1: expected one argument (usage: press PATH)"},
        {"wait-for", "line 1: expected a path (usage: wait-for PATH [SECONDS])"},
        {"wait-for Menu/Popup soon", "line 1: 'soon' is not a number (usage: wait-for PATH [SECONDS])"},
        {"tap-production", "line 1: wrong number of arguments (usage: tap-production COUNT [PER-SECOND])"},
        {"expect-apart 2",
         "line 1: expected a gap and one or more paths (usage: expect-apart GAP-POINTS PATH...)"},
        {"expect-apart HUD/A HUD/B",
         "line 1: 'HUD/A' is not a number (usage: expect-apart GAP-POINTS PATH...)"},
    };
    for (const auto& [source, message] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(source, error)) << source;
        EXPECT_EQ(error, message);
    }
}

TEST(ScriptPlayer, WaitsInGameTimeAndStopsAtAFailure) {
    testing_support::TestRuntime rt;
    std::string error;
    double advanced = 0;
    auto commands = InputScript::Parse("wait 0.5\nadvance-clock 60\nscreenshot x.png\nwait 9", error);
    eng::ScriptPlayer player(std::move(*commands), {[&advanced](double s) { advanced += s; }, {}, {}, {}});
    int frames = 0;
    while (!player.Finished() && frames < 100) {
        player.BeforeFrame(*rt, 0.1);
        if (!player.Finished()) rt.Frames(1, 0.1);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // five frames of waiting, then the rest at once
    EXPECT_EQ(advanced, 60);
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.Error(), "line 3: screenshot: screenshots need a window (this run is headless)");
}

TEST(ScriptPlayer, PressIfShownPassesOverAnAbsentWidgetWherePressFails) {
    testing_support::TestRuntime rt;
    std::string error;
    auto commands = InputScript::Parse("press-if-shown Menus/Accident/Ok\npress Menus/Accident/Ok", error);
    eng::ScriptPlayer player(std::move(*commands), {});
    for (int frame = 0; frame < 10 && !player.Finished(); ++frame) {
        player.BeforeFrame(*rt, 0.1);
        rt.Frames(1, 0.1);
    }
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.Error(), "line 2: press: no object at 'Menus/Accident/Ok'");
}

TEST(ScriptPlayer, WaitForGoesOnOnceTheObjectShowsAndFailsWhenItNeverDoes) {
    testing_support::TestRuntime rt;
    eng::Scene& scene = rt->Scenes().Persistent();
    std::string error;
    auto commands = InputScript::Parse("wait-for Popup 5\nwait-for Missing 0.5", error);
    eng::ScriptPlayer player(std::move(*commands), {});
    int frames = 0;
    for (; frames < 100 && !player.Finished(); ++frames) {
        // Created ahead of BeforeFrame, so the first wait sees it in this same pass and the second
        // begins at once. Passes 10 to 15 are then the six that 0.5 s takes: one to start and five
        // steps of 0.1 s.
        if (frames == 10) scene.CreateObject("Popup");
        player.BeforeFrame(*rt, 0.1);
        rt.Frames(1, 0.1);
    }
    EXPECT_TRUE(player.Failed());
    EXPECT_EQ(player.Error(), "line 2: wait-for: 'Missing' was not shown within 0.5 s");
    EXPECT_EQ(frames, 10 + 6);  // the popup at frame 10, then half a second of waiting for nothing
}
