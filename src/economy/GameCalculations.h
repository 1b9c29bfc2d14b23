#pragma once
// The factory's money formulas for callers that hold no production inputs: each call gathers
// today's inputs and applies the pure formulas of ProductionModel, so a change counts in the
// next call. Code that evaluates several formulas at once gathers the inputs itself.

#include <vector>

#include "src/economy/ProductionInputs.h"

namespace Caramora {

class GameCalculations {
public:
    static float CalculateTapRecoveryPerSecond(float base_tap_recover_per_second);
    static double CalculateFactoryROP(float factory_power_ratio);
    static double CalculateCombinedSweetValue();
    static double CalculateAbsoluteBaseMoney(float seconds);
    static double CalculateFinalSweetValue();
    static double CalculateFinalRateOfProduction(float factory_power_ratio, bool skip_staff);
    static double CalculateMoneyEarnedWithTime(float seconds, float factory_power_ratio, bool skip_staff);
    static double CalculateMoneyEarnedWhileAway(int time_elapsed_secs);
    // Production against what transport carries away: above zero the excess the export tax falls
    // on, below zero the room left. Every screen that shows the excess reads it here.
    static double CalculateExportExcess();
    // The workers' moods, kept class-wide by the emote manager; empty while it is absent.
    static std::vector<EmoteRopEffect>& EmoteEffects() { return ProductionInputs::Emotes(); }
};

}  // namespace Caramora
