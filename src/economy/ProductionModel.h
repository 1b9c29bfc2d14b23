#pragma once
// The money formulas as pure functions of the production inputs: rate of production (ROP), sweet
// value (SV), what they earn over an interval while playing and while away, and the sugar
// storage's recovery.

#include "src/data/AccidentDataTypes.h"
#include "src/data/CRDataTypes.h"
#include "src/economy/ProductionInputs.h"

namespace Caramora {

class ProductionModel {
public:
    // Staff and moods together never cut production by more than this.
    static constexpr float kMinRopModifier = -0.99f;
    static constexpr float kMinTapRecoveryPerSecond = 0.01f;

    static float TapRecoveryPerSecond(const ProductionInputs& in, float basePerSecond);
    static double FactoryRop(const ProductionInputs& in, float powerRatio);
    static double CombinedSweetValue(const ProductionInputs& in);
    static double FinalSweetValue(const ProductionInputs& in);
    // Production at power 1 against what transport carries away: above zero the taxed excess.
    static double ExportExcess(const ProductionInputs& in);
    static double FinalRop(const ProductionInputs& in, float powerRatio, bool skipStaff);
    static double Earned(const ProductionInputs& in, float seconds, float powerRatio, bool skipStaff);
    // The money made while the game was closed: an accident (when there is one) that resolves itself
    // before the end runs at its own ratio until then, the rest at the away ratio.
    static double EarnedWhileAway(const ProductionInputs& in, int seconds, const AccidentDataTypes* accident);
    // What one more upgrade adds to the money earned per second at power 1 (staff, moods, export
    // limit and accident included): `delta` more ROP, SV or export capacity, by `type`.
    static double IncomeGain(const ProductionInputs& in, CRDataTypes::eModifierTypes type, double delta);
    // Seconds of that added income it takes to earn back `price`; infinite when it adds nothing.
    static double PaybackSeconds(const ProductionInputs& in, CRDataTypes::eModifierTypes type, double delta,
                                 double price);
    // The staff ROP modifier folded with the workers' moods, in list order, held at -0.99.
    static float CombineRopModifier(float staffRop, float tapBonusStrength,
                                    const std::vector<EmoteRopEffect>& emotes);
};

}  // namespace Caramora
