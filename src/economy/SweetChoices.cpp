/*
 * Works by slot, not by sweet: a filled middle slot on the next contract wins outright, otherwise
 * the slot the current sweet holds in the current contract decides which outer slots stay open.
 */
#include "src/economy/SweetChoices.h"

#include "engine/platform/Log.h"
#include "src/data/Contract.h"

namespace Caramora {

std::vector<std::string> SweetChoices::CalculateAvailableSweetChoices(const Contract& next,
                                                                      const Contract& current,
                                                                      const std::string& currentSweetUid) {
    if (IsSweetChoiceValid(next.SweetChoiceB())) return {next.SweetChoiceB()};
    if (!IsSweetChoiceValid(next.SweetChoiceA())) eng::Log::Error("SweetChoiceA isn't valid!");
    if (!IsSweetChoiceValid(next.SweetChoiceC())) eng::Log::Error("SweetChoiceC isn't valid!");
    // Slots are compared in the order A, B, C, so a uid standing in two of them takes the first
    // match; only B leads to both branches.
    if (currentSweetUid == current.SweetChoiceA()) return {next.SweetChoiceA()};
    if (currentSweetUid == current.SweetChoiceB()) return {next.SweetChoiceA(), next.SweetChoiceC()};
    if (currentSweetUid == current.SweetChoiceC()) return {next.SweetChoiceC()};
    eng::Log::Error(
        "Current Sweet Data UID doesn't match any of the contract choices. Something may have changed in "
        "data!, So "
        "we will have to show all choices");
    return {next.SweetChoiceA(), next.SweetChoiceC()};
}

}  // namespace Caramora
