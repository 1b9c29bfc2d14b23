#include "src/economy/GameCalculations.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManager.h"

namespace Caramora {
namespace {
using IncrementType = StaffManagementData::IncrementType;
}

std::vector<EmoteRopEffect>& GameCalculations::EmoteEffects() {
    static std::vector<EmoteRopEffect> effects;
    return effects;
}

float GameCalculations::StaffModifier(int type) {
    const StaffManager* staff = GlobalController::StaffManager();
    return staff ? staff->CalculateModifier(static_cast<IncrementType>(type)) : 0.0f;
}

float GameCalculations::GameVar(const char* uid) {
    const DataManager* data = GlobalController::DataManager();
    return data ? data->GetGameVar(uid) : 0.0f;
}

float GameCalculations::CalculateTapRecoveryPerSecond(float base) {
    const float m = StaffModifier(static_cast<int>(IncrementType::PRODUCTION_BOOST_COOLDOWN));
    const float r = (base / 100.0f) * (m * -100.0f) + base;
    if (r < kMinTapRecoveryPerSecond) {
        eng::Log::Error("Recovery Rate is Too Low, rebalance plz");
        return kMinTapRecoveryPerSecond;
    }
    return r;
}

double GameCalculations::CalculateFactoryROP(float factory_power_ratio) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const double totals = profile ? profile->GetContractROP() + profile->GetUpgradesROP() : 0.0;
    const double rop = totals + static_cast<double>(GameVar("UID_BASE_RATE_OF_PRODUCTION"));
    return rop * static_cast<double>(factory_power_ratio);
}

double GameCalculations::CalculateCombinedSweetValue() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const double totals = profile ? profile->GetContractSV() + profile->GetUpgradesSV() : 0.0;
    return totals + static_cast<double>(GameVar("UID_BASE_SWEET_VALUE"));
}

double GameCalculations::CalculateAbsoluteBaseMoney(float seconds) {
    return CalculateFactoryROP(1.0f) * CalculateCombinedSweetValue() * static_cast<double>(seconds);
}

double GameCalculations::CalculateFinalSweetValue() {
    const double sv = CalculateCombinedSweetValue();
    return sv + sv * static_cast<double>(StaffModifier(static_cast<int>(IncrementType::SWEET_VALUE)));
}

float GameCalculations::CombineRopModifier(float staffRop, float tapBonusStrength,
                                           const std::vector<EmoteRopEffect>& emotes) {
    float d = staffRop;
    for (const EmoteRopEffect& emote : emotes) {
        if (!emote.m_isBeingUsed) continue;
        const float g = emote.m_ropGainPercent + tapBonusStrength * emote.m_ropGainPercent;
        // A happy worker also cancels a negative setting; an angry one cancels any positive one.
        if (emote.m_emotion == EmoteRopEffect::Emotion::Happy)
            d = std::max(0.0f, d + g);
        else if (emote.m_emotion == EmoteRopEffect::Emotion::Angry)
            d = std::min(0.0f, d - g);
    }
    return std::max(d, kMinRopModifier);
}

double GameCalculations::CalculateFinalRateOfProduction(float factory_power_ratio, bool skip_staff) {
    double rop = CalculateFactoryROP(factory_power_ratio);
    if (!skip_staff) {
        const float d = CombineRopModifier(
            StaffModifier(static_cast<int>(IncrementType::RATE_OF_PRODUCTION)),
            StaffModifier(static_cast<int>(IncrementType::EMPLOYEE_TAP_BONUS_STRENGTH)), EmoteEffects());
        rop = rop + rop * static_cast<double>(d);
    }
    if (const ProfileManager* profile = GlobalController::ProfileManager()) {
        const double limit = profile->GetTransportExportLimit();
        // Strict: a ROP exactly at the limit is not taxed.
        if (limit - rop < 0)
            rop = rop - (rop - limit) * static_cast<double>(GameVar("UID_TRANSPORT_EXPORT_LIMIT_TAX"));
    }
    if (AccidentManager::m_IsAccidentActive)
        if (AccidentManager* accidents = GlobalController::AccidentManager())
            rop = rop + rop * (accidents->GetCurrentAccident().BaseProductionModifierPercentage() * -0.01);
    return rop < 1 ? 1.0 : rop;
}

double GameCalculations::CalculateExportExcess() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return CalculateFactoryROP(1) - (profile ? profile->GetTransportExportLimit() : 0.0);
}

double GameCalculations::CalculateMoneyEarnedWithTime(float seconds, float factory_power_ratio,
                                                      bool skip_staff) {
    return (CalculateFinalRateOfProduction(factory_power_ratio, skip_staff) * CalculateFinalSweetValue()) *
           static_cast<double>(seconds);
}

double GameCalculations::CalculateMoneyEarnedWhileAway(int time_elapsed_secs) {
    const int t = static_cast<int>(std::max(static_cast<float>(time_elapsed_secs), 0.0f));
    int rest = t;
    double part1 = 0;
    if (AccidentManager* accidents = GlobalController::AccidentManager()) {
        const AccidentDataTypes& accident = accidents->GetCurrentAccident();
        const int resolve = accident.AutoResolveTime();
        if (resolve < t) {
            const float ratio = static_cast<float>(accident.BaseProductionModifierPercentage()) * 0.01f;
            part1 = CalculateFinalRateOfProduction(ratio, true) * CalculateFinalSweetValue() *
                    static_cast<double>(resolve);
            rest = t - resolve;
        }
    }
    const float awayRatio = GameVar("UID_MONEY_EARNED_AWAY_ROP_RATIO");
    const double part2 = CalculateFinalRateOfProduction(awayRatio, true) * CalculateFinalSweetValue() *
                         static_cast<double>(rest);
    return part1 + part2;
}

}  // namespace Caramora
