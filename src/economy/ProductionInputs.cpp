/*
 * Builds the snapshot that the money formulas work on. Gather reads the data manager, the profile,
 * the staff source, the mood list and the accident source in turn. A source that is absent leaves
 * its fields at their defaults, so the snapshot can be used even when some managers are not there.
 */
#include "src/economy/ProductionInputs.h"

#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/ProductionSources.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using IncrementType = StaffManagementData::IncrementType;

float GameVar(const DataManager* data, const char* uid) {
    return data ? data->GetGameVar(uid) : 0.0f;
}

}  // namespace

// One list for the whole program, created on first use and handed out by reference so that its
// owner can edit it in place.
std::vector<EmoteRopEffect>& ProductionInputs::Emotes() {
    static std::vector<EmoteRopEffect> effects;
    return effects;
}

ProductionInputs ProductionInputs::Gather() {
    ProductionInputs in;
    const DataManager* data = GlobalController::DataManager();
    in.baseRop = static_cast<double>(GameVar(data, "UID_BASE_RATE_OF_PRODUCTION"));
    in.baseSv = static_cast<double>(GameVar(data, "UID_BASE_SWEET_VALUE"));
    in.exportTax = GameVar(data, "UID_TRANSPORT_EXPORT_LIMIT_TAX");
    in.awayRopRatio = GameVar(data, "UID_MONEY_EARNED_AWAY_ROP_RATIO");
    if (const ProfileManager* profile = GlobalController::ProfileManager()) {
        in.contractRop = profile->GetContractROP();
        in.upgradeRop = profile->GetUpgradesROP();
        in.contractSv = profile->GetContractSV();
        in.upgradeSv = profile->GetUpgradesSV();
        // Set apart from the limit itself, so a real limit of 0 still taxes everything while a
        // missing profile taxes nothing.
        in.hasExportLimit = true;
        in.exportLimit = profile->GetTransportExportLimit();
    }
    // The order of the requested kinds fixes the meaning of each total, so the list and the four
    // assignments below must change together.
    if (const IStaffModifiers* staff = ProductionSources::Staff()) {
        const std::array<float, 4> totals = staff->CalculateModifiers(
            {IncrementType::RATE_OF_PRODUCTION, IncrementType::SWEET_VALUE,
             IncrementType::EMPLOYEE_TAP_BONUS_STRENGTH, IncrementType::PRODUCTION_BOOST_COOLDOWN});
        in.staffRop = totals[0];
        in.staffSv = totals[1];
        in.staffTapBonusStrength = totals[2];
        in.staffRecoveryCooldown = totals[3];
    }
    // This is a copy, so later mood changes do not reach a snapshot already taken.
    in.emotes = Emotes();
    // The current accident is fetched only when active, because asking for it otherwise may draw
    // the next one.
    if (IAccidentState* accidents = ProductionSources::Accidents();
        accidents && accidents->IsAccidentActive()) {
        in.accidentActive = true;
        in.accidentModifierPercent = accidents->GetCurrentAccident().BaseProductionModifierPercentage();
    }
    return in;
}

}  // namespace Caramora
