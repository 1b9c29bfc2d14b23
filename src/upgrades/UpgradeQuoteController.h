#pragma once
// Makes and keeps the sets of three quotes offered for each factory upgrade. A set's contents depend
// only on the player's seed, the upgrade's uid, its level and how often it was refreshed, so bought
// quotes can be replayed from the purchase history; only the order on screen is random.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/data/CRDataTypes.h"
#include "src/data/CaramoraUpgradesSet.h"
#include "src/data/QuoteTypesData.h"
#include "src/data/Rarity.h"
#include "src/persistence/PlayerState.h"
#include "src/persistence/QuoteRecords.h"

namespace Caramora {

class ProfileManager;

class UpgradeQuoteController {
public:
    static constexpr int kQuotesPerSet = Caramora::kQuotesPerSet;
    // Only the first two size rows are ever drawn.
    static constexpr int kDrawnSizes = 2;

    using GeneratedUpgrade = Caramora::GeneratedUpgrade;
    using QuoteSaveData = Caramora::QuoteSaveData;

    // Works on the player's quote sets and seed; `tutorialRunning` says whether the first-run
    // tutorial still runs (without one, it counts as finished).
    explicit UpgradeQuoteController(PlayerState& state, std::function<bool()> tutorialRunning = {});

    // Seconds until every set is drawn afresh; at 0 they are, and the profile's timer restarts.
    static float SecondsUntilRefresh(ProfileManager& profile);

    bool DoesGeneratedQuoteExist(const std::string& uid) const;
    GeneratedUpgrade* GetGeneratedQuoteByUID(const std::string& uid);
    GeneratedUpgrade& GenerateQuotesForUID(const CaramoraUpgradesSet& upgradeSet, int upgradeIndex);
    // The set on offer for the line, drawn for `upgradeIndex` when there is none yet (as a row shows
    // it, and as a script or a bot must before buying).
    GeneratedUpgrade& OfferFor(const CaramoraUpgradesSet& upgradeSet, int upgradeIndex);
    // Absent (and nothing drawn) when the uid has no set.
    GeneratedUpgrade* RefreshQuotes(const CaramoraUpgradesSet& upgradeSet);
    void GenerateQuotes(const CaramoraUpgradesSet& upgradeSet, int upgradeIndex,
                        GeneratedUpgrade& generatedUpgrade, bool generateFakeFTUEQuotes) const;
    static void SetUpgradeSeedState(const std::string& uid, int upgradeIndex, int refreshCount,
                                    std::int32_t playerSeed);

    // The catalogue values of one level and what the drawn ratio scales.
    struct LevelValues {
        double baseGain = 0;
        double baseFactoryValue = 0;
        double baseCost = 0;
        CRDataTypes::eModifierTypes modifierType = CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION;
    };
    static GeneratedUpgrade::GeneratedQuote GenerateQuote(const LevelValues& level,
                                                          const QuoteTypesData& types);
    static GeneratedUpgrade::GeneratedQuote GenerateFTUEQuote(
        const LevelValues& level, const QuoteTypesData& types,
        const QuoteTypesData::QuoteTypesValue& typeValue);
    // The weighted pick of a value row; absent when the chances do not cover the roll.
    static const QuoteTypesData::QuoteTypesValue* GetRandomQuoteValue(const QuoteTypesData& quoteData);

    void RemoveQuotesFromProfile(const std::string& uid);
    const std::vector<GeneratedUpgrade>& GetQuotesToSave() const { return m_state->generatedQuotes; }

private:
    bool WantsTutorialQuotes(const std::string& uid, int upgradeIndex) const;
    static const QuoteTypesData* QuoteTypes();
    // What the tutorial's quotes cost against ordinary ones.
    static double TutorialCostMod();

    PlayerState* m_state;
    std::function<bool()> m_tutorialRunning;
};

}  // namespace Caramora
