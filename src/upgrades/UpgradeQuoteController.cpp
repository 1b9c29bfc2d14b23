#include "src/upgrades/UpgradeQuoteController.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/ListExtension.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/QuoteSeed.h"

namespace Caramora {
namespace {

using GeneratedQuote = UpgradeQuoteController::GeneratedUpgrade::GeneratedQuote;

// The value rows the tutorial's first quotes use, by position in the value table.
struct TutorialRows {
    const char* uid;
    // The highest position used is 3, which is why GenerateQuotes wants more than three value rows
    // before using these.
    std::array<std::size_t, UpgradeQuoteController::kQuotesPerSet> rows;
};
constexpr std::array<TutorialRows, 2> kTutorialRows{
    {{"UID_DISPENSER", {2, 1, 3}}, {"UID_CONVEYER", {0, 2, 1}}}};

// Null means the uid has no tutorial quotes; WantsTutorialQuotes uses that as its test.
const TutorialRows* TutorialRowsFor(const std::string& uid) {
    for (const TutorialRows& t : kTutorialRows)
        if (uid == t.uid) return &t;
    return nullptr;
}

// Draws the size, then the ratio, and applies the value row.
GeneratedQuote MakeQuote(const UpgradeQuoteController::LevelValues& level, const QuoteTypesData& types,
                         const QuoteTypesData::QuoteTypesValue* value, bool drawValue) {
    GeneratedQuote quote;
    const int size = eng::Random::Range(0, UpgradeQuoteController::kDrawnSizes);
    // This roll falls between the size and ratio draws. Tutorial quotes skip it, so the same seed
    // gives them different ratios from ordinary ones.
    if (drawValue) value = UpgradeQuoteController::GetRandomQuoteValue(types);
    const auto& sizeRow = types.m_quoteTypesSizeList[static_cast<std::size_t>(size)];
    const double ratio = eng::Random::Range(sizeRow.m_ratioMin, sizeRow.m_ratioMax);
    // Chances that miss the roll still give a priced quote: a free one would hand out levels.
    if (!value && !types.m_quoteTypesValuesList.empty()) value = &types.m_quoteTypesValuesList.back();
    // Reached only with an empty value table, which GenerateQuotes refuses beforehand; a direct
    // caller gets a default quote.
    if (!value) return quote;
    // One ratio scales gain, factory value and price together, while the row's two modifiers set
    // how good the deal is. With ratio 0.5, gain 10, cost 100, m_deltaMod 1.2 and m_costMod 0.8,
    // the quote gives 6 for 40.
    quote.modifiedDeltaValue = ratio * level.baseGain * value->m_deltaMod;
    quote.modifiedFactoryValue = ratio * level.baseFactoryValue * value->m_deltaMod;
    quote.price = ratio * level.baseCost * value->m_costMod;
    quote.efficiencyScore = value->m_QuoteScore;
    quote.quoteRarity = value->m_rarity;
    quote.quoteSize = size;
    quote.modifierType = level.modifierType;
    return quote;
}

}  // namespace

UpgradeQuoteController::UpgradeQuoteController(PlayerState& state, std::function<bool()> tutorialRunning)
    : m_state(&state), m_tutorialRunning(std::move(tutorialRunning)) {}

// Returns the running timer while it is above zero. Otherwise it redraws the existing sets,
// announces that, restarts the timer and returns the new time.
float UpgradeQuoteController::SecondsUntilRefresh(ProfileManager& profile) {
    if (profile.GetCurrentQuoteRefreshTimer() > 0) return profile.GetCurrentQuoteRefreshTimer();
    // Needs no tutorial callback, since RefreshQuotes asks for ordinary quotes.
    UpgradeQuoteController quotes(profile.State());
    for (const CaramoraUpgradesSet& set : GlobalController::DataManager()->GetCopyFactoryUpgrades())
        quotes.RefreshQuotes(set);
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_UpgradeQuotesRefreshed);
    profile.RestartQuoteRefreshTimer();
    return profile.GetCurrentQuoteRefreshTimer();
}

bool UpgradeQuoteController::DoesGeneratedQuoteExist(const std::string& uid) const {
    return std::any_of(m_state->generatedQuotes.begin(), m_state->generatedQuotes.end(),
                       [&](const GeneratedUpgrade& g) { return g.m_UpgradeUID == uid; });
}

// The pointer leads into the player's vector of sets, so adding or removing a set can invalidate
// it.
UpgradeQuoteController::GeneratedUpgrade* UpgradeQuoteController::GetGeneratedQuoteByUID(
    const std::string& uid) {
    for (GeneratedUpgrade& g : m_state->generatedQuotes)
        if (g.m_UpgradeUID == uid) return &g;
    return nullptr;
}

// Appends without looking for an existing set, and lookups return the first match, so go through
// OfferFor unless the uid is known to have none. The level is stored counting from 1: index 0
// becomes level 1.
UpgradeQuoteController::GeneratedUpgrade& UpgradeQuoteController::GenerateQuotesForUID(
    const CaramoraUpgradesSet& upgradeSet, int upgradeIndex) {
    GeneratedUpgrade set;
    set.m_UpgradeUID = upgradeSet.GetUniqueIdentifier();
    set.m_UpgradeLevel = upgradeIndex + 1;
    set.m_RefreshCount = 0;
    GenerateQuotes(upgradeSet, upgradeIndex, set, WantsTutorialQuotes(set.m_UpgradeUID, upgradeIndex));
    return m_state->generatedQuotes.emplace_back(std::move(set));
}

// An existing set is returned whatever level it was drawn for; `upgradeIndex` matters only for a
// new one. Quotes for the next level therefore need the old set removed first.
UpgradeQuoteController::GeneratedUpgrade& UpgradeQuoteController::OfferFor(
    const CaramoraUpgradesSet& upgradeSet, int upgradeIndex) {
    GeneratedUpgrade* set = GetGeneratedQuoteByUID(upgradeSet.GetUniqueIdentifier());
    return set ? *set : GenerateQuotesForUID(upgradeSet, upgradeIndex);
}

bool UpgradeQuoteController::WantsTutorialQuotes(const std::string& uid, int upgradeIndex) const {
    return m_tutorialRunning && m_tutorialRunning() && upgradeIndex == 0 && TutorialRowsFor(uid);
}

UpgradeQuoteController::GeneratedUpgrade* UpgradeQuoteController::RefreshQuotes(
    const CaramoraUpgradesSet& upgradeSet) {
    GeneratedUpgrade* set = GetGeneratedQuoteByUID(upgradeSet.GetUniqueIdentifier());
    if (!set) return nullptr;
    // Must come before the drawing: the count is part of the seed, and an unchanged one would
    // produce the same quotes again.
    ++set->m_RefreshCount;
    GenerateQuotes(upgradeSet, set->m_UpgradeLevel - 1, *set, false);
    return set;
}

void UpgradeQuoteController::SetUpgradeSeedState(const std::string& uid, int upgradeIndex, int refreshCount,
                                                 std::int32_t playerSeed) {
    eng::Random::InitState(QuoteSeed::ForQuotes(uid, upgradeIndex, refreshCount, playerSeed));
}

void UpgradeQuoteController::GenerateQuotes(const CaramoraUpgradesSet& upgradeSet, int upgradeIndex,
                                            GeneratedUpgrade& generatedUpgrade,
                                            bool generateFakeFTUEQuotes) const {
    const QuoteTypesData* types = QuoteTypes();
    const std::string& uid = upgradeSet.GetUniqueIdentifier();
    // Broken tables must not stop the menu: the set stays as it is and the designers hear of it.
    if (!types || types->m_quoteTypesSizeList.size() < kDrawnSizes || types->m_quoteTypesValuesList.empty() ||
        upgradeIndex < 0 || upgradeIndex >= static_cast<int>(upgradeSet.GetSingularUpgradesList().size())) {
        eng::Log::Error(fmt::format("Cannot make quotes for {} at index {}", uid, upgradeIndex));
        return;
    }
    const LevelValues level{upgradeSet.GetDeltaValueForSingularUpgrade(upgradeIndex),
                            upgradeSet.GetFactoryValueForSingularUpgrade(upgradeIndex),
                            upgradeSet.GetCost(upgradeIndex), upgradeSet.GetModifierType()};
    SetUpgradeSeedState(uid, upgradeIndex, generatedUpgrade.m_RefreshCount, m_state->playerSeed);
    const TutorialRows* tutorial = generateFakeFTUEQuotes ? TutorialRowsFor(uid) : nullptr;
    if (tutorial && types->m_quoteTypesValuesList.size() <= 3) {
        eng::Log::Error("The quote value table has too few rows for the tutorial quotes");
        tutorial = nullptr;
    }
    std::vector<GeneratedQuote> made;
    for (int i = 0; i < kQuotesPerSet; ++i)
        made.push_back(tutorial
                           ? GenerateFTUEQuote(
                                 level, *types,
                                 types->m_quoteTypesValuesList[tutorial->rows[static_cast<std::size_t>(i)]])
                           : GenerateQuote(level, *types));
    // The tutorial's two purchases must both fit in a new player's wallet: it waits for them, and
    // taps, the quick way to earn, come only in the next lesson.
    if (tutorial)
        for (GeneratedQuote& quote : made) quote.price *= TutorialCostMod();
    // The order on show follows the game's clock, so a simulated run with its clock from zero shows
    // the same order every time while a real one varies.
    const auto shown = Orlu::Utilities::ListExtension::Randomize(
        made, static_cast<std::uint32_t>(eng::Runtime::Get().GetClock().TickCountMs()));
    std::copy(shown.begin(), shown.end(), generatedUpgrade.m_GeneratedQuotes.begin());
}

GeneratedQuote UpgradeQuoteController::GenerateQuote(const LevelValues& level, const QuoteTypesData& types) {
    return MakeQuote(level, types, nullptr, true);
}

GeneratedQuote UpgradeQuoteController::GenerateFTUEQuote(const LevelValues& level,
                                                         const QuoteTypesData& types,
                                                         const QuoteTypesData::QuoteTypesValue& typeValue) {
    return MakeQuote(level, types, &typeValue, false);
}

// Walks the rows with a running sum and takes the first whose sum exceeds the roll. With chances
// 60, 30 and 10, a roll of 59 takes the first row, while 60 and 75 take the second. If the chances
// total 80, a roll of 85 finds none, and MakeQuote then uses the last row.
const QuoteTypesData::QuoteTypesValue* UpgradeQuoteController::GetRandomQuoteValue(
    const QuoteTypesData& quoteData) {
    const int roll = eng::Random::Range(1, 100);
    float sum = 0;
    for (const auto& row : quoteData.m_quoteTypesValuesList) {
        sum += row.m_SpawnChance;
        if (sum > static_cast<float>(roll)) return &row;
    }
    eng::Log::Error(fmt::format("The quote value table's chances do not cover the roll {}", roll));
    return nullptr;
}

// After this, OfferFor draws a new set with its refresh count back at 0.
void UpgradeQuoteController::RemoveQuotesFromProfile(const std::string& uid) {
    std::erase_if(m_state->generatedQuotes, [&](const GeneratedUpgrade& g) { return g.m_UpgradeUID == uid; });
}

double UpgradeQuoteController::TutorialCostMod() {
    const DataManager* data = GlobalController::DataManager();
    return data ? data->GetGameVar("UID_FTUE_QUOTE_COST_MOD") : 1.0;
}

// Null without a data manager, which GenerateQuotes treats like a broken table.
const QuoteTypesData* UpgradeQuoteController::QuoteTypes() {
    DataManager* data = GlobalController::DataManager();
    return data ? &data->GetCopyQuoteTypesData() : nullptr;
}

}  // namespace Caramora
