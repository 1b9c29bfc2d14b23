#pragma once
// The saved forms of the quote sets: the three quotes on offer for one upgrade level, and one bought
// quote as the purchase history keeps it.

#include <array>
#include <string>

#include "src/data/CRDataTypes.h"
#include "src/data/Rarity.h"

namespace Caramora {

// The quotes a set offers.
inline constexpr int kQuotesPerSet = 3;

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
    // What was paid for, kept so that a load adds exactly the bought values: the line the quote
    // raised, its gain and its factory value. Records written before these were kept lack them
    // and are rebuilt from their draw.
    CRDataTypes::eModifierTypes modifierType = CRDataTypes::eModifierTypes::RATE_OF_PRODUCTION;
    double deltaValue = 0;
    double factoryValue = 0;
    bool valuesKept = false;

    static constexpr const char* kSaveName = "QuoteSaveData";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("uid", s.uid);
        visit("upgradeLevel", s.upgradeLevel);
        visit("quoteRarity", s.quoteRarity);
        visit("quoteSize", s.quoteSize);
        visit("refreshCount", s.refreshCount);
        visit("modifierType", s.modifierType);
        visit("deltaValue", s.deltaValue);
        visit("factoryValue", s.factoryValue);
        visit("valuesKept", s.valuesKept);
    }
    friend bool operator==(const QuoteSaveData&, const QuoteSaveData&) = default;
};

}  // namespace Caramora
