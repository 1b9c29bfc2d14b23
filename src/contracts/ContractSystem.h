#pragma once
// Moves the player to another contract: records the sweet on the path, grants the new tier's
// transport depots, swaps the factory scene when the contract lives in another factory and tells
// the rest of the game.

#include "src/data/SweetData.h"

namespace Caramora {

class ContractSystem {
public:
    // A forced change jumps straight to any contract (rebuilding the sweet path and the depots);
    // the game's own progression passes false. An index outside the table changes nothing.
    static void SetCurrentContract(int new_contract_index, const SweetData& sweetData, bool force);

private:
    static void GrantTransportDepots(int new_contract_index, bool force);
    // The line starts making the new sweet.
    static void RestartProductionLine();
    static void SwapFactoryIfMoved(int new_contract_index, bool force);
    static void PublishCompletionIfLast(int new_contract_index);
};

}  // namespace Caramora
