// The profile's cached factory totals, owned levels and transport hires, and the deterministic
// replay of the purchase history that rebuilds the upgrade totals at every load.

#include <fmt/format.h>
#include <algorithm>
#include <iterator>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/QuoteSeed.h"

namespace Caramora {
namespace {

using Modifier = CRDataTypes::eModifierTypes;

// Looks up with find rather than operator[], so asking about an upgrade never bought gives 0 and
// adds no entry to the saved map.
int OwnedLevels(const std::map<std::string, int>& owned, const std::string& uid) {
    const auto it = owned.find(uid);
    return it == owned.end() ? 0 : it->second;
}

// The result points into the given catalogue, so it holds only while that vector lives unchanged.
// Type and uid must both match, because one uid may stand for a sweet value line and a production
// line.
const CaramoraUpgradesSet* FirstLine(const std::vector<CaramoraUpgradesSet>& catalogue, Modifier type,
                                     const std::string& uid) {
    for (const CaramoraUpgradesSet& set : catalogue)
        if (set.GetModifierType() == type && set.GetUniqueIdentifier() == uid) return &set;
    return nullptr;
}

}  // namespace

void ProfileManager::IncrementQuotePurchased(const QuoteSaveData& quoteData) {
    m_state.purchaseHistory.push_back(quoteData);
    // A record without kept values goes into the history but leaves the totals alone here;
    // CacheFactoryCalculationValues draws its values when it next rebuilds them.
    if (quoteData.valuesKept) AddPurchaseValues(quoteData);
    // Kept at once: a purchase must survive the game being killed right after it.
    WriteFields();
    WriteStore();
}

// The score may be negative. With limits of 0 and 100, for example, 95 plus 10 stops at 100 and 5
// minus 10 stops at 0. The minimum in the tables must not exceed the maximum, or std::clamp is
// undefined.
void ProfileManager::IncrementEfficiencyQuoteScore(float score) {
    const DataManager* data = GlobalController::DataManager();
    m_state.efficiencyQuoteScore =
        std::clamp(m_state.efficiencyQuoteScore + score, data->GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MIN"),
                   data->GetGameVar("UID_EFFICIENCY_QUOTE_SCORE_MAX"));
}

int ProfileManager::GetLevelsOwnedOfFactoryUpgrade(const std::string& uid) const {
    return OwnedLevels(m_state.factoryUpgradesOwned, uid);
}

int ProfileManager::GetLevelsOwnedOfResearchUpgrade(const std::string& uid) const {
    return OwnedLevels(m_state.researchUpgradesOwned, uid);
}

int ProfileManager::GetLevelsOwnedOfTransportDepoUpgrade(const std::string& uid) const {
    return OwnedLevels(m_state.transportDepoUpgrades, uid);
}

// No level is stored for a slot: each hire is a record of its own, and the number of records with
// this uid is the level.
int ProfileManager::GetLevelsOwnedOfTransportSlotUpgrade(const std::string& uid) const {
    return static_cast<int>(
        std::count_if(m_state.transportHires.begin(), m_state.transportHires.end(),
                      [&](const SerializedTransportData& t) { return t.upgradeUID == uid; }));
}

double ProfileManager::GetTransportExportLimit() const {
    double sum = 0;
    for (const SerializedTransportData& t : m_state.transportHires) sum += t.upgradeExportLimitedIncrease;
    return sum;
}

// The next level is one above the present hires: two records of a uid make this a request for
// level 3. When the line has no such level, the call below logs an error and adds nothing.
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
    // Levels count from 1 and the list from 0. With three entries, levels 1 to 3 pass and read
    // entries 0 to 2, while 0 and 4 are refused before anything is changed.
    if (!set || set->GetMaxLevels() - 1 < upgradeLevel - 1 || upgradeLevel < 1 || upgradeLevel > levels) {
        eng::Log::Error("Upgrade Index Exceeds Size of Upgrades list");
        return;
    }
    // The moment of expiry is fixed in UTC when the hire is made, so a later change to the expiry
    // time in the tables does not move hires already held.
    const eng::DateTime expiry = eng::Runtime::Get().GetClock().UtcNow().AddSeconds(expireSeconds);
    m_state.transportHires.push_back(
        {uid, 0, set->GetDeltaValueForSingularUpgrade(upgradeLevel - 1), expiry});
    Orlu::PlayerStorage::Set(k_TransportExportUpgrades, m_state.transportHires);
}

// Rebuilds both contract totals from zero, so it can be called again after any change to the
// selected sweets. A uid the tables lack is skipped, and one listed twice counts twice.
void ProfileManager::ReCalculateContractROPandSV() {
    m_ContractROP = 0;
    m_ContractSV = 0;
    DataManager* data = GlobalController::DataManager();
    for (const std::string& uid : m_state.selectedSweetUids) {
        const SweetData* sweet = data->GetSweetFromUID(uid);
        if (!sweet) continue;
        m_ContractROP += sweet->m_ropIncrease;
        m_ContractSV += sweet->m_svIncrease;
    }
}

void ProfileManager::CacheFactoryCalculationValues() {
    // Both passes below only add, so without this reset a second call would double the totals.
    m_UpgradeROP = m_UpgradeSV = m_FactoryNetworth = 0;
    // Records of the old form are redrawn in the order the old rebuild used; the rest add their kept
    // values in purchase order, the order the totals were raised in, so they come out to the bit.
    std::vector<QuoteSaveData> redrawn;
    std::copy_if(m_state.purchaseHistory.begin(), m_state.purchaseHistory.end(), std::back_inserter(redrawn),
                 [](const QuoteSaveData& p) { return !p.valuesKept; });
    // Floating-point sums depend on their order, so the sort has to be stable: purchases of the
    // same uid stay in the order they were made.
    std::stable_sort(redrawn.begin(), redrawn.end(),
                     [](const QuoteSaveData& a, const QuoteSaveData& b) { return a.uid < b.uid; });
    for (const QuoteSaveData& purchase : redrawn) ReplayPurchase(purchase);
    for (const QuoteSaveData& purchase : m_state.purchaseHistory)
        if (purchase.valuesKept) AddPurchaseValues(purchase);
}

// Raises the running totals by one purchase, both when it is made and when the totals are rebuilt.
// The factory value counts whatever the modifier type is, even when neither upgrade total changes.
void ProfileManager::AddPurchaseValues(const QuoteSaveData& purchase) {
    if (purchase.modifierType == Modifier::RATE_OF_PRODUCTION)
        m_UpgradeROP += purchase.deltaValue;
    else if (purchase.modifierType == Modifier::SWEET_VALUE)
        m_UpgradeSV += purchase.deltaValue;
    m_FactoryNetworth += purchase.factoryValue;
}

// Works out again what an old-form purchase added, by seeding the generator from the saved record
// and repeating its draw. A uid found under both modifier types is drawn once for each, and both
// draws raise the net worth. If the sweet value line does not fit, the method returns before it
// looks at the production line.
void ProfileManager::ReplayPurchase(const QuoteSaveData& p) {
    DataManager* data = GlobalController::DataManager();
    const auto& catalogue = data->GetCopyFactoryUpgrades();
    const QuoteTypesData& types = data->GetCopyQuoteTypesData();
    // A saved level of 3 reads entry 2; a level of 0 gives -1, which the test below refuses.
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
    // Must run straight after InitState, since the ratio has to be the first number of the seeded
    // sequence. One ratio scales both values: with a ratio of 1.5 and a rarity factor of 2, a
    // delta of 10 adds 30 and a factory value of 100 adds 300. Call it only after fits has passed,
    // as it indexes the size list and dereferences valueRow unchecked.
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
        // Every part of the seed must equal what the purchase was drawn with; another index base
        // or player seed would give the factory different totals after loading.
        eng::Random::InitState(QuoteSeed::ForQuotes(p.uid, index, p.refreshCount, m_state.playerSeed));
        draw(*sv, m_UpgradeSV);
    }
    if (const CaramoraUpgradesSet* rop = FirstLine(catalogue, Modifier::RATE_OF_PRODUCTION, p.uid); rop) {
        if (!fits(rop))
            return eng::Log::Error(
                fmt::format("Saved purchase of {} level {} does not fit the tables", p.uid, p.upgradeLevel));
        // This seed leaves out the refresh count, unlike the one above, so a uid and level give
        // the same sequence however often the quotes were refreshed.
        eng::Random::InitState(QuoteSeed::ForLevel(p.uid, index, m_state.playerSeed));
        draw(*rop, m_UpgradeROP);
    }
}

}  // namespace Caramora
