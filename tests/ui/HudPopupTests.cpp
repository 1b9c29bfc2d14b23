// The popups the heads-up bars open: the stats with their formats, the settings with their switches,
// sliders, graphics preferences and links, the browser opener's guard, the profanity filter, and the
// name change against a scripted backend.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/ConnectionManager.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/GameCalculations.h"
#include "src/hud/BottomBarController.h"
#include "src/hud/SettingsPopup.h"
#include "src/hud/StatsPopup.h"
#include "src/online/BaaSManager.h"
#include "src/online/BackendSettings.h"
#include "src/persistence/PreferencesManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/InputFieldPopup.h"
#include "src/ui/LoadingIndicatorPopup.h"
#include "src/ui/PlaceholderMenus.h"
#include "src/ui/ProfanityFilter.h"
#include "src/ui/UISetTopBarState.h"
#include "src/upgrades/TransportUpgradeMenuHeader.h"
#include "tests/common/BoughtValues.h"
#include "tests/common/PlayFabAnswers.h"
#include "tests/economy/EconomyWorld.h"

using namespace Caramora;
using nlohmann::json;
using testing_support::PlayFabFailure;
using testing_support::PlayFabOk;

namespace {

using Button = eng::ui::Button;
using IncrementType = StaffManagementData::IncrementType;

// Gives the key itself when no translation exists, so a comparison then expects the raw key in the
// popup.
std::string Translated(const char* key) {
    return Orlu::Utils::GetTranslation(key).value_or(key);
}

// Looks at the button object's own active flag. The handle must be set, as it is not checked.
bool Shown(eng::Handle<Button>& button) {
    return button.Get()->gameObject().ActiveSelf();
}

// The popups in a small running factory with the audio manager; links go to a recorder, never to
// a browser.
class HudPopups : public ::testing::Test {
protected:
    HudPopups() {
        // The audio manager is there before a popup opens, and the pointer is kept so that tests
        // can compare the volume it plays with the stored preference.
        audio =
            &world.Test()->Scenes().ActiveScene()->CreateObject("AudioManager").AddComponent<AudioManager>();
        // SetLauncher hands back the launcher it replaces, which is kept for the destructor. The
        // recorder returns true, so every link appears to have opened.
        m_previousLauncher = eng::Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        world.Frames(1);
    }
    // The recorder captures this fixture, so it must not stay installed after the fixture is gone.
    // Because the saved launcher dates from before the fixture, this also undoes a launcher that a
    // test set itself.
    ~HudPopups() override { eng::Browser::SetLauncher(std::move(m_previousLauncher)); }

    // Shows a popup and lets one frame pass, so that its contents are filled in before the test
    // reads them.
    template <class P>
    P& Open() {
        P* popup = P::Show(MenuArgs());
        world.Frames(1);
        return *popup;
    }
    // Calls the click handler directly. Nothing here checks that the button is visible or enabled,
    // so tests look at that separately with Shown.
    void Press(eng::Handle<Button>& button) {
        button.Get()->onClick.Invoke();
        world.Frames(1);
    }
    PreferencesManager& Preferences() { return *PreferencesManager::Current(); }
    // Formats through the wallet, so expected texts follow whichever notation is in force at the
    // moment of the call.
    std::string Short(double value) { return world.Wallet().ConvertCurrencyToStringShortID(value); }
    // An index beyond the rows throws from at() and fails the test, where plain indexing would
    // read past the end.
    StatsPopupStat& Row(StatsPopup& popup, int row) {
        return *popup.m_stats.at(static_cast<std::size_t>(row)).Get();
    }
    // Reads the link from the same resource the popup uses, so tests hold no copy of an address. A
    // missing key yields a JSON null, and turning that into a string throws.
    static std::string ConfiguredLink(const char* key) {
        return json::parse(*eng::Runtime::Get().GetResources().LoadText(SettingsPopup::kLinksPath))[key]
            .get<std::string>();
    }

    // Public to the tests through the fixture, and built before the constructor body creates the
    // audio manager in its scene.
    economy_tests::EconomyWorld world;
    AudioManager* audio = nullptr;
    std::vector<std::vector<std::string>> launched;

private:
    eng::Browser::Launcher m_previousLauncher;
};

}  // namespace

TEST(StatsModifierText, OneDecimalPercentWithAPlusAboveZero) {
    // The fraction is multiplied by 100 and cut to one decimal, so 0.125 gives 12.5 and 0.3333
    // gives 33.3. Zero gets no plus sign, and a negative number brings its own minus.
    const struct {
        float modifier;
        const char* text;
    } cases[] = {{0.125f, "+12.5 %"}, {0.0f, "0.0 %"}, {-0.05f, "-5.0 %"}, {0.3333f, "+33.3 %"}};
    for (const auto& c : cases) EXPECT_EQ(StatsPopup::ModifierText(c.modifier), c.text) << c.modifier;
}

TEST_F(HudPopups, TheStatsShowTenTitledRowsOfTheFactorysFigures) {
    StatsPopup& stats = Open<StatsPopup>();
    EXPECT_EQ(stats.m_HeaderText.Get()->text, "Stats");
    // Asserted because the loops below index the rows up to kStatCount.
    ASSERT_EQ(stats.m_stats.size(), static_cast<std::size_t>(StatsPopup::kStatCount));
    for (int row = 0; row < StatsPopup::kStatCount; ++row)
        EXPECT_EQ(Row(stats, row).m_statNameText.Get()->text, Translated(StatsPopup::kTitleKeys[row])) << row;
    EXPECT_EQ(Row(stats, 0).m_statValueText.Get()->text,
              "<sprite=1> " + Short(GameCalculations::CalculateCombinedSweetValue()));
    EXPECT_EQ(Row(stats, 1).m_statValueText.Get()->text, Short(GameCalculations::CalculateFactoryROP(1)));
    EXPECT_EQ(Row(stats, 2).m_statValueText.Get()->text, Short(world.Profile().GetTransportExportLimit()));

    // The staff rows move with the sliders in the same frame.
    world.UseStaff({economy_tests::StaffRecord("UID_A", IncrementType::SWEET_VALUE, 0.05f,
                                               IncrementType::ACCIDENT_RATE, -0.1f)},
                   {{"UID_A", 2}});
    world.Frames(1);
    // The slider stands at step 2, so the sweet value changes by 2 * 0.05 = 10 % and the accident
    // rate by 2 * -0.1 = -20 %. Rows without a staff effect read 0.0 % with no sign.
    const char* expected[] = {"+10.0 %", "0.0 %", "0.0 %", "-20.0 %", "0.0 %", "0.0 %"};
    // Staff rows start at index 4, so expected[0] belongs to row 4. Row 3, the export excess, has
    // a test of its own.
    for (int row = 4; row < StatsPopup::kStatCount; ++row) {
        EXPECT_EQ(Row(stats, row).m_statValueText.Get()->text, expected[row - 4]) << row;
        EXPECT_EQ(Row(stats, row).m_background.Get()->color, StatsPopup::kNormalBackground) << row;
    }
}

TEST_F(HudPopups, TheExportExcessShowsInShortFormOnRedOnlyAboveTheLimit) {
    StatsPopup& stats = Open<StatsPopup>();
    // The transport menu's head shows the same excess.
    eng::Object& head = eng::Runtime::Get().Scenes().Persistent().CreateObject("TransportHeader");
    auto& header = head.AddComponent<TransportUpgradeMenuHeader>();
    // The header is built by hand with just the text this test reads.
    header.m_excessText = &head.CreateChild("Excess").AddComponent<eng::ui::Text>();
    const double limit = world.Profile().GetTransportExportLimit();
    // With a limit of zero the three cases would all ask for the same production.
    ASSERT_GT(limit, 0);
    // 1.5 times the limit (1,500 against 1,000), then three quarters of it (1,500 against 2,000).
    const struct {
        double rop;
        std::string text;
        // The last case sits exactly at the limit and still expects the normal colour, so the
        // warning starts above the limit and not on it.
        eng::Color background;
    } cases[] = {{1.5 * limit, Short(0.5 * limit), StatsPopup::kWarningBackground},
                 {0.75 * limit, "0", StatsPopup::kNormalBackground},
                 {limit, "0", StatsPopup::kNormalBackground}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        // Adds the difference between the wanted and the current rate, because each case starts
        // from what the one before left. Going from 1.5 to 0.75 times the limit adds -0.75 times
        // the limit.
        testing_support::AddRateOfProduction(world.Profile(),
                                             c.rop - GameCalculations::CalculateFactoryROP(1));
        world.Frames(1);
        EXPECT_EQ(Row(stats, 3).m_statValueText.Get()->text, c.text);
        EXPECT_EQ(Row(stats, 3).m_background.Get()->color, c.background);
        EXPECT_EQ(Row(stats, 1).m_statValueText.Get()->text, Short(c.rop));
        // The stats rows were refreshed by the frame above; the header is told to update itself
        // here.
        header.UpdateHeader();
        const bool over = c.background == StatsPopup::kWarningBackground;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the excess label and amount. That must hold above the limit and at
        // no other time.
        EXPECT_EQ(
            header.m_excessText->text.rfind(Translated("STATS/HEADER/EXPORT_EXCESS") + ": " + c.text, 0) == 0,
            over)
            << header.m_excessText->text;
    }
}

TEST_F(HudPopups, AVolumeNearZeroShowsOffAndSwitchingItOnGivesTheDefault) {
    const struct {
        const char* name;
        // Members are given as pointers so that the same steps run for music and effects, with
        // each channel's own buttons, slider and accessors.
        eng::Handle<Button> SettingsPopup::*on;
        eng::Handle<Button> SettingsPopup::*off;
        eng::Handle<eng::ui::Slider> SettingsPopup::*slider;
        void (PreferencesManager::*set)(float);
        float (PreferencesManager::*get)() const;
        // What the audio manager plays, compared with the preference to show that a change reaches
        // the sound and not just the settings.
        float (AudioManager::*heard)() const;
        float defaultVolume;
    } channels[] = {
        {"music", &SettingsPopup::m_MusicButtonOn, &SettingsPopup::m_MusicButtonOff,
         &SettingsPopup::m_MusicVolumeSlider, &PreferencesManager::SetMusicVolume,
         &PreferencesManager::MusicVolume, &AudioManager::GetMusicVolume,
         PreferencesManager::DefaultMusicVolume},
        {"effects", &SettingsPopup::m_SFXButtonOn, &SettingsPopup::m_SFXButtonOff,
         &SettingsPopup::m_SFXVolumeSlider, &PreferencesManager::SetSFXVolume, &PreferencesManager::SFXVolume,
         &AudioManager::GetSFXVolume, PreferencesManager::DefaultSFXVolume}};
    for (const auto& c : channels) {
        SCOPED_TRACE(c.name);
        (Preferences().*c.set)(0.005f);
        // Opened after the volume was stored, since the popup takes its switch and slider from the
        // preference. At 0.005 the channel counts as off although it is not quite zero.
        SettingsPopup& settings = Open<SettingsPopup>();
        eng::ui::Slider& slider = *(settings.*c.slider).Get();
        EXPECT_FALSE(Shown(settings.*c.on));
        EXPECT_TRUE(Shown(settings.*c.off));
        // The slider runs in percent while preference and fill are fractions, so 0.005 shows as
        // 0.5 on the slider and 0.005 in the fill.
        EXPECT_NEAR(slider.Value(), 0.5f, 1e-5);
        EXPECT_NEAR(slider.fill.Get()->fillAmount, 0.005f, 1e-6);

        // The visible "off" button switches it on; a slider this low gives the default back.
        Press(settings.*c.off);
        EXPECT_TRUE(Shown(settings.*c.on));
        EXPECT_FALSE(Shown(settings.*c.off));
        EXPECT_FLOAT_EQ((Preferences().*c.get)(), c.defaultVolume);
        EXPECT_FLOAT_EQ((audio->*c.heard)(), c.defaultVolume);
        // The slider follows the restored default; a default of 0.8, for example, would put it at
        // 80.
        EXPECT_NEAR(slider.Value(), c.defaultVolume * 100, 1e-4);

        // Off is silence; the slider keeps its place, and switching on again comes back to it.
        slider.SetValue(35);
        EXPECT_NEAR((Preferences().*c.get)(), 0.35f, 1e-6);
        // Switching off stores 0 but leaves the slider at 35. The slider is therefore what
        // remembers the volume, and the next press brings back 35 / 100 = 0.35.
        Press(settings.*c.on);
        EXPECT_FLOAT_EQ((Preferences().*c.get)(), 0.0f);
        EXPECT_FLOAT_EQ((audio->*c.heard)(), 0.0f);
        EXPECT_FLOAT_EQ(slider.Value(), 35);
        Press(settings.*c.off);
        EXPECT_NEAR((Preferences().*c.get)(), 0.35f, 1e-6);

        // A slider pulled to zero shows the switch off.
        slider.SetValue(0);
        EXPECT_FALSE(Shown(settings.*c.on));
        EXPECT_FLOAT_EQ((audio->*c.heard)(), 0.0f);
        // The next channel needs a newly opened popup that reads the volume stored for it.
        world.Menus().DestroyAllMenus();
        world.Frames(1);
    }
}

TEST_F(HudPopups, TheGraphicsSwitchesShowAndStoreTheirPreference) {
    const struct {
        const char* name;
        eng::Handle<Button> SettingsPopup::*on;
        eng::Handle<Button> SettingsPopup::*off;
        // Each switch is checked against its stored preference, so the popup and the preferences
        // cannot drift apart unnoticed.
        bool (PreferencesManager::*get)() const;
    } switches[] = {{"fps lock", &SettingsPopup::m_FpsLockButtonOn, &SettingsPopup::m_FpsLockButtonOff,
                     &PreferencesManager::FpsLock},
                    {"post-processing", &SettingsPopup::m_PostFxButtonOn, &SettingsPopup::m_PostFxButtonOff,
                     &PreferencesManager::PostFx},
                    {"shadows", &SettingsPopup::m_ShadowsButtonOn, &SettingsPopup::m_ShadowsButtonOff,
                     &PreferencesManager::Shadows}};
    SettingsPopup& settings = Open<SettingsPopup>();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        // Read first, so the test holds whichever way the preference happens to start.
        const bool stored = (Preferences().*s.get)();
        EXPECT_EQ(Shown(settings.*s.on), stored);
        EXPECT_EQ(Shown(settings.*s.off), !stored);
        // Presses the button that is visible: "on" switches a set preference off, and "off"
        // switches an unset one on.
        Press(stored ? settings.*s.on : settings.*s.off);
        EXPECT_EQ((Preferences().*s.get)(), !stored);
        EXPECT_EQ(Shown(settings.*s.on), !stored);
    }
    // The new lock is applied at once.
    const bool locked = Preferences().FpsLock();
    // The loop has flipped the lock once, so the expected rate depends on where it ended: 30
    // frames a second when locked, otherwise 60.
    EXPECT_EQ(Preferences().LastApplied().targetFrameRate, locked ? 30 : 60);

    // The notification switch starts off, and pressing its visible button swaps the two.
    EXPECT_FALSE(Shown(settings.m_NotificationButtonOn));
    Press(settings.m_NotificationButtonOff);
    EXPECT_TRUE(Shown(settings.m_NotificationButtonOn));
    EXPECT_FALSE(Shown(settings.m_NotificationButtonOff));
}

TEST_F(HudPopups, TheStatsAndFeedbackButtonsReplaceTheSettings) {
    const struct {
        eng::Handle<Button> SettingsPopup::*button;
        std::string menu;
    } cases[] = {{&SettingsPopup::m_StatsButton, "StatsPopup"},
                 {&SettingsPopup::m_FeedbackButton, "FeedbackPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        SettingsPopup& settings = Open<SettingsPopup>();
        Press(settings.*c.button);
        // A second frame on top of the one in Press, before the stack is counted.
        world.Frames(1);
        // A single entry proves that the settings popup has gone and does not lie under the new
        // one.
        ASSERT_EQ(world.Menus().Stack().size(), 1u);
        EXPECT_NE(world.TopMenu().find(c.menu), std::string::npos) << world.TopMenu();
        world.Menus().DestroyAllMenus();
        world.Frames(1);
    }
}

TEST_F(HudPopups, TheLinkButtonsOpenTheConfiguredAddressesWithTheOpenerAlone) {
    const struct {
        eng::Handle<Button> SettingsPopup::*button;
        const char* key;
    } cases[] = {{&SettingsPopup::m_DiscordButton, SettingsPopup::kDiscordLinkKey},
                 {&SettingsPopup::m_PrivacyPolicyButton, SettingsPopup::kPrivacyPolicyLinkKey},
                 {&SettingsPopup::m_TermsAndConditionsButton, SettingsPopup::kTermsLinkKey}};
    SettingsPopup& settings = Open<SettingsPopup>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each button, so the comparison below also catches a press that launches
        // twice.
        launched.clear();
        Press(settings.*c.button);
        const std::string link = ConfiguredLink(c.key);
        EXPECT_TRUE(eng::Browser::IsWebUrl(link)) << link;
        // The whole argument list is compared: the opener, then the link as one argument, and
        // nothing after it.
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{eng::Browser::kOpener, link}}));
    }
    // Captures only from here on, so the message can come from nothing but the unknown key.
    eng::CapturingLogSink log;
    EXPECT_FALSE(SettingsPopup::OpenConfiguredLink("NO_SUCH_LINK"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SettingsPopup: no link NO_SUCH_LINK in Config/Links"));
}

TEST_F(HudPopups, ALinkThatDoesNotOpenIsToldWithItsAddress) {
    SettingsPopup& settings = Open<SettingsPopup>();
    // Takes the place of the fixture's recorder and reports failure, as a system without a browser
    // would.
    eng::Browser::SetLauncher([](const std::vector<std::string>&) { return false; });  // no browser
    Press(settings.m_DiscordButton);
    ASSERT_TRUE(world.Menus().IsMenuInStack<GenericPopup>());
    const auto* told = dynamic_cast<GenericPopup*>(world.Menus().GetTopMenu());
    ASSERT_TRUE(told);
    EXPECT_EQ(told->m_HeaderText.Get()->text, Translated("POPUPS/LINK_FAILED/TITLE"));
    // The address sits inside a longer message, so the body is searched for it instead of
    // compared.
    EXPECT_NE(told->m_BodyText.Get()->text.find(ConfiguredLink(SettingsPopup::kDiscordLinkKey)),
              std::string::npos);
}

TEST_F(HudPopups, TheNotationButtonCyclesEveryMoneyTextAndIsRemembered) {
    SettingsPopup& settings = Open<SettingsPopup>();
    // Copied, because the popup changes this text with each press.
    const std::string label = settings.m_NotationText.Get()->text;
    EXPECT_EQ(label, Translated("SETTINGS/NOTATION/Standard"));
    // 1,234,567 is 1.234567 million, rounded to three decimals. The gap before the unit is a
    // non-breaking space, so an ordinary space would not match.
    EXPECT_EQ(Short(1'234'567), "1.235\u00A0M");
    Press(settings.m_NotationButton);
    EXPECT_EQ(settings.m_NotationText.Get()->text, Translated("SETTINGS/NOTATION/Scientific"));
    EXPECT_EQ(Short(1'234'567), "1.235e6");
    // The choice is stored by its name as soon as the button is pressed, without waiting for the
    // popup to close.
    EXPECT_EQ(eng::Runtime::Get().Preferences().GetString(CashNotation::kPreferenceKey), "Scientific");
    Press(settings.m_NotationButton);
    // The third notation keeps the exponent at 6 here and puts three digits before the point.
    EXPECT_EQ(Short(123'456'789), "123.4e6");
    // The third press completes the cycle, so the standard form and its stored name have to come
    // back.
    Press(settings.m_NotationButton);
    EXPECT_EQ(Short(1'234'567), "1.235\u00A0M");
    EXPECT_EQ(eng::Runtime::Get().Preferences().GetString(CashNotation::kPreferenceKey), "Standard");
}

TEST_F(HudPopups, TheOpenerIsHandedWebAddressesOnly) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"https://discord.gg/caramora", true}, {"HTTP://Example.org/a?b=c#d", true},
                 {"http://localhost:8080", true},       {"http://", false},
                 {"https:///etc/passwd", false},        {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},        {"--version", false},
                 {"https://example.org/a b", false},    {"https://example.org/\n--help", false},
                 {"ftp://example.org", false},          {"", false}};
    eng::CapturingLogSink log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        launched.clear();
        EXPECT_EQ(eng::Browser::IsWebUrl(c.url), c.opened);
        // OpenURL applies the same test itself, so a caller that skips IsWebUrl still cannot pass
        // a refused address on.
        EXPECT_EQ(eng::Browser::OpenURL(c.url), c.opened);
        // A refused address must never reach the launcher, so the recorder has to stay empty.
        EXPECT_EQ(launched.size(), c.opened ? 1u : 0u);
    }
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "Browser: refused to open a link that is not an http(s) address: file:///etc/passwd"));
}

// The real launcher, with harmless programs instead of the opener.
TEST(BrowserLauncher, StartsAProgramFoundOnThePathAndReportsOneThatIsMissing) {
    eng::CapturingLogSink log;
    // `true` is the standard Unix command that ignores its arguments and succeeds, so nothing
    // opens on the machine running the test.
    EXPECT_TRUE(eng::Browser::Spawn({"true", "https://example.org"}));
    EXPECT_FALSE(eng::Browser::Spawn({"caramora-no-such-opener"}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Browser: caramora-no-such-opener was not found"));
    // An empty command names no program and has to be refused before its first element is read.
    EXPECT_FALSE(eng::Browser::Spawn({}));
}

TEST(ProfanityFilter, MasksListedWordsWhateverTheirCaseAndLeavesTheRest) {
    const ProfanityFilter filter({"rude", "Crude", "bäd"});
    const struct {
        // A listed word is masked where it stands as a word of its own, bounded by spaces,
        // underscores, digits or a capital letter. "BigRudeTycoon" is therefore masked, while
        // "prudent" keeps its inner letters. Stars count characters, not bytes: the ä takes two
        // bytes in UTF-8 but gets one star.
        const char* text;
        // Outer spaces are trimmed, and nullopt means that no text was left. Callers can tell that
        // from a name that was merely masked.
        std::optional<std::string> filtered;
    } cases[] = {{"Sweet Tycoon", "Sweet Tycoon"},
                 {"  rude boss ", "**** boss"},
                 {"RUDE", "****"},
                 {"BigRudeTycoon", "Big****Tycoon"},
                 {"crude_and_rude42", "*****_and_****42"},
                 {"prudent", "prudent"},
                 {"so bäd", "so ***"},
                 {"", std::nullopt},
                 {"   ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(filter.Filter(c.text), c.filtered) << c.text;
}

TEST(ProfanityFilter, TheShippedListsApplyAcrossLanguages) {
    // Needed for its resources, from which the word lists are loaded.
    testing_support::TestRuntime rt;
    const ProfanityFilter filter = ProfanityFilter::FromContent(rt->GetResources());
    EXPECT_EQ(filter.Filter("Shit Happens"), "**** Happens");
    // Masked by a list for another language, with the capital M marking where the next word
    // starts.
    EXPECT_EQ(filter.Filter("MerdeMaster"), "*****Master");
    EXPECT_EQ(filter.Filter("Jolly Guru 007"), "Jolly Guru 007");
}

namespace {

// The popups online: a logged-in backend session against scripted answers, a passing connection
// check, a player on the contract that unlocks the leaderboard, a bottom bar and the top bar the
// loading indicator switches off.
class OnlineHud : public HudPopups {
protected:
    // A base for matching requests only; the handler installed below answers them, so none goes
    // out to a network.
    static constexpr const char* kBase = "https://backend.test";

    OnlineHud() {
        // The backend settings and the scripted handler come before the managers, so that their
        // very first requests already get scripted answers.
        BackendSettings::OwnServer(kBase).Apply();
        world.Test().Http().SetHandler([this](const eng::HttpRequest& request) { return Answer(request); });
        eng::Scene& scene = *world.Test()->Scenes().ActiveScene();
        scene.CreateObject("ConnectionManager").AddComponent<Orlu::ConnectionManager>();
        backend = &scene.CreateObject("BaaSManager").AddComponent<BaaSManager>();
        const int level = static_cast<int>(world.GameVar("UID_CONTRACT_REQUIREMENT_LEADERBOARD"));
        // Contract levels count from 1 and indices from 0, so a requirement of level 5 would fetch
        // index 4.
        const Contract& contract = *world.Data().GetCopyContractByIndex(level - 1);
        world.Profile().SetContractAndChoice(level - 1, *world.Data().GetSweetFromUID(contract.m_sweetB),
                                             true);
        // The loading indicator looks for the top bar by this name, so another name would leave
        // the contract button untouched.
        eng::Object& topBar = scene.CreateObject(LoadingIndicatorPopup::kTopBarName);
        topBarState = &topBar.AddComponent<UISetTopBarState>();
        topBarState->m_ContractButton = &topBar.CreateChild("ContractButton").AddComponent<Button>();
        bar = &scene.CreateObject("BottomBar").AddComponent<BottomBarController>();
        bar->m_LeaderboardMenuButton = &bar->gameObject().CreateChild("Leaderboard").AddComponent<Button>();
        // Waits for both the connection check and the login, at most 30 frames. It does not fail
        // when they run out; the first test below asserts both conditions.
        for (int frame = 0; frame < 30 && !(Orlu::ConnectionManager::IsConnected() && Online()); ++frame)
            world.Frames(1);
    }
    // Runs before the base fixture is torn down and puts the backend settings back to offline for
    // the tests that follow.
    ~OnlineHud() override { BackendSettings::Offline().Apply(); }

    // Hands the request to AnswerPlayFab together with `calls`, the record that NamesSent reads
    // later, and supplies the answers by call name.
    eng::HttpResponse Answer(const eng::HttpRequest& request) {
        return testing_support::AnswerPlayFab(
            request, kBase, calls, [this](const std::string& call, const json& body) {
                if (call == "GetAccountInfo")
                    return PlayFabOk(
                        {{"AccountInfo",
                          {{"PlayFabId", "P1"},
                           {"TitleInfo",
                            {{"DisplayName", name}, {"TitlePlayerAccount", {{"Id", "TPA1"}}}}}}}});
                if (call == "UpdateUserTitleDisplayName") {
                    // Refuses before `name` is touched, so the scripted server keeps the old name
                    // just as it reports it.
                    if (refuseNames)
                        return PlayFabFailure(400, "NameNotAvailable", 1058, "Name not available");
                    name = body["DisplayName"];
                    return PlayFabOk({{"DisplayName", name}});
                }
                // Other calls get an empty success, which lets the login go on without scripting
                // each one.
                return PlayFabOk(json::object());
            });
    }
    bool Online() const { return backend->State() == BaaSManager::eOnline; }
    // Lists the names in the order they were sent, refused ones included, since it reads requests
    // and not answers.
    std::vector<std::string> NamesSent() const {
        std::vector<std::string> names;
        for (const auto& [call, body] : calls)
            if (call == "UpdateUserTitleDisplayName") names.push_back(body["DisplayName"]);
        return names;
    }
    // Types `text` into the name popup on top and confirms it.
    void EnterName(const std::string& text) {
        // The text is delivered through onEndEdit before the confirm button is clicked, because
        // confirming uses what was entered. No frame passes here, so the caller can still see the
        // loading indicator waiting.
        auto* popup = dynamic_cast<InputFieldPopup*>(world.Menus().GetTopMenu());
        ASSERT_NE(popup, nullptr);
        popup->m_InputField.Get()->onEndEdit.Invoke(text);
        popup->m_ConfirmButton.Get()->onClick.Invoke();
    }
    // The full-screen menu in the stack (a first-visit info popup may lie over it).
    const FullScreenMenuContainer* FullScreen() {
        for (const Menu<>* menu : world.Menus().Stack())
            if (const auto* container = dynamic_cast<const FullScreenMenuContainer*>(menu)) return container;
        // Null tells the caller that no full-screen menu is open, so tests assert on it before
        // reading the group.
        return nullptr;
    }

    BaaSManager* backend = nullptr;
    BottomBarController* bar = nullptr;
    UISetTopBarState* topBarState = nullptr;
    // The scripted server's copy of the player's name, reported at login and replaced by an
    // accepted change.
    std::string name = "JollyGuru007";
    bool refuseNames = false;
    testing_support::PlayFabCalls calls;
};

}  // namespace

TEST_F(OnlineHud, ANewNameIsAskedForBeforeTheLeaderboardsAndSentFiltered) {
    ASSERT_TRUE(Online());
    ASSERT_TRUE(Orlu::ConnectionManager::IsConnected());
    world.Menus().FullScreenCompeteIndex() = 2;
    // A refused name leaves the player unnamed, so the second press asks again.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        refuseNames = refused;
        calls.clear();
        Press(bar->m_LeaderboardMenuButton);
        auto* entry = dynamic_cast<InputFieldPopup*>(world.Menus().GetTopMenu());
        ASSERT_NE(entry, nullptr);
        // A header, a way out, and the name the player has now, ready to edit.
        EXPECT_EQ(entry->m_HeaderText.Get()->text, Translated("POPUPS/CHANGE_NAME/TITLE"));
        EXPECT_TRUE(entry->m_HeaderText.Get()->gameObject().ActiveSelf());
        EXPECT_EQ(entry->m_BodyText.Get()->text, Translated("POPUPS/CHANGE_NAME/BODY"));
        EXPECT_EQ(entry->m_ConfirmButtonText.Get()->text, Translated("POPUPS/OK"));
        EXPECT_EQ(entry->m_CancelButtonText.Get()->text, Translated("POPUPS/CANCEL"));
        EXPECT_TRUE(entry->m_CancelButton.Get()->gameObject().ActiveSelf());
        EXPECT_EQ(entry->m_InputField.Get()->GetText(), backend->PlayerDisplayName());
        EXPECT_EQ(entry->GetInputtedText(), backend->PlayerDisplayName());

        // Until the backend answers, the loading indicator waits with the top bar switched off.
        EnterName(" Big shit Boss ");
        auto* loading = dynamic_cast<LoadingIndicatorPopup*>(world.Menus().GetTopMenu());
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->m_HeaderText.Get()->text, Translated("SHOP/POPUP/LOADING_TITLE"));
        EXPECT_FALSE(topBarState->m_ContractButton.Get()->interactable);

        world.Frames(3);
        EXPECT_EQ(NamesSent(), std::vector<std::string>{"Big **** Boss"});
        EXPECT_EQ(backend->PlayerDisplayName(), refused ? "JollyGuru007" : "Big **** Boss");
        EXPECT_FALSE(world.Menus().IsMenuInStack<LoadingIndicatorPopup>());
        EXPECT_TRUE(topBarState->m_ContractButton.Get()->interactable);
        EXPECT_FALSE(world.Menus().IsMenuInStack<InputFieldPopup>());
        ASSERT_NE(FullScreen(), nullptr);
        EXPECT_EQ(FullScreen()->GetTypeOfCurrentGroupShowing(), eCompeteMenu);
        EXPECT_EQ(FullScreen()->m_CurrentTabIndex, 0);
        world.Menus().DestroyAllMenus();
        world.Frames(1);
    }
}

TEST_F(OnlineHud, ANameThatFiltersToNothingIsNotSent) {
    Press(bar->m_LeaderboardMenuButton);
    EnterName("   ");
    world.Frames(3);
    EXPECT_TRUE(NamesSent().empty());
    // With nothing to send, neither the loading indicator nor the leaderboards may follow; the
    // whole stack is empty.
    EXPECT_FALSE(world.Menus().IsAnyMenuShowing());
}

TEST_F(OnlineHud, APlayerWhoChoseANameGoesStraightToTheRememberedLeaderboard) {
    // Marks the name as chosen, which is what keeps the button from asking for one.
    world.Profile().DisplayNameChanged();
    world.Menus().FullScreenCompeteIndex() = 1;
    Press(bar->m_LeaderboardMenuButton);
    ASSERT_NE(FullScreen(), nullptr);
    EXPECT_EQ(FullScreen()->GetTypeOfCurrentGroupShowing(), eCompeteMenu);
    EXPECT_FALSE(world.Menus().IsMenuInStack<InputFieldPopup>());
}

TEST_F(OnlineHud, TheSettingsShowThePlayerAndChangeTheNameWithoutWaiting) {
    SettingsPopup& settings = Open<SettingsPopup>();
    // The account id comes first and the display name follows in brackets, both taken from the
    // scripted account answer.
    EXPECT_EQ(settings.m_playerInfoTextField.Get()->text, "P1 (JollyGuru007)");

    Press(settings.m_ChangeNameButton);
    EnterName("Sweet Boss");
    // Checked right after confirming and before any frame, when the indicator would be showing if
    // this route used it.
    EXPECT_FALSE(world.Menus().IsMenuInStack<LoadingIndicatorPopup>());
    world.Frames(3);
    EXPECT_EQ(NamesSent(), std::vector<std::string>{"Sweet Boss"});
    EXPECT_EQ(backend->PlayerDisplayName(), "Sweet Boss");
    ASSERT_EQ(world.Menus().Stack().size(), 1u);
    // The same popup instance is still there, so the name entry lay on top of the settings and did
    // not replace them.
    EXPECT_EQ(world.Menus().GetTopMenu(), &settings);
}
