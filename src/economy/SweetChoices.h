#pragma once
// Which sweets the next contract offers, given the contract the player holds and the sweet they make:
// a one-sweet contract offers its middle sweet; a two-sweet contract offers the branches reachable
// from the current sweet's slot.

#include <string>
#include <vector>

namespace Caramora {

class Contract;

class SweetChoices {
public:
    static bool IsSweetChoiceValid(const std::string& uid) { return !uid.empty(); }
    // The uids offered by `next`; logs an error for each missing branch of a two-sweet contract.
    static std::vector<std::string> CalculateAvailableSweetChoices(const Contract& next,
                                                                   const Contract& current,
                                                                   const std::string& currentSweetUid);
};

}  // namespace Caramora
