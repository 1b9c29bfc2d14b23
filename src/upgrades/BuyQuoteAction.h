#pragma once
// Buying one of the three quotes on offer for a factory upgrade line: the money goes, the level,
// the purchase record (with the bought values) and the totals rise, the statistics count the
// rarity, the purchase sound plays, and "BuildingUpgradeFinished" tells the world.

#include <string>

#include "src/core/PlayerAction.h"
#include "src/persistence/QuoteRecords.h"

namespace Caramora {

class CaramoraUpgradesSet;

class BuyQuoteAction : public PlayerAction {
public:
    // The line of the catalogue with this uid.
    BuyQuoteAction(std::string uid, int quoteIndex);
    // A line the caller holds (a row shows one).
    BuyQuoteAction(const CaramoraUpgradesSet& line, int quoteIndex);

    ActionCheck Check() const override;
    void Apply() override;

private:
    const GeneratedUpgrade* Offer() const;

    const CaramoraUpgradesSet* m_line;
    std::string m_uid;
    int m_quoteIndex;
};

}  // namespace Caramora
