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

namespace Caramora {

class UpgradeQuoteController {
public:
    static constexpr int kQuotesPerSet = 3;
    // Only the first two size rows are ever drawn.
    static constexpr int kDrawnSizes = 2;

    class GeneratedUpgrade {
    public:
        struct GeneratedQuote {
            CRDataTypes::eModifierTypes modifierType = CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION;
            Rarity quoteRarity = Rarity::COMMON;
            double modifiedDeltaValue = 0;
            double modifiedFactoryValue = 0;
            double price = 0;
            float efficiencyScore = 0;
            int quoteSize = 0;

            static constexpr const char* kSaveName = "GeneratedQuote";
            template <class Self, class Visit>
            static void SaveFields(Self& s, Visit& visit) {
                visit("modifierType", s.modifierType);
                visit("quoteRarity", s.quoteRarity);
                visit("modifiedDeltaValue", s.modifiedDeltaValue);
                visit("modifiedFactoryValue", s.modifiedFactoryValue);
                visit("price", s.price);
                visit("efficiencyScore", s.efficiencyScore);
                visit("quoteSize", s.quoteSize);
            }
            friend bool operator==(const GeneratedQuote&, const GeneratedQuote&) = default;
        };

        std::array<GeneratedQuote, kQuotesPerSet> m_GeneratedQuotes{};
        std::string m_UpgradeUID;
        int m_UpgradeLevel = 0;
        int m_RefreshCount = 0;

        static constexpr const char* kSaveName = "GeneratedUpgrade";
        template <class Self, class Visit>
        static void SaveFields(Self& s, Visit& visit) {
            visit("m_GeneratedQuotes", s.m_GeneratedQuotes);
            visit("m_UpgradeUID", s.m_UpgradeUID);
            visit("m_UpgradeLevel", s.m_UpgradeLevel);
            visit("m_RefreshCount", s.m_RefreshCount);
        }
        friend bool operator==(const GeneratedUpgrade&, const GeneratedUpgrade&) = default;
    };

    // One bought quote, as the purchase history keeps it.
    struct QuoteSaveData {
        std::string uid;
        int upgradeLevel = 0;
        Rarity quoteRarity = Rarity::COMMON;
        int quoteSize = 0;
        int refreshCount = 0;

        static constexpr const char* kSaveName = "QuoteSaveData";
        template <class Self, class Visit>
        static void SaveFields(Self& s, Visit& visit) {
            visit("uid", s.uid);
            visit("upgradeLevel", s.upgradeLevel);
            visit("quoteRarity", s.quoteRarity);
            visit("quoteSize", s.quoteSize);
            visit("refreshCount", s.refreshCount);
        }
        friend bool operator==(const QuoteSaveData&, const QuoteSaveData&) = default;
    };

    // `playerSeed` gives the profile's seed; `tutorialRunning` says whether the first-run tutorial
    // still runs (without one, it counts as finished).
    explicit UpgradeQuoteController(std::function<std::int32_t()> playerSeed = {},
                                    std::function<bool()> tutorialRunning = {});

    bool DoesGeneratedQuoteExist(const std::string& uid) const;
    GeneratedUpgrade* GetGeneratedQuoteByUID(const std::string& uid);
    GeneratedUpgrade& GenerateQuotesForUID(const CaramoraUpgradesSet& upgradeSet, int upgradeIndex);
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
    void PopulateQuotesFromProfile(std::vector<GeneratedUpgrade> list) {
        m_UpgradeGeneratedQuotes = std::move(list);
    }
    const std::vector<GeneratedUpgrade>& GetQuotesToSave() const { return m_UpgradeGeneratedQuotes; }

private:
    bool WantsTutorialQuotes(const std::string& uid, int upgradeIndex) const;
    static const QuoteTypesData* QuoteTypes();

    std::vector<GeneratedUpgrade> m_UpgradeGeneratedQuotes;
    std::function<std::int32_t()> m_playerSeed;
    std::function<bool()> m_tutorialRunning;
};

}  // namespace Caramora
