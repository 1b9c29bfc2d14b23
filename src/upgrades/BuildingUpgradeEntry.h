#pragma once
// One row of the building-upgrade list: a factory upgrade's title, icon and level, its current set
// of three quotes, and whether the contract lets the next level be bought. Buying a quote pays,
// raises the factory's totals and the upgrade's level, records the purchase for replay and tells
// the world; then, if the next level is already allowed, a build countdown blocks the row a while.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/IEventManager.h"
#include "src/data/CaramoraUpgradesSet.h"
#include "src/upgrades/QuoteEntry.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora {

class BuildingUpgradeEntry : public eng::Component {
public:
    static constexpr eng::Color kWhite{1, 1, 1, 1};
    static constexpr eng::Color kBlack{0, 0, 0, 1};
    static constexpr eng::Color kRed{1, 0, 0, 1};

    void Update() override;
    void OnDestroy() override;

    void InitEntry(const CaramoraUpgradesSet& upgradeData);
    void UpdateCachedUpgradeLevels();
    void LoadQuotesFromProfile();
    void RefreshUIState();
    void UpdateQuoteEligibility();
    void SetQuotePurchasable(bool isPurchasable, bool isFtueLocking, int reqTier);
    void UpdateQuotePriceButton();
    void SetPurchaseButtonState(bool active);
    void Quote1PurchaseButtonPressed();
    void Quote2PurchaseButtonPressed();
    void Quote3PurchaseButtonPressed();
    // Buys only while the row may buy, below the last level, and for a price under the balance.
    void QuotePurchasedPressed(int indexPurchased);
    // False, with nothing paid, when the row holds no quote set to buy from.
    void EnableTimerPanelCheck();
    void EnableBuildTimer();
    void UpgradeTimerFinished(const Orlu::Events::EventArg& evt);
    void QuotesRefreshed(const Orlu::Events::EventArg& evt = {});

    // The tutorial's lock on this row. The row asks it every frame and re-checks its eligibility
    // when the answer changes; without one, or once the tutorial is over, nothing locks.
    void SetFtueLock(std::function<bool()> isLocked) { m_ftueLockControl = std::move(isLocked); }
    bool IsFtueLocking() const;

    const std::string& UID() const { return m_UID; }
    bool Purchasable() const { return m_Purchasable; }
    bool BuildTimerActive() const { return m_BuildTimerActivate; }
    bool AtMaximum() const;

    // Set up in the scene.
    std::array<eng::Handle<QuoteEntry>, UpgradeQuoteController::kQuotesPerSet> m_QuoteList;
    eng::Color m_buttonColourEnabled{0.36f, 0.74f, 0.35f, 1};
    eng::Color m_buttonColourDisabled{0.2f, 0.2f, 0.2f, 1};
    eng::Color m_DefaultBackground{1, 1, 1, 1};
    eng::Color m_LockedBlackBackground{0.16f, 0.14f, 0.18f, 1};
    eng::Handle<eng::ui::Image> m_buildingIcon;
    eng::Handle<eng::ui::Image> m_background;
    eng::Handle<eng::ui::Image> m_titleBackground;
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Text> m_levelText;
    eng::Handle<eng::Object> m_levelBackground;
    eng::Handle<eng::Object> m_ropIcon;
    eng::Handle<eng::Object> m_svIcon;
    eng::Handle<eng::Object> m_timerPanel;
    eng::Handle<eng::ui::Image> m_timerFill;
    eng::Handle<eng::ui::Text> m_timerText;
    eng::Handle<eng::Object> m_unavailablePanel;
    eng::Handle<eng::Object> m_contractRibbon;
    eng::Handle<eng::ui::Text> m_contractText;
    // Shown over the unavailable panel once every level is owned.
    eng::Handle<eng::Object> m_maxLevelText;

private:
    void UpdateIcon();
    void ShowTimer(bool shown);
    void TickBuildTimer();
    void EndBuildTimer();
    void ShowPanels(bool isPurchasable, bool isFtueLocking);
    void WatchFtueLock();

    const CaramoraUpgradesSet* m_UpgradeData = nullptr;
    std::string m_UID;
    int m_CurrentlyOwnedLevel = 0;
    int m_UpgradeIndex = 0;
    bool m_Purchasable = false;
    bool m_BuildTimerActivate = false;
    bool m_Initialised = false;
    std::string m_LastIconPathRetrieved;
    std::function<bool()> m_ftueLockControl;
    bool m_ftueLockStatus = false;
    bool m_listening = false;
    // The build countdown: seconds left, its whole length and the fill shown.
    double m_buildCountdown = 0;
    double m_buildDuration = 0;
    double m_buildProgress = 0;
};

}  // namespace Caramora
