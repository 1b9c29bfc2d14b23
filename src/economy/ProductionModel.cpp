#include "src/economy/ProductionModel.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"

namespace Caramora {

// A negative cooldown modifier speeds recovery up: base 2 with -0.1 gives 0.02 * 10 + 2 = 2.2. A
// modifier of 1 would bring it to 0, which the minimum catches.
float ProductionModel::TapRecoveryPerSecond(const ProductionInputs& in, float base) {
    const float r = (base / 100.0f) * (in.staffRecoveryCooldown * -100.0f) + base;
    if (r < kMinTapRecoveryPerSecond) {
        eng::Log::Error("Recovery Rate is Too Low, rebalance plz");
        return kMinTapRecoveryPerSecond;
    }
    return r;
}

double ProductionModel::FactoryRop(const ProductionInputs& in, float powerRatio) {
    const double rop = in.contractRop + in.upgradeRop + in.baseRop;
    return rop * static_cast<double>(powerRatio);
}

double ProductionModel::CombinedSweetValue(const ProductionInputs& in) {
    return in.contractSv + in.upgradeSv + in.baseSv;
}

double ProductionModel::FinalSweetValue(const ProductionInputs& in) {
    const double sv = CombinedSweetValue(in);
    return sv + sv * static_cast<double>(in.staffSv);
}

// List order matters. Take staff -0.2, a tap bonus of 0.5 and two moods of gain 0.1, so each
// counts 0.15. Happy then angry gives 0, then -0.15; angry then happy gives -0.35, then 0. Moods
// other than these two change nothing.
float ProductionModel::CombineRopModifier(float staffRop, float tapBonusStrength,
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

double ProductionModel::ExportExcess(const ProductionInputs& in) {
    return FactoryRop(in, 1.0f) - (in.hasExportLimit ? in.exportLimit : 0.0);
}

double ProductionModel::FinalRop(const ProductionInputs& in, float powerRatio, bool skipStaff) {
    double rop = FactoryRop(in, powerRatio);
    if (!skipStaff) {
        const float d = CombineRopModifier(in.staffRop, in.staffTapBonusStrength, in.emotes);
        rop = rop + rop * static_cast<double>(d);
    }
    // Strict: a ROP exactly at the limit is not taxed.
    if (in.hasExportLimit && in.exportLimit - rop < 0)
        rop = rop - (rop - in.exportLimit) * static_cast<double>(in.exportTax);
    // The accident cuts what is left after the tax. A rate of 120 with limit 100 and tax 0.5
    // becomes 110, and an accident of 20 percent brings that to 88.
    if (in.accidentActive) rop = rop + rop * (in.accidentModifierPercent * -0.01);
    // Even a factory whose inputs are all zero produces at a rate of 1.
    return rop < 1 ? 1.0 : rop;
}

double ProductionModel::Earned(const ProductionInputs& in, float seconds, float powerRatio, bool skipStaff) {
    return (FinalRop(in, powerRatio, skipStaff) * FinalSweetValue(in)) * static_cast<double>(seconds);
}

double ProductionModel::EarnedWhileAway(const ProductionInputs& in, int seconds,
                                        const AccidentDataTypes* accident) {
    // A negative interval, such as one from a clock set back, counts as no time.
    const int t = std::max(seconds, 0);
    int rest = t;
    double part1 = 0;
    // Only an accident that ends before the interval does splits it: with 3600 seconds away and a
    // resolve time of 600, the parts are 600 and 3000 seconds. Otherwise the away ratio covers
    // everything.
    if (accident && accident->AutoResolveTime() < t) {
        const int resolve = accident->AutoResolveTime();
        const float ratio = static_cast<float>(accident->BaseProductionModifierPercentage()) * 0.01f;
        part1 = FinalRop(in, ratio, true) * FinalSweetValue(in) * static_cast<double>(resolve);
        rest = t - resolve;
    }
    const double part2 =
        FinalRop(in, in.awayRopRatio, true) * FinalSweetValue(in) * static_cast<double>(rest);
    return part1 + part2;
}

double ProductionModel::IncomeGain(const ProductionInputs& in, CRDataTypes::eModifierTypes type,
                                   double delta) {
    using Modifier = CRDataTypes::eModifierTypes;
    ProductionInputs after = in;
    if (type == Modifier::RATE_OF_PRODUCTION)
        after.upgradeRop += delta;
    else if (type == Modifier::SWEET_VALUE)
        after.upgradeSv += delta;
    else if (type == Modifier::INCREASE_TRANSPORT_CAPACITY)
        after.exportLimit += delta;
    return Earned(after, 1.0f, 1.0f, false) - Earned(in, 1.0f, 1.0f, false);
}

double ProductionModel::PaybackSeconds(const ProductionInputs& in, CRDataTypes::eModifierTypes type,
                                       double delta, double price) {
    const double gain = IncomeGain(in, type, delta);
    return gain > 0 ? price / gain : std::numeric_limits<double>::infinity();
}

}  // namespace Caramora
