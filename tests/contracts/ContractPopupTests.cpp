/*
 * Tests the contract popup's logic on a popup assembled by hand, without the menu template. The
 * fixture wires up the display parts, and the tests call Setup directly and invoke button handlers
 * instead of pressing through the event system. Only the purchase confirmation is a menu of the
 * MenuManager, which is where the tests look for it. Running a frame pays income, so checks on an
 * exact balance must set the wallet again after opening.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/contracts/ContractPopup.h"
#include "src/contracts/ContractSystem.h"
#include "src/contracts/SweetChoiceUI.h"
#include "src/core/GlobalController.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::ContractPopup;
using Caramora::SweetChoiceUI;
using contract_tests::ContractWorld;

// A contract popup with every display part, on a booted first-run game.
class ContractPopupTest : public ::testing::Test {
protected:
    // The root stays inactive while the parts are created and assigned, and is activated last, so
    // the popup first becomes active with its references in place.
    ContractPopupTest() {
        eng::Object& root = w.Test()->Scenes().Persistent().CreateObject("Contract");
        root.SetActive(false);
        popup = &root.AddComponent<ContractPopup>();
        auto text = [](eng::Object& o, const char* name) {
            return &o.CreateChild(name).AddComponent<eng::ui::Text>();
        };
        auto image = [](eng::Object& o, const char* name) {
            return &o.CreateChild(name).AddComponent<eng::ui::Image>();
        };
        popup->m_netWorthText = text(root, "NetWorth");
        popup->m_progressBar = image(root, "Bar");
        popup->m_contractLevelText = text(root, "Level");
        popup->m_factoryPanel = &root.CreateChild("Factory");
        popup->m_choicesCover = &root.CreateChild("Cover");
        popup->m_allContractsOwnedPanel = &root.CreateChild("AllOwned");
        popup->m_singleChoicePanel = &root.CreateChild("Single");
        popup->m_doubleChoicePanel = &root.CreateChild("Double");
        // Builds one sweet choice. The button and its image share an object, as the image is the
        // button's own picture. The text under the Rop group is not assigned to a field; it is
        // just a child of the group.
        auto choice = [&](eng::Object& panel, const char* name) {
            eng::Object& o = panel.CreateChild(name);
            auto& ui = o.AddComponent<SweetChoiceUI>();
            ui.m_title = text(o, "Title");
            ui.m_priceText = text(o, "Price");
            eng::Object& button = o.CreateChild("Buy");
            ui.m_purchaseButton = &button.AddComponent<eng::ui::Button>();
            ui.m_purchaseButtonImage = &button.AddComponent<eng::ui::Image>();
            ui.m_ropGroup = &o.CreateChild("Rop");
            ui.m_ropGroup->CreateChild("Text").AddComponent<eng::ui::Text>();
            return &ui;
        };
        popup->m_singleChoice = choice(*popup->m_singleChoicePanel.Get(), "Choice");
        popup->m_firstChoice = choice(*popup->m_doubleChoicePanel.Get(), "First");
        popup->m_secondChoice = choice(*popup->m_doubleChoicePanel.Get(), "Second");
        root.SetActive(true);
    }
    // Can be called repeatedly on the same popup, which picks up a changed wallet or contract. The
    // frame it runs also adds income to the balance.
    void Open() {
        popup->Setup();
        w.Frames(1);
    }
    // Needs a contract after the current one, since the looked-up pointer is used without a check.
    double Requirement() {
        return w.Data().GetCopyContractByIndex(w.Profile().GetContractIndex() + 1)->m_factoryValueRequirement;
    }
    double Price(const char* uid) { return w.Sweet(uid).m_scCost; }
    // Gives nullptr when the top menu is of another type or there is none, so the tests use it
    // both to reach the confirmation and to check that it is gone.
    Caramora::GenericPopup* Confirmation() {
        return dynamic_cast<Caramora::GenericPopup*>(Caramora::GlobalController::MenuManager()->GetTopMenu());
    }

    ContractWorld w;
    ContractPopup* popup = nullptr;
};

TEST_F(ContractPopupTest, AFirstRunOffersBothBranchesOfTheSecondContract) {
    // With no net worth and no money, the popup must show the cover, the red net worth text and an
    // empty progress bar.
    w.SetNetworthAndBalance(0, 0);
    Open();
    EXPECT_EQ(popup->CurrentContractIndex(), 0);
    // The index counts from zero and the tier from one, so the contract after index 0 is tier 2.
    EXPECT_EQ(popup->NextContractTier(), 2);
    EXPECT_EQ(popup->m_contractLevelText->text, "Lv: 1");
    EXPECT_TRUE(popup->m_doubleChoicePanel->ActiveSelf());
    EXPECT_FALSE(popup->m_singleChoicePanel->ActiveSelf());
    EXPECT_EQ(popup->m_firstChoice->Sweet().m_uid, "UID_STRAWBERRYCHEW");
    EXPECT_EQ(popup->m_secondChoice->Sweet().m_uid, "UID_LEMONSHERBET");
    EXPECT_FALSE(popup->m_factoryPanel->ActiveSelf());  // the second contract stays in the first factory
    EXPECT_FALSE(popup->m_allContractsOwnedPanel->ActiveSelf());
    EXPECT_TRUE(popup->m_choicesCover->ActiveSelf());
    EXPECT_NE(popup->m_netWorthText->text.find("<color=red>"), std::string::npos);
    EXPECT_FLOAT_EQ(popup->m_progressBar->fillAmount, 0);
}

// The popup's own tests are inclusive (>=) where the notification's are strict.
TEST_F(ContractPopupTest, ExactNetWorthAndPriceAreEnoughToChooseAndConfirm) {
    const double price = Price("UID_LEMONSHERBET");
    w.SetNetworthAndBalance(Requirement(), price);
    Open();
    EXPECT_FALSE(popup->m_choicesCover->ActiveSelf());
    EXPECT_EQ(popup->m_netWorthText->text.find("<color=red>"), std::string::npos);
    SweetChoiceUI& lemon = *popup->m_secondChoice.Get();
    w.SetNetworthAndBalance(Requirement(), price);  // take away the frame's income
    // Open has already refreshed the button with the frame's income included. Calling Update by
    // hand makes it judge the exact price, without running another frame that would pay more.
    lemon.Update();
    EXPECT_TRUE(lemon.m_purchaseButton->interactable);
    EXPECT_NE(lemon.m_priceText->text.find("<color=white>"), std::string::npos);
    lemon.m_purchaseButton->onClick.Invoke();
    Caramora::GenericPopup* confirm = Confirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_NE(confirm->m_BodyText->text.find("Lemon"), std::string::npos) << confirm->m_BodyText->text;
    confirm->OnConfirmClicked();
    EXPECT_EQ(w.Profile().GetContractIndex(), 1);
    EXPECT_EQ(w.Profile().CurrentSweetUID(), "UID_LEMONSHERBET");
    // No frame has run since the wallet was set to the exact price, so paying leaves precisely 0.
    EXPECT_DOUBLE_EQ(w.Wallet().GetCurrentStandardCurrencyAmount(), 0);
    EXPECT_EQ(Confirmation(), nullptr);
}

TEST_F(ContractPopupTest, CancellingTheConfirmationChangesNothing) {
    // Net worth and balance are both ample, so cancelling is the sole reason why the contract
    // isn't taken.
    w.SetNetworthAndBalance(Requirement() + 1, 1e12);
    Open();
    popup->m_firstChoice->m_purchaseButton->onClick.Invoke();
    ASSERT_NE(Confirmation(), nullptr);
    Confirmation()->OnCancelClicked();
    EXPECT_EQ(w.Profile().GetContractIndex(), 0);
    EXPECT_GE(w.Wallet().GetCurrentStandardCurrencyAmount(), 1e12);  // plus the frames' income
}

TEST_F(ContractPopupTest, TheBuyButtonTellsWhyItCannotBeUsed) {
    const double price = Price("UID_STRAWBERRYCHEW");
    struct Case {
        double networth, balance;
        const char* colour;
        bool usable;
    };
    // The net worth is judged before the price: the first row can pay but gets black, not white.
    // The second has the net worth but lacks money and gets red. Its balance is a whole unit
    // short, which leaves room for the income of the frame that Open runs.
    for (const Case& c :
         {Case{0, price + 1, "<color=black>", false}, Case{Requirement(), price - 1, "<color=red>", false},
          Case{Requirement(), price + 1, "<color=white>", true}}) {
        w.SetNetworthAndBalance(c.networth, c.balance);
        Open();
        SweetChoiceUI& strawberry = *popup->m_firstChoice.Get();
        EXPECT_NE(strawberry.m_priceText->text.find(c.colour), std::string::npos)
            << strawberry.m_priceText->text;
        EXPECT_EQ(strawberry.m_purchaseButton->interactable, c.usable);
    }
    w.SetNetworthAndBalance(0, 0);
    Open();
    eng::CapturingLogSink log;
    // Calls the handler directly, because the button isn't interactable at this point. The handler
    // must check for itself, log an error and open no confirmation.
    popup->m_firstChoice->OnPurchasePressed();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "OnPurchasePressed SweetChoiceUI Without Enough Money!"));
    EXPECT_EQ(Confirmation(), nullptr);
}

TEST_F(ContractPopupTest, OwningTheLastContractSaysSo) {
    // Contracts are indexed from zero, so the last one is the count minus one. Its second sweet is
    // taken if it has one, otherwise its first.
    const int last = w.Data().GetNumberOfTierUnlocks() - 1;
    const auto* contract = w.Data().GetCopyContractByIndex(last);
    const std::string sweet = contract->m_sweetB.empty() ? contract->m_sweetA : contract->m_sweetB;
    Caramora::ContractSystem::SetCurrentContract(last, w.Sweet(sweet), true);
    // The sink must exist before Open, because the warning is logged while the popup is being set
    // up.
    eng::CapturingLogSink log;
    Open();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Accessing Contract Popup but owned all contracts"));
    EXPECT_TRUE(popup->m_allContractsOwnedPanel->ActiveSelf());
}

}  // namespace
