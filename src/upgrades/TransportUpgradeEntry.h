#pragma once
// One row of the transport menu: a transport kind's next vehicle (the n-th vehicle on hire at once
// is bought at level n), what it adds to the export limit, how many are on hire and when the next
// hire ends, and the hire button. A panel covers the button while the kind cannot be hired.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/IEventManager.h"
#include "src/data/CaramoraUpgradesSet.h"

namespace Caramora {

class TransportUpgradeEntry : public eng::Component {
public:
    static constexpr int cHireDays = 7;
    static constexpr eng::Color kWhite{1, 1, 1, 1};
    static constexpr eng::Color kRed{1, 0, 0, 1};
    static constexpr eng::Color kBlack{0, 0, 0, 1};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitEntry(const CaramoraUpgradesSet& upgradeData);
    void UpdateCachedUpgradeLevels();
    void UpdateUpgradeEligibility();
    void UpdateUpgradeAvailablitity();
    void UpdateUpgradeState(const Orlu::Events::EventArg& evt = {});
    void UpdateOwnedText(const Orlu::Events::EventArg& evt = {});
    void UpdateExpiryText();
    void PurchaseButtonPressed();
    // Pays and hires; refused, before anything is paid, once every level of the kind is on hire.
    bool PurchaseUpgrade();

    // "{d}d {h}h {m}m {s}s" of a remaining time (nothing left shows as zero).
    static std::string FormatRemaining(long long seconds);

    const std::string& UID() const { return m_UID; }
    int CurrentlyOwnedLevel() const { return m_CurrentlyOwnedLevel; }
    int TargetUpgradeIndex() const { return m_tgtUpgradeIndex; }
    bool AtMaximum() const;

    // Set up in the scene. The hire text holds "{HIRE_DAYS}" where the days go.
    eng::Handle<eng::ui::Text> m_title;
    eng::Handle<eng::ui::Image> m_icon;
    eng::Handle<eng::ui::Text> m_exportText;
    eng::Handle<eng::ui::Text> m_rentedText;
    eng::Handle<eng::ui::Text> m_expiryText;
    eng::Handle<eng::ui::Text> m_hireText;
    eng::Handle<eng::ui::Button> m_purchaseButton;
    eng::Handle<eng::ui::Image> m_purchaseButtonImage;
    eng::Handle<eng::ui::Text> m_priceText;
    eng::Handle<eng::Object> m_unavailablePanel;
    eng::Handle<eng::ui::Text> m_unavailableText;

private:
    void ShowUnavailable(const std::string& key, const std::string& contractIndex = {});
    void HideUnavailable();
    std::string MissingDepotKey() const;
    void UpdateIcon();

    const CaramoraUpgradesSet* m_UpgradeData = nullptr;
    std::string m_UID;
    int m_CurrentlyOwnedLevel = 0;
    int m_tgtUpgradeIndex = 0;
    bool m_Initialised = false;
    std::string m_LastIconPathRetrieved;
    eng::Color m_originalColour;
    std::string m_hireTemplate;
    int m_pressListener = 0;
    bool m_listening = false;
};

}  // namespace Caramora
