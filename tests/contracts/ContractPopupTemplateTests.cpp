#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "src/contracts/ContractPopup.h"
#include "src/contracts/ContractSystem.h"
#include "src/contracts/SweetChoiceUI.h"
#include "src/contracts/SweetPicture.h"
#include "src/core/GlobalController.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::ContractPopup;
using Caramora::SweetPicture;
using contract_tests::ContractWorld;

constexpr const char* kPopup = "MenuManager/ContractPopup";
// Ends with a slash so that the two purchase button paths, which are relative, can be appended to
// it.
constexpr const char* kChoices = "MenuManager/ContractPopup/Panel/Choices/";
constexpr const char* kFirstBuy = "DoublePanel/FirstChoice/PurchaseButton";
constexpr const char* kSingleBuy = "SinglePanel/SingleChoice/PurchaseButton";
constexpr const char* kConfirm = "MenuManager/GenericPopup/Panel/ConfirmButton";

// Compares all four channels with a small tolerance, since turning a hue involves floating-point
// rounding.
bool Near(eng::Color a, eng::Color b) {
    const auto close = [](float x, float y) { return std::fabs(x - y) < 1e-4f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// The contract popup made from its template, opened on a booted game and pressed as a player would.
class ContractPopupTemplateTest : public ::testing::Test {
protected:
    // The boot screen fades over the first seconds and takes touches until it is gone.
    ContractPopupTemplateTest() {
        eng::Screen::SetSize(1280, 720);
        w.Frames(180);
    }

    // Runs one frame after showing the popup, so tests look at it after an update.
    ContractPopup& Open() {
        ContractPopup* popup = ContractPopup::Show(Caramora::MenuArgs());
        w.Frames(1);
        return *popup;
    }
    eng::Object* At(const std::string& path) { return w.Test()->Find(path); }
    // An object counts as shown only if its parents are active too. A path that leads to no object
    // counts as not shown.
    bool Shown(const std::string& path) {
        const eng::Object* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    // Presses the widget; empty when it took the press, otherwise why not.
    std::string Press(const std::string& path) {
        eng::Object* target = At(path);
        if (!target) return "no object at " + path;
        std::string refusal;
        // The event system writes its reason into refusal when the press does not get through. The
        // frame below runs in either case, so whatever the press opened or closed has had an
        // update before the test looks.
        eng::ui::EventSystem::Current()->Press(*target, refusal);
        w.Frames(1);
        return refusal;
    }
    // Takes the contracts one at a time, from the one after the current up to index. MoveTo(2) on
    // a new game takes 1 and then 2. Where a contract offers two sweets it picks the second, and
    // an empty m_sweetB means there is just m_sweetA.
    void MoveTo(int index) {
        for (int i = w.Profile().GetContractIndex() + 1; i <= index; ++i) {
            const auto* contract = w.Data().GetCopyContractByIndex(i);
            const std::string sweet = contract->m_sweetB.empty() ? contract->m_sweetA : contract->m_sweetB;
            Caramora::ContractSystem::SetCurrentContract(i, w.Sweet(sweet), false);
        }
        w.Frames(30);
    }
    // The net worth that the next contract asks for. There must be a next contract, because the
    // looked-up pointer is used without a check.
    double NextRequirement() {
        return w.Data().GetCopyContractByIndex(w.Profile().GetContractIndex() + 1)->m_factoryValueRequirement;
    }
    // Reads the whole file again on each call, so it includes events written since the last one. A
    // file that can't be opened gives an empty text.
    std::string Analytics() {
        std::ifstream in(w.Test().DataDir() / eng::Analytics::kFileName);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ContractWorld w;
};

TEST_F(ContractPopupTemplateTest, BuyingTheFirstChoiceAsksFirstThenTakesTheContract) {
    // The net worth is exactly the requirement, which is enough to lift the cover.
    w.SetNetworthAndBalance(NextRequirement(), 1e9);
    Open();
    EXPECT_TRUE(Shown(std::string(kChoices) + "DoublePanel"));
    EXPECT_FALSE(Shown(std::string(kChoices) + "SinglePanel"));
    EXPECT_FALSE(Shown(std::string(kChoices) + "Cover"));
    EXPECT_EQ(Press(std::string(kChoices) + kFirstBuy), "");
    ASSERT_TRUE(Shown(kConfirm));
    EXPECT_TRUE(Shown(kPopup));  // the contract popup waits under the question
    // Pressing the choice only asks; the contract index must stay at 0 until the confirmation is
    // pressed.
    EXPECT_EQ(w.Profile().GetContractIndex(), 0);
    EXPECT_EQ(Press(kConfirm), "");
    EXPECT_EQ(w.Profile().GetContractIndex(), 1);
    EXPECT_EQ(w.Profile().CurrentSweetUID(), "UID_STRAWBERRYCHEW");
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_NE(Analytics().find(R"("category":"design","event":"CONTRACT_UNLOCKED:1"})"), std::string::npos)
        << Analytics();
}

TEST_F(ContractPopupTemplateTest, TheCoverKeepsTheChoicesOutOfReachWhileTheNetWorthFallsShort) {
    // The net worth is one short while the balance is ample, so the net worth alone must bring up
    // the cover.
    w.SetNetworthAndBalance(NextRequirement() - 1, 1e9);
    ContractPopup& popup = Open();
    EXPECT_TRUE(Shown(std::string(kChoices) + "Cover"));
    EXPECT_NE(popup.m_netWorthText->text.find("<color=red>"), std::string::npos);
    // A non-empty text is the reason for the refusal, so here the press must fail.
    EXPECT_NE(Press(std::string(kChoices) + kFirstBuy), "");
    EXPECT_FALSE(Shown(kConfirm));
    // The cover sits inside Choices and the close button beside it, directly under Panel, so the
    // popup can still be closed.
    EXPECT_EQ(Press("MenuManager/ContractPopup/Panel/CancelButton"), "");  // the close button
    EXPECT_FALSE(Shown(kPopup));
}

TEST_F(ContractPopupTemplateTest, AOneSweetContractOffersItsSweetOnTheSinglePanel) {
    // Holding contract 1 makes contract 2 the next, and that one offers a single sweet. The level
    // text counts from one, so index 1 reads "Lv: 2".
    MoveTo(1);
    w.SetNetworthAndBalance(NextRequirement(), 1e12);
    ContractPopup& popup = Open();
    EXPECT_TRUE(Shown(std::string(kChoices) + "SinglePanel"));
    EXPECT_FALSE(Shown(std::string(kChoices) + "DoublePanel"));
    EXPECT_EQ(popup.m_singleChoice->Sweet().m_uid, "UID_TOFFEE");
    EXPECT_EQ(popup.m_contractLevelText->text, "Lv: 2");
    EXPECT_FALSE(Shown("MenuManager/ContractPopup/Panel/CurrentContract/FactoryPanel"));
    EXPECT_EQ(Press(std::string(kChoices) + kSingleBuy), "");
    EXPECT_EQ(Press(kConfirm), "");
    EXPECT_EQ(w.Profile().CurrentSweetUID(), "UID_TOFFEE");
}

TEST_F(ContractPopupTemplateTest, AContractInTheNextFactoryShowsTheFactoryPanel) {
    // Holding contract 2 makes contract 3 the next. It belongs to another factory and offers two
    // sweets again.
    MoveTo(2);
    Open();
    EXPECT_TRUE(Shown("MenuManager/ContractPopup/Panel/CurrentContract/FactoryPanel"));
    EXPECT_TRUE(Shown(std::string(kChoices) + "DoublePanel"));
}

TEST_F(ContractPopupTemplateTest, OwningEveryContractCoversTheChoices) {
    const int last = w.Data().GetNumberOfTierUnlocks() - 1;
    const auto* contract = w.Data().GetCopyContractByIndex(last);
    const std::string sweet = contract->m_sweetB.empty() ? contract->m_sweetA : contract->m_sweetB;
    Caramora::ContractSystem::SetCurrentContract(last, w.Sweet(sweet), true);
    w.Frames(30);
    // With this much money and net worth, neither can be the reason why the presses below fail.
    w.SetNetworthAndBalance(1e70, 1e70);
    Open();
    EXPECT_TRUE(Shown(std::string(kChoices) + "AllContractsOwned"));
    // Both buttons are pressed and their answers joined, so the check doesn't depend on which of
    // the two panels lies under the cover.
    const std::string refusal =
        Press(std::string(kChoices) + kSingleBuy) + Press(std::string(kChoices) + kFirstBuy);
    EXPECT_NE(refusal.find("covered by 'AllContractsOwned'"), std::string::npos) << refusal;
    EXPECT_FALSE(Shown(kConfirm));
}

// Each sweet's picture is drawn in the template's tint turned by its own hue shift.
TEST_F(ContractPopupTemplateTest, SweetPicturesAreTintedByTheirHueShift) {
    ContractPopup& popup = Open();
    const eng::Color tint = popup.m_uiHueShiftMaterial->GetColor();
    EXPECT_TRUE(Near(popup.m_currentSweetPicture->color,
                     SweetPicture::ShiftHue(tint, w.Data().GetSweetFromUID("UID_APPLEBOILED")->m_hueShift)));
    for (Caramora::SweetChoiceUI* choice : {popup.m_firstChoice.Get(), popup.m_secondChoice.Get()}) {
        const float shift = choice->Sweet().m_hueShift;
        EXPECT_TRUE(Near(choice->m_picture->color, SweetPicture::ShiftHue(tint, shift)));
        EXPECT_EQ(choice->m_picture->sprite, choice->Sweet().m_iconPath);
    }
    EXPECT_FALSE(Near(popup.m_firstChoice->m_picture->color, popup.m_secondChoice->m_picture->color));
}

TEST(SweetPicture, TurnsTheHueAndKeepsGreysAndAlpha) {
    struct Case {
        eng::Color in;
        float turns;
        eng::Color out;
    };
    // Turns are fractions of the colour circle: a third takes red to green, and a negative third
    // goes the other way to blue. A full turn changes nothing and keeps the alpha of 0.5. Grey has
    // no hue to turn. In the last row, a sixth of a turn takes a muted green to cyan with the same
    // lowest and highest channel, 0.2 and 0.6.
    const Case cases[] = {
        {{1, 0, 0, 1}, 1.0f / 3, {0, 1, 0, 1}},
        {{1, 0, 0, 1}, 2.0f / 3, {0, 0, 1, 1}},
        {{1, 0, 0, 0.5f}, 1, {1, 0, 0, 0.5f}},
        {{1, 0, 0, 1}, -1.0f / 3, {0, 0, 1, 1}},
        {{1, 0.5f, 0.5f, 1}, 0.5f, {0.5f, 1, 1, 1}},
        {{0.4f, 0.4f, 0.4f, 1}, 0.25f, {0.4f, 0.4f, 0.4f, 1}},
        {{0.2f, 0.6f, 0.2f, 1}, 1.0f / 6, {0.2f, 0.6f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        const eng::Color got = SweetPicture::ShiftHue(c.in, c.turns);
        EXPECT_NEAR(got.r, c.out.r, 1e-4f) << c.turns;
        EXPECT_NEAR(got.g, c.out.g, 1e-4f) << c.turns;
        EXPECT_NEAR(got.b, c.out.b, 1e-4f) << c.turns;
        EXPECT_FLOAT_EQ(got.a, c.out.a);
    }
    // Data names pictures by resource path; the sprite is the same with or without the folder.
    EXPECT_EQ(eng::ui::Image::SpriteName("Sprites/Sweets/TOFFEE"), "Sweets/TOFFEE");
    // A name without the folder comes back unchanged.
    EXPECT_EQ(eng::ui::Image::SpriteName("coin"), "coin");
}

// The hue a colour shows, in degrees.
float HueDegrees(eng::Color c) {
    return std::fmod(std::atan2(std::sqrt(3.0f) * (c.g - c.b), 2 * c.r - c.g - c.b) * 180 / 3.14159265f + 360,
                     360);
}

// Each sweet's picture is tinted the colour its name promises.
TEST(SweetPicture, ShippedSweetsAreTintedTheColourOfTheirNames) {
    ContractWorld world;
    constexpr eng::Color kTint{0.93f, 0.3f, 0.36f, 1};  // the contract popup's hue-shift colour
    const struct {
        const char* uid;
        float from, to;  // degrees, `from` may pass 360
    } cases[] = {{"UID_STRAWBERRYCHEW", 330, 380}, {"UID_APPLEBOILED", 80, 140},
                 {"UID_LEMONSHERBET", 40, 75},     {"UID_TOFFEE", 15, 50},
                 {"UID_MINTHUMBUG", 120, 180},     {"UID_BUTTERSCOTCH", 20, 55}};
    for (const auto& c : cases) {
        const Caramora::SweetData* sweet = world.Data().GetSweetFromUID(c.uid);
        ASSERT_NE(sweet, nullptr) << c.uid;
        float hue = HueDegrees(SweetPicture::ShiftHue(kTint, sweet->m_hueShift));
        if (hue < c.from - 180) hue += 360;
        EXPECT_GE(hue, c.from) << c.uid;
        EXPECT_LE(hue, c.to) << c.uid;
    }
}

}  // namespace
