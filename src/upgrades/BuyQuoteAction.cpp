/*
 * Checks and carries out the purchase of one quote from a line's stored offer. Check tests the
 * managers, the level, the contract, the quote index and the balance, in that order, and returns
 * the price or a reason for refusal. Apply tests none of this again and dereferences what Check
 * found, so it may only run after a Check that allowed it. Both read the offer from the profile
 * through Offer at the time of the call.
 */
#include "src/upgrades/BuyQuoteAction.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora {
namespace {

using Modifier = CRDataTypes::eModifierTypes;

// A rarer quote counts towards every lower rarity's tally too (common ones count nowhere).
void CountInStats(Rarity rarity) {
    StatsManager* stats = GlobalController::StatsManager();
    // Without a stats manager the purchase still goes through, only uncounted.
    if (!stats) return;
    Stats& s = stats->Values();
    if (rarity == Rarity::RARE || rarity == Rarity::EPIC || rarity == Rarity::LEGENDARY)
        ++s.m_rareUpgradesCount;
    // One epic quote therefore adds 1 to the rare and 1 to the epic count; a legendary one adds 1
    // to all three.
    if (rarity == Rarity::EPIC || rarity == Rarity::LEGENDARY) ++s.m_epicUpgradesCount;
    if (rarity == Rarity::LEGENDARY) ++s.m_legendaryUpgradesCount;
}

void PlaySound(Rarity rarity) {
    SoundClips clip = SoundClips::UiUpgradeCommon;
    switch (rarity) {
        case Rarity::COMMON:
            clip = SoundClips::UiUpgradeCommon;
            break;
        case Rarity::RARE:
            clip = SoundClips::UiUpgradeRare;
            break;
        case Rarity::EPIC:
            clip = SoundClips::UiUpgradeEpic;
            break;
        case Rarity::LEGENDARY:
            clip = SoundClips::UiUpgradeLegendary;
            break;
        default:
            eng::Log::Error("Rarity is wrong in Upgrade Purchase");
            // An unknown rarity is logged and stays silent rather than playing the common sound.
            return;
    }
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(clip);
}

}  // namespace

// If there is no data manager m_line stays null, which Check turns into a refusal. The lookup uses
// m_uid because uid has already been moved from.
BuyQuoteAction::BuyQuoteAction(std::string uid, int quoteIndex)
    : m_line(nullptr), m_uid(std::move(uid)), m_quoteIndex(quoteIndex) {
    if (DataManager* data = GlobalController::DataManager())
        m_line = data->GetCopyFactoryUpgradeForUID(m_uid);
}

// Only the pointer is kept, so the line must outlive the action.
BuyQuoteAction::BuyQuoteAction(const CaramoraUpgradesSet& line, int quoteIndex)
    : m_line(&line), m_uid(line.GetUniqueIdentifier()), m_quoteIndex(quoteIndex) {}

// Null when there is no profile; Check also allows for the lookup finding no set.
const GeneratedUpgrade* BuyQuoteAction::Offer() const {
    ProfileManager* profile = GlobalController::ProfileManager();
    return profile ? UpgradeQuoteController(profile->State()).GetGeneratedQuoteByUID(m_uid) : nullptr;
}

ActionCheck BuyQuoteAction::Check() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    const CaramoraUpgradesSet* line = m_line;
    if (!profile || !wallet || !line) return ActionCheck::Refuse("no such upgrade line: " + m_uid);
    // The number owned doubles as the index of the next level: with 2 owned, index 2 is the third
    // level, which the refusal text gives as owned + 1.
    const int owned = profile->GetLevelsOwnedOfFactoryUpgrade(m_uid);
    // Past the last level there is no next level to buy: the catalogue has nothing at that index.
    if (owned >= line->GetOfferableLevels()) return ActionCheck::Refuse(m_uid + " is at its last level");
    // Contracts count from 0, tiers from 1.
    const int tier = line->GetTierForLevel(owned);
    if (profile->GetContractIndex() < tier - 1)
        return ActionCheck::Refuse(fmt::format("{} level {} needs contract {}", m_uid, owned + 1, tier));
    const GeneratedUpgrade* offer = Offer();
    // The index is tested before it is cast to an unsigned type, where a negative one would become
    // a huge position.
    if (!offer || m_quoteIndex < 0 || m_quoteIndex >= kQuotesPerSet)
        return ActionCheck::Refuse(fmt::format("no quote {} of {} to buy", m_quoteIndex, m_uid));
    const double price = offer->m_GeneratedQuotes[static_cast<std::size_t>(m_quoteIndex)].price;
    if (!(price < wallet->GetCurrentStandardCurrencyAmount()))
        return ActionCheck::Refuse(fmt::format("{} costs more than the wallet holds", m_uid));
    return ActionCheck::Allow(price);
}

void BuyQuoteAction::Apply() {
    ProfileManager& profile = *GlobalController::ProfileManager();
    const GeneratedUpgrade& offer = *Offer();
    // Copies: the set is removed below, and the listeners of the event make the next one.
    const auto quote = offer.m_GeneratedQuotes[static_cast<std::size_t>(m_quoteIndex)];
    // Built while the offer is still in the profile, and before the level rises, so it holds the
    // level and refresh count the quote was offered with.
    const QuoteSaveData record{
        offer.m_UpgradeUID,       offer.m_UpgradeLevel,       quote.quoteRarity,
        quote.quoteSize,          offer.m_RefreshCount,       m_line->GetModifierType(),
        quote.modifiedDeltaValue, quote.modifiedFactoryValue, true};
    GlobalController::CurrencyManager()->ModifyStandardCurrency(-quote.price);
    profile.IncrementEfficiencyQuoteScore(quote.efficiencyScore);
    profile.IncrementFactoryUpgradeLevel(m_uid);
    // Takes the used set out, so its other two quotes cannot be bought at the old level.
    UpgradeQuoteController(profile.State()).RemoveQuotesFromProfile(m_uid);
    CountInStats(quote.quoteRarity);
    profile.IncrementQuotePurchased(record);
    PlaySound(quote.quoteRarity);
    // Sent last, so listeners find the money, level and records already changed and the old set
    // gone.
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_BuildingUpgradeFinished,
                                                     std::string(m_uid));
}

}  // namespace Caramora
