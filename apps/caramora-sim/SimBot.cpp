#include "apps/caramora-sim/SimBot.h"

#include <limits>

#include "src/contracts/TakeContractAction.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/ProductionModel.h"
#include "src/persistence/ProfileManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/QuestActions.h"
#include "src/quests/QuestManager.h"
#include "src/upgrades/BuyQuoteAction.h"
#include "src/upgrades/HireTransportAction.h"
#include "src/upgrades/UpgradeQuoteController.h"

namespace Caramora::Sim {
namespace {

// A bot acts at most this often in one call; each action changes what the next one sees.
constexpr int kMaxActionsPerCall = 64;

double Money() {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    return wallet ? wallet->GetCurrentStandardCurrencyAmount() : 0;
}

// The money per second a sweet's contract would bring, at power 1.
double IncomeWithSweet(const SweetData& sweet) {
    ProductionInputs in = ProductionInputs::Gather();
    in.contractRop += sweet.RopIncrease();
    in.contractSv += sweet.SvIncrease();
    return ProductionModel::Earned(in, 1.0f, 1.0f, false);
}

}  // namespace

bool SimBot::Done() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return profile && profile->GetContractIndex() + 1 >= m_profile.stopAtContract;
}

void SimBot::Act() {
    if (m_profile.collectsQuestsAndJobs) CollectQuestsAndJobs();
    for (int i = 0; i < kMaxActionsPerCall; ++i) {
        Want saving;
        if (m_profile.takesContracts && TakeContract(saving)) continue;
        Want best = saving;
        if (best.kind == Want::Kind::None) {
            if (m_profile.buysQuotes) best = BestQuote();
            if (m_profile.hiresTransport) {
                const Want hire = BestHire();
                if (hire.kind != Want::Kind::None &&
                    (best.kind == Want::Kind::None || hire.payback < best.payback))
                    best = hire;
            }
        }
        m_wanted = best.kind == Want::Kind::None ? 0 : std::max(0.0, best.price - Money());
        if (best.kind == Want::Kind::None || best.kind == Want::Kind::Contract || !Buy(best)) return;
    }
}

// Takes the next contract when it can; when only the sweet's price is missing, says so in `saving`.
bool SimBot::TakeContract(Want& saving) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    if (!profile || !data || Done()) return false;
    const Contract* next = data->GetCopyContractByIndex(profile->GetContractIndex() + 1);
    if (!next || profile->GetFactoryNetworth() < next->GetFactoryValueRequirement()) return false;
    const SweetData* best = nullptr;
    for (const SweetData* sweet : next->CalculateAvailableSweetChoices())
        if (!best || IncomeWithSweet(*sweet) > IncomeWithSweet(*best)) best = sweet;
    if (!best) return false;
    const std::string uid = best->Uid();
    const double price = best->ScCost();
    const int factoryBefore = ProfileManager::CurrentContractFactoryIndex();
    if (!TakeContractAction(uid).Run()) {
        saving = {Want::Kind::Contract, uid, 0, price, 0};
        return false;
    }
    m_report(SimMilestone::Kind::Contract, uid, price);
    if (ProfileManager::CurrentContractFactoryIndex() != factoryBefore)
        m_report(SimMilestone::Kind::Factory, uid, 0);
    return true;
}

SimBot::Want SimBot::BestQuote() const {
    ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    Want best;
    if (!profile || !data) return best;
    const ProductionInputs in = ProductionInputs::Gather();
    UpgradeQuoteController quotes(profile->State());
    for (const CaramoraUpgradesSet& line : data->GetCopyFactoryUpgrades()) {
        const int owned = profile->GetLevelsOwnedOfFactoryUpgrade(line.GetUniqueIdentifier());
        if (owned >= line.GetOfferableLevels() ||
            profile->GetContractIndex() < line.GetTierForLevel(owned) - 1)
            continue;
        const GeneratedUpgrade& offer = quotes.OfferFor(line, owned);
        for (int q = 0; q < kQuotesPerSet; ++q) {
            const auto& quote = offer.m_GeneratedQuotes[static_cast<std::size_t>(q)];
            const double payback = ProductionModel::PaybackSeconds(in, quote.modifierType,
                                                                   quote.modifiedDeltaValue, quote.price);
            if (best.kind == Want::Kind::None || payback < best.payback)
                best = {Want::Kind::Quote, line.GetUniqueIdentifier(), q, quote.price, payback};
        }
    }
    return best;
}

// Transport only while the export limit holds production back.
SimBot::Want SimBot::BestHire() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    Want best;
    const ProductionInputs in = ProductionInputs::Gather();
    if (!profile || !data || ProductionModel::ExportExcess(in) <= 0) return best;
    for (const CaramoraUpgradesSet& kind : data->GetCopyTransportSlotUpgrades()) {
        const int onHire = profile->GetLevelsOwnedOfTransportSlotUpgrade(kind.GetUniqueIdentifier());
        if (onHire >= kind.GetOfferableLevels()) continue;
        // What the action refuses for want of money only is still worth saving for.
        const ActionCheck check = HireTransportAction(kind).Check();
        if (!check && check.reason.find("costs more") == std::string::npos) continue;
        const double price = kind.GetCost(onHire);
        const double payback = ProductionModel::PaybackSeconds(
            in, kind.GetModifierType(), kind.GetDeltaValueForSingularUpgrade(onHire), price);
        if (best.kind == Want::Kind::None || payback < best.payback)
            best = {Want::Kind::Hire, kind.GetUniqueIdentifier(), 0, price, payback};
    }
    return best;
}

bool SimBot::Buy(const Want& want) {
    const bool quote = want.kind == Want::Kind::Quote;
    const bool bought = quote ? BuyQuoteAction(want.uid, want.quote).Run().allowed
                              : HireTransportAction(want.uid).Run().allowed;
    if (bought)
        m_report(quote ? SimMilestone::Kind::Purchase : SimMilestone::Kind::Hire, want.uid, want.price);
    return bought;
}

void SimBot::CollectQuestsAndJobs() const {
    if (QuestManager* quests = GlobalController::QuestManager()) {
        std::vector<std::string> uids;
        for (const Quest& q : quests->GetQuests()) uids.push_back(q.m_uid);
        for (const std::string& uid : uids)
            if (CollectQuestAction action(quests, uid); !action.Check()) action.Apply();
    }
    MiniQuestManager* jobs = GlobalController::MiniQuestManager();
    if (!jobs) return;
    const int count = static_cast<int>(jobs->GetGeneratedJobs().size());
    for (int i = count - 1; i >= 0; --i)
        if (CollectJobAction action(jobs, i); !action.Check()) action.Apply();
    if (jobs->IsJobActive()) return;
    for (int i = 0; i < static_cast<int>(jobs->GetGeneratedJobs().size()); ++i)
        if (StartJobAction action(jobs, i); !action.Check()) {
            action.Apply();
            return;
        }
}

}  // namespace Caramora::Sim
