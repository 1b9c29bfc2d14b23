// The profile's cached factory totals, owned levels and transport hires, and the deterministic
// replay of the purchase history that rebuilds the upgrade totals at every load.

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/upgrades/QuoteSeed.h"

namespace Caramora {
namespace {

using Modifier = CRDataTypes::eModifierTypes;

int OwnedLevels(const std::map<std::string, int>& owned, const std::string& uid) {
    const auto it = owned.find(uid);
    return it == owned.end() ? 0 : it->second;
}

const CaramoraUpgradesSet* FirstLine(const std::vector<CaramoraUpgradesSet>& catalogue, Modifier type,
                                     const std::string& uid) {
    for (const CaramoraUpgradesSet& set : catalogue)
        if (set.GetModifierType() == type && set.GetUniqueIdentifier() == uid) return &set;
    return nullptr;
}

}  // namespace

void ProfileManager::IncrementQuotePurchased(const QuoteSaveData& quoteData) {
    m_QuotePurchaseHistory.push_back(quoteData);
    Orlu::PlayerStorage::Save();
}

void ProfileManager::IncrementEfficiencyQuoteScore(float score) {
    const DataManager* data = GlobalController::DataManager();
    m_EfficiencyQuoteScore =
        std::clamp(m_EfficiencyQuoteScore + score, data->GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MIN"),
                   data->GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MAX"));
}

int ProfileManager::GetLevelsOwnedOfFactoryUpgrade(const std::string& uid) const {
    return OwnedLevels(m_factoryUpgradesOwned, uid);
}

int ProfileManager::GetLevelsOwnedOfResearchUpgrade(const std::string& uid) const {
    return OwnedLevels(m_researchUpgradesOwned, uid);
}

int ProfileManager::GetLevelsOwnedOfTransportDepoUpgrade(const std::string& uid) const {
    return OwnedLevels(m_transportDepoUpgrades, uid);
}

int ProfileManager::GetLevelsOwnedOfTransportSlotUpgrade(const std::string& uid) const {
    return static_cast<int>(
        std::count_if(m_transportUpgradesExportLimit.begin(), m_transportUpgradesExportLimit.end(),
                      [&](const SerializedTransportData& t) { return t.upgradeUID == uid; }));
}

double ProfileManager::GetTransportExportLimit() const {
    double sum = 0;
    for (const SerializedTransportData& t : m_transportUpgradesExportLimit)
        sum += t.upgradeExportLimitedIncrease;
    return sum;
}

void ProfileManager::IncrementTransportSlotUpgradeLevel(const std::string& uid) {
    AddTransportExportLimitToProfile(uid, GetLevelsOwnedOfTransportSlotUpgrade(uid) + 1, 0);
}

void ProfileManager::AddTransportExportLimitToProfile(const std::string& uid, int upgradeLevel, double) {
    DataManager* data = GlobalController::DataManager();
    const int expireSeconds = static_cast<int>(data->GetGameVar("UID_TRANSPORT_EXIPRE_TIME"));
    const CaramoraUpgradesSet* set = data->GetCopyTransportSlotUpgradeForUID(uid);
    // The line's level list, not its last level number, bounds the index (a gap in the numbering
    // must not read past the list).
    const int levels = set ? static_cast<int>(set->GetSingularUpgradesList().size()) : 0;
    if (!set || set->GetMaxLevels() - 1 < upgradeLevel - 1 || upgradeLevel < 1 || upgradeLevel > levels) {
        eng::Log::Error("Upgrade Index Exceeds Size of Upgrades list");
        return;
    }
    const eng::DateTime expiry = eng::Runtime::Get().GetClock().UtcNow().AddSeconds(expireSeconds);
    m_transportUpgradesExportLimit.push_back(
        {uid, 0, set->GetDeltaValueForSingularUpgrade(upgradeLevel - 1), expiry});
    Orlu::PlayerStorage::Set(k_TransportExportUpgrades, m_transportUpgradesExportLimit);
}

void ProfileManager::ReCalculateContractROPandSV() {
    m_ContractROP = 0;
    m_ContractSV = 0;
    DataManager* data = GlobalController::DataManager();
    for (const std::string& uid : m_sweetUids) {
        const SweetData* sweet = data->GetSweetFromUID(uid);
        if (!sweet) continue;
        m_ContractROP += sweet->m_ropIncrease;
        m_ContractSV += sweet->m_svIncrease;
    }
}

void ProfileManager::CacheFactoryCalculationValues() {
    m_UpgradeROP = m_UpgradeSV = m_FactoryNetworth = 0;
    std::stable_sort(m_QuotePurchaseHistory.begin(), m_QuotePurchaseHistory.end(),
                     [](const QuoteSaveData& a, const QuoteSaveData& b) { return a.uid < b.uid; });
    for (const QuoteSaveData& purchase : m_QuotePurchaseHistory) ReplayPurchase(purchase);
}

void ProfileManager::ReplayPurchase(const QuoteSaveData& p) {
    DataManager* data = GlobalController::DataManager();
    const auto& catalogue = data->GetCopyFactoryUpgrades();
    const QuoteTypesData& types = data->GetCopyQuoteTypesData();
    const int index = p.upgradeLevel - 1;
    const auto valueRow =
        std::find_if(types.m_quoteTypesValuesList.begin(), types.m_quoteTypesValuesList.end(),
                     [&](const auto& row) { return row.m_rarity == p.quoteRarity; });
    // A history that no longer fits the tables (a level, size or rarity they lack) adds nothing.
    const auto fits = [&](const CaramoraUpgradesSet* set) {
        return set && index >= 0 && index < static_cast<int>(set->GetSingularUpgradesList().size()) &&
               p.quoteSize >= 0 && p.quoteSize < static_cast<int>(types.m_quoteTypesSizeList.size()) &&
               valueRow != types.m_quoteTypesValuesList.end();
    };
    const auto draw = [&](const CaramoraUpgradesSet& set, double& total) {
        const auto& size = types.m_quoteTypesSizeList[static_cast<std::size_t>(p.quoteSize)];
        const double r = eng::Random::Range(size.m_ratioMin, size.m_ratioMax);
        total += set.GetDeltaValueForSingularUpgrade(index) * r * valueRow->m_deltaMod;
        m_FactoryNetworth += set.GetFactoryValueForSingularUpgrade(index) * r * valueRow->m_deltaMod;
    };
    if (const CaramoraUpgradesSet* sv = FirstLine(catalogue, Modifier::SWEET_VALUE, p.uid); sv) {
        if (!fits(sv))
            return eng::Log::Error(
                fmt::format("Saved purchase of {} level {} does not fit the tables", p.uid, p.upgradeLevel));
        UpgradeQuoteController::SetUpgradeSeedState(p.uid, index, p.refreshCount, m_PlayerSeed);
        draw(*sv, m_UpgradeSV);
    }
    if (const CaramoraUpgradesSet* rop = FirstLine(catalogue, Modifier::RATE_OF_PRODUCTION, p.uid); rop) {
        if (!fits(rop))
            return eng::Log::Error(
                fmt::format("Saved purchase of {} level {} does not fit the tables", p.uid, p.upgradeLevel));
        eng::Random::InitState(QuoteSeed::ForLevel(p.uid, index, m_PlayerSeed));
        draw(*rop, m_UpgradeROP);
    }
}

}  // namespace Caramora
