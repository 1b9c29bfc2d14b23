/*
 * Fills the rows of the stats popup with live figures. Awake collects the row components from the
 * container, Setup gives them titles, and Update recalculates the values through RefreshValues and
 * SetRow. The position in m_stats ties everything together: titles, economy figures (rows 0 to 3)
 * and staff effects (from row 4) rely on the same order.
 */
#include "src/hud/StatsPopup.h"

#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/NumberFormat.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/StaffManager.h"

namespace Caramora {
namespace {

using IncrementType = StaffManagementData::IncrementType;

// The staff effects of rows 4 to 9, in row order.
constexpr IncrementType kModifierRows[] = {
    IncrementType::SWEET_VALUE,
    IncrementType::RATE_OF_PRODUCTION,
    IncrementType::PRODUCTION_BOOST_COOLDOWN,
    IncrementType::ACCIDENT_RATE,
    IncrementType::EMPLOYEE_TAP_COOLDOWN,
    IncrementType::EMPLOYEE_TAP_BONUS_STRENGTH,
};
constexpr int kFirstModifierRow = 4;

}  // namespace

std::string StatsPopup::ModifierText(float modifier) {
    const float percent = 100 * modifier;
    // The formatter supplies the minus itself, so just the plus is added here.
    return (percent > 0 ? "+" : "") + NumberFormat::Format(static_cast<double>(percent), "F1") + " %";
}

void StatsPopup::Awake() {
    // Clearing first keeps a second run from doubling the rows. Row numbers follow the order of
    // the children; a child without a StatsPopupStat takes no number.
    m_stats.clear();
    if (const eng::Object* container = m_statsContainer.Get())
        for (const auto& child : container->Children())
            if (auto* stat = child->GetComponent<StatsPopupStat>()) m_stats.emplace_back(stat);
    Popup::Awake();
}

void StatsPopup::Setup() {
    Popup::Setup();
    if (eng::ui::Text* header = m_HeaderText.Get()) header->text = kHeader;
    // Stops at the shorter of the two lists: a container with 8 rows gets the first 8 titles.
    for (int row = 0; row < kStatCount && row < static_cast<int>(m_stats.size()); ++row)
        if (StatsPopupStat* stat = m_stats[static_cast<std::size_t>(row)].Get())
            stat->SetTitle(Orlu::Utils::TranslationOrKey(kTitleKeys[row]));
    RefreshValues();
}

void StatsPopup::Update() {
    RefreshValues();
}

void StatsPopup::SetRow(int row, eng::Color colour, const std::string& value) {
    // A row the layout lacks is ignored. Row numbers must not be negative.
    if (row >= static_cast<int>(m_stats.size())) return;
    if (StatsPopupStat* stat = m_stats[static_cast<std::size_t>(row)].Get()) stat->SetData(colour, value);
}

void StatsPopup::RefreshValues() {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    const ProfileManager* profile = GlobalController::ProfileManager();
    // Rows 0 to 3 need both managers; otherwise they keep their previous content.
    if (wallet && profile) {
        const auto shortForm = [wallet](double value) {
            return wallet->ConvertCurrencyToStringShortID(value);
        };
        const double rop = GameCalculations::CalculateFactoryROP(1);
        const double exportLimit = profile->GetTransportExportLimit();
        const double excess = GameCalculations::CalculateExportExcess();
        SetRow(0, kNormalBackground,
               "<sprite=1> " + shortForm(GameCalculations::CalculateCombinedSweetValue()));
        SetRow(1, kNormalBackground, shortForm(rop));
        SetRow(2, kNormalBackground, shortForm(exportLimit));
        // Both branches set the background, so a red row turns normal again once the excess is
        // gone. A negative excess also reads "0".
        if (excess > 0)
            SetRow(3, kWarningBackground, shortForm(excess));
        else
            SetRow(3, kNormalBackground, "0");
    }
    if (const StaffManager* staff = GlobalController::StaffManager()) {
        int row = kFirstModifierRow;
        for (const IncrementType type : kModifierRows)
            SetRow(row++, kNormalBackground, ModifierText(staff->CalculateModifier(type)));
    }
}

}  // namespace Caramora
