/*
 * Each function takes a fresh snapshot with ProductionInputs::Gather and passes it to a
 * ProductionModel formula. Nothing is kept between calls, so two calls in a row can work from
 * different inputs.
 */
#include "src/economy/GameCalculations.h"

#include "src/economy/ProductionModel.h"
#include "src/economy/ProductionSources.h"

namespace Caramora {

float GameCalculations::CalculateTapRecoveryPerSecond(float base) {
    return ProductionModel::TapRecoveryPerSecond(ProductionInputs::Gather(), base);
}

double GameCalculations::CalculateFactoryROP(float factory_power_ratio) {
    return ProductionModel::FactoryRop(ProductionInputs::Gather(), factory_power_ratio);
}

double GameCalculations::CalculateCombinedSweetValue() {
    return ProductionModel::CombinedSweetValue(ProductionInputs::Gather());
}

// Both factors come from one snapshot, so the rate and the sweet value belong to the same moment.
// Staff, moods, export tax and accidents are left out: a rate of 10, a sweet value of 2 and 60
// seconds give 1200.
double GameCalculations::CalculateAbsoluteBaseMoney(float seconds) {
    const ProductionInputs in = ProductionInputs::Gather();
    return ProductionModel::FactoryRop(in, 1.0f) * ProductionModel::CombinedSweetValue(in) *
           static_cast<double>(seconds);
}

double GameCalculations::CalculateFinalSweetValue() {
    return ProductionModel::FinalSweetValue(ProductionInputs::Gather());
}

double GameCalculations::CalculateFinalRateOfProduction(float factory_power_ratio, bool skip_staff) {
    return ProductionModel::FinalRop(ProductionInputs::Gather(), factory_power_ratio, skip_staff);
}

double GameCalculations::CalculateExportExcess() {
    return ProductionModel::ExportExcess(ProductionInputs::Gather());
}

double GameCalculations::CalculateMoneyEarnedWithTime(float seconds, float factory_power_ratio,
                                                      bool skip_staff) {
    return ProductionModel::Earned(ProductionInputs::Gather(), seconds, factory_power_ratio, skip_staff);
}

// The accident is passed on whether or not it is active yet, and the model decides from its
// resolve time whether it counts. With no accident source the pointer is null and the whole
// interval runs at the away ratio.
double GameCalculations::CalculateMoneyEarnedWhileAway(int time_elapsed_secs) {
    IAccidentState* accidents = ProductionSources::Accidents();
    const AccidentDataTypes* accident = accidents ? &accidents->GetCurrentAccident() : nullptr;
    return ProductionModel::EarnedWhileAway(ProductionInputs::Gather(), time_elapsed_secs, accident);
}

}  // namespace Caramora
