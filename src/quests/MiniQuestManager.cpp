/*
 * Runs the job board: draws jobs by rarity, starts one at a time, pays rewards and re-rolls the
 * board when a countdown ends. The board is the list the profile returns, held by pointer, so
 * changes here are made in that list directly. Update does nothing until both the preloader and
 * the profile read are done; after that it re-rolls or counts down, then visits each job.
 * Starting, finishing, collecting and re-rolling all end with a refresh event, sent after the
 * board has changed so that listeners read the new state.
 */
#include "src/quests/MiniQuestManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/IInGameNotifier.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

// Asked again for each draw and each visit, so offered rewards follow current earnings.
double BaseMoneyPerSecond() {
    return GameCalculations::CalculateAbsoluteBaseMoney(1.0f);
}

const char* StatusName(MiniQuestInstance::Status status) {
    switch (status) {
        case MiniQuestInstance::Status::eActive:
            return "eActive";
        case MiniQuestInstance::Status::eCollectReady:
            return "eCollectReady";
        case MiniQuestInstance::Status::eAvailable:
            return "eAvailable";
        // Locked shares the final return, which also gives a name to a value outside the enum.
        case MiniQuestInstance::Status::eLocked:
            break;
    }
    return "eLocked";
}

}  // namespace

void MiniQuestManager::Awake() {
    // Every registration from here on has its counterpart in OnDestroy; add or remove them in
    // pairs.
    GlobalController::Register(*this);
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_PreloaderFinished,
                         EventCallback(this, &MiniQuestManager::PreloaderFinished));
    bus.RegisterListener(EventNames::m_LoadingProfileData,
                         EventCallback(this, &MiniQuestManager::LoadingProfileData));
    bus.RegisterListener(EventNames::m_GamePaused, EventCallback(this, &MiniQuestManager::GamePaused));
    bus.RegisterListener(EventNames::m_ContractUpgraded,
                         EventCallback(this, &MiniQuestManager::ContractUpgraded));
    bus.RegisterListener(EventNames::m_SavingProfileData,
                         EventCallback(this, &MiniQuestManager::SavingProfileData));
    // The provider captures this object, so OnDestroy has to remove it before the manager is gone.
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) { WriteState(state); });
}

void MiniQuestManager::OnDestroy() {
    auto& bus = EventManager::Instance();
    // Each callback is built from the same object and method as in Awake, so that it identifies
    // the listener to remove.
    bus.UnregisterListener(EventNames::m_PreloaderFinished,
                           EventCallback(this, &MiniQuestManager::PreloaderFinished));
    bus.UnregisterListener(EventNames::m_LoadingProfileData,
                           EventCallback(this, &MiniQuestManager::LoadingProfileData));
    bus.UnregisterListener(EventNames::m_GamePaused, EventCallback(this, &MiniQuestManager::GamePaused));
    bus.UnregisterListener(EventNames::m_ContractUpgraded,
                           EventCallback(this, &MiniQuestManager::ContractUpgraded));
    bus.UnregisterListener(EventNames::m_SavingProfileData,
                           EventCallback(this, &MiniQuestManager::SavingProfileData));
    StateReport::RemoveProvider(kStateReportName);
}

void MiniQuestManager::PreloaderFinished() {
    // The slot count and refresh time are read before the flag below lets Update run, because the
    // first re-roll uses both.
    RefreshMaxJobs();
    if (const DataManager* data = GlobalController::DataManager())
        m_refreshTime = static_cast<int>(data->GetGameVar("UID_JOBS_REFRESH_TIME"));
    m_preloaderInitilised = true;
    // Called directly, so the board is read here whether or not the loading event has already been
    // sent.
    LoadingProfileData();
}

// The profile has already taken the time away off the countdown. Whether a job runs is not saved:
// the board says so.
void MiniQuestManager::LoadingProfileData() {
    if (ProfileManager* profile = GlobalController::ProfileManager()) {
        // A pointer to the profile's list, not a copy. It has to be taken again after each load,
        // and without a profile the previous list stays in use.
        m_generatedJobs = &profile->GetGeneratedMiniQuests();
        m_timeUntilReRoll = profile->GetJobsTimeUntilReRoll();
    }
    m_activeQuest =
        std::any_of(m_generatedJobs->begin(), m_generatedJobs->end(),
                    [](const MiniQuestInstance& job) { return job.GetStatus() == Status::eActive; });
    m_saveRead = true;
}

// A pause stops the board before the profile saves, so the countdown is handed over whenever the
// board has been read once.
void MiniQuestManager::SavingProfileData() {
    if (!m_preloaderInitilised) return;
    if (ProfileManager* profile = GlobalController::ProfileManager())
        profile->SetJobsTimeUntilReRoll(static_cast<int>(m_timeUntilReRoll));
}

// A contract that opens new slots re-rolls the board on the next frame.
void MiniQuestManager::ContractUpgraded() {
    // Comes first because the re-roll on the next Update fills the board up to this count.
    RefreshMaxJobs();
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    const Contract* contract =
        profile && data ? data->GetCopyContractByIndex(profile->GetContractIndex()) : nullptr;
    // A zero countdown sends Update into its re-roll branch. A contract that opens no slots leaves
    // the time as it was.
    if (contract && contract->GetJobsUnlocked() > 0) m_timeUntilReRoll = 0;
}

void MiniQuestManager::RefreshMaxJobs() {
    DataManager* data = GlobalController::DataManager();
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!data || !profile) return;
    const Contract* contract = data->GetCopyContractByIndex(profile->GetContractIndex());
    // A base of 2 and a contract total of 3 give five slots; without a contract just the base
    // counts. If data or profile is missing, the earlier count stays.
    m_maxJobs =
        static_cast<int>(data->GetGameVar("UID_JOB_BASE_AMOUNT")) + (contract ? contract->GetJobsTotal() : 0);
}

void MiniQuestManager::Update() {
    if (!m_saveRead || !m_preloaderInitilised) return;
    if (HasWithdrawnJob()) {
        // Cleared first because GenerateMiniQuests keeps running and finished slots, and a
        // withdrawn job could be in one of them.
        m_generatedJobs->clear();
        ReRoll();
    } else if (m_timeUntilReRoll <= 0) {
        ReRoll();
    } else {
        m_timeUntilReRoll -= eng::Runtime::Get().DeltaTime();
    }
    VisitJobs();
}

bool MiniQuestManager::HasWithdrawnJob() const {
    // One job with an empty icon path or the removed marker is enough to replace the whole board.
    return std::any_of(m_generatedJobs->begin(), m_generatedJobs->end(), [](const MiniQuestInstance& job) {
        return job.GetIconPath().empty() || job.GetIconPath() == MiniQuestInstance::kRemovedIcon;
    });
}

// An offered job's reward follows the factory's earnings; a started one keeps its own.
void MiniQuestManager::VisitJobs() {
    const double base = BaseMoneyPerSecond();
    for (std::size_t i = 0; i < m_generatedJobs->size(); ++i) {
        MiniQuestInstance& job = (*m_generatedJobs)[i];
        // Jobs ready to collect match neither branch, so their reward stays as it was until they
        // are collected.
        if (job.GetStatus() == Status::eAvailable || job.GetStatus() == Status::eLocked)
            job.CalculateSoftCurrencyReward(base);
        else if (job.GetStatus() == Status::eActive && job.IsComplete())
            JobFinished(static_cast<int>(i));
    }
}

void MiniQuestManager::ReRoll() {
    GenerateMiniQuests();
    // The countdown restarts even if some slots could not be filled, so those wait for the next
    // re-roll.
    m_timeUntilReRoll = m_refreshTime;
    SendRefresh();
}

Rarity MiniQuestManager::DrawRarity(const LootTable& cumulative, float x) {
    // Takes the first row whose running sum reaches x. With sums 0.6, 0.9 and 1.0, a draw of 0.7
    // passes the first row and stops at the second, while exactly 0.6 stays in the first.
    for (std::size_t r = 0; r < cumulative.size(); ++r)
        if (x <= cumulative[r]) return static_cast<Rarity>(r);
    // Reached when x lies above the last sum, for example 0.95 where the chances add up to 0.9.
    eng::Log::Error("Disaster, loot table is incorrectly setup!");
    return Rarity::COMMON;
}

MiniQuestManager::LootTable MiniQuestManager::BuildLootTable() {
    LootTable cumulative{};
    float sum = 0;
    for (std::size_t r = 0; r < cumulative.size(); ++r) {
        // Chances of 0.6, 0.3 and 0.1 become 0.6, 0.9 and 1.0. A rarity without an entry repeats
        // the sum before it, so DrawRarity stops at the earlier row instead.
        if (const MiniQuest::BalanceData* entry = MiniQuest::GetBalanceEntry(static_cast<Rarity>(r)))
            sum += entry->m_spawnChance;
        cumulative[r] = sum;
    }
    return cumulative;
}

// A rarity with no job to offer leaves the slot as it was.
std::optional<MiniQuestInstance> MiniQuestManager::Draw(const std::vector<MiniQuest>& candidates,
                                                        bool locked) const {
    // Rarity is drawn before the job, so adding jobs to a rarity changes how its share is divided,
    // not how often it comes up.
    const Rarity rarity = DrawRarity(BuildLootTable(), eng::Random::Value());
    // These point into candidates, which must stay unchanged until the chosen job has been copied
    // into the instance.
    std::vector<const MiniQuest*> ofRarity;
    for (const MiniQuest& job : candidates)
        if (job.GetRarity() == rarity) ofRarity.push_back(&job);
    if (ofRarity.empty()) {
        eng::Log::Error("No job of rarity " + Orlu::EnumName(rarity) + " to draw");
        return std::nullopt;
    }
    // The result is used as an index, so the upper bound has to be exclusive. The check above has
    // already ruled out an empty range.
    const int pick = eng::Random::Range(0, static_cast<int>(ofRarity.size()));
    MiniQuestInstance job(*ofRarity[static_cast<std::size_t>(pick)], BaseMoneyPerSecond());
    if (locked) job.SetStatus(Status::eLocked);
    return job;
}

void MiniQuestManager::GenerateMiniQuests() {
    std::vector<MiniQuest> candidates;
    if (DataManager* data = GlobalController::DataManager())
        for (const MiniQuest& job : data->GetCopyBaseMiniQuestData())
            if (job.GetIconPath() != MiniQuestInstance::kRemovedIcon) candidates.push_back(job);
    std::vector<MiniQuestInstance>& board = *m_generatedJobs;
    // While a job runs, new draws arrive locked, matching what QuestActivated did to the others.
    // The running slot is kept below, so the answer holds for the whole loop.
    const bool running = std::any_of(board.begin(), board.end(), [](const MiniQuestInstance& job) {
        return job.GetStatus() == Status::eActive;
    });
    // With four slots and a board of running, available and ready, slots 0 and 2 are kept, 1 is
    // redrawn and 3 is appended. The floor of 0 stops a negative count from becoming a huge
    // unsigned one.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(std::max(m_maxJobs, 0)); ++slot) {
        const bool kept = slot < board.size() && (board[slot].GetStatus() == Status::eActive ||
                                                  board[slot].GetStatus() == Status::eCollectReady);
        if (kept) continue;
        std::optional<MiniQuestInstance> fresh = Draw(candidates, running);
        if (!fresh) continue;
        // Slot and position can drift apart: if the draw for a new slot 3 fails, the job for slot
        // 4 is appended at position 3.
        if (slot < board.size())
            board[slot] = std::move(*fresh);
        else
            board.push_back(std::move(*fresh));
    }
    // A board longer than the slot count is reported but not trimmed.
    if (static_cast<int>(board.size()) > m_maxJobs) eng::Log::Error("Too many quests!");
}

bool MiniQuestManager::ValidIndex(int index) const {
    // The sign is tested before the cast, which would turn -1 into a very large index.
    return index >= 0 && static_cast<std::size_t>(index) < m_generatedJobs->size();
}

std::optional<std::string> MiniQuestManager::CheckStart(int index) const {
    // The index is checked first because the next test reads that slot. An empty result means the
    // job may start; otherwise the text gives the reason, and nothing is changed either way.
    if (!ValidIndex(index)) return fmt::format("there is no job {} on the board", index);
    if ((*m_generatedJobs)[static_cast<std::size_t>(index)].GetStatus() != Status::eAvailable)
        return "the job is not available";
    if (m_activeQuest) return "another job is running";
    return std::nullopt;
}

std::optional<std::string> MiniQuestManager::CheckCollect(int index) const {
    if (!ValidIndex(index)) return fmt::format("there is no job {} on the board", index);
    if ((*m_generatedJobs)[static_cast<std::size_t>(index)].GetStatus() != Status::eCollectReady)
        return "the job is not finished";
    return std::nullopt;
}

void MiniQuestManager::QuestActivated(int index) {
    // Just the index is tested here; whether the job is available is the business of CheckStart.
    if (!ValidIndex(index))
        return eng::Log::Error(fmt::format("QuestActivated: no job {} on the board", index));
    std::vector<MiniQuestInstance>& board = *m_generatedJobs;
    if (m_activeQuest) {
        eng::Log::Error("QuestActivated called multiple times - intiating lock!");
        board[static_cast<std::size_t>(index)].SetStatus(Status::eLocked);
    } else {
        m_activeQuest = true;
    }
    // Starting job 1 on a board of available, available and ready gives locked, active and ready.
    // Finished jobs keep their status so their rewards can still be collected.
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i].GetStatus() != Status::eCollectReady)
            board[i].SetStatus(static_cast<int>(i) == index ? Status::eActive : Status::eLocked);
    if (StatsManager* stats = GlobalController::StatsManager())
        stats->IncrementLifeTimeNumberOfTasksStarted();
    SendRefresh();
}

void MiniQuestManager::JobFinished(int index) {
    const MenuManager* menus = GlobalController::MenuManager();
    // No notification appears while the quests menu is already open. A missing menu manager counts
    // as the menu being closed.
    if (m_notifier && !(menus && menus->IsFullScreenMenuGroupShowing(eQuestsMenu)))
        m_notifier->ShowNotification(CRDataTypes::eIngameNotificationTypes::eCheckinComplete, [] {
            FullScreenMenuContainer::Show(FullScreenMenuArgs(eQuestsMenu, 1));
        });
    // Lets CheckStart accept another job.
    m_activeQuest = false;
    std::vector<MiniQuestInstance>& board = *m_generatedJobs;
    // Undoes the locking from QuestActivated: locked, active and ready with job 1 finished become
    // available, ready and ready.
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i].GetStatus() != Status::eCollectReady)
            board[i].SetStatus(static_cast<int>(i) == index ? Status::eCollectReady : Status::eAvailable);
    SendRefresh();
}

void MiniQuestManager::QuestCollected(int index) {
    if (!ValidIndex(index)) return eng::Log::Error("Quest Collected Did Not Find Quest!");
    std::vector<MiniQuestInstance>& board = *m_generatedJobs;
    // A reference into the board, so both rewards have to be read before the erase below.
    const MiniQuestInstance& job = board[static_cast<std::size_t>(index)];
    if (CurrencyManager* wallet = GlobalController::CurrencyManager())
        wallet->ModifyStandardCurrency(job.GetSoftCurrencyReward());
    if (job.GetHardCurrencyReward() > 0)
        eng::Log::Error("Hard currency rewards not supported in jobs at the moment");
    // Later jobs move down one index: after job 1 is collected, job 2 becomes job 1. Indexes held
    // elsewhere are out of date until the refresh, and the board stays one job shorter until a
    // re-roll refills it.
    board.erase(board.begin() + index);
    if (StatsManager* stats = GlobalController::StatsManager())
        stats->IncrementLifeTimeNumberOfTasksCollected();
    SendRefresh();
}

double MiniQuestManager::GetClosestTaskToFinishInSeconds() const {
    // Negative means no job is running. It also lets the first running job in, after which a
    // shorter time replaces it: 90 and then 40 seconds give 40.
    double closest = -1;
    for (const MiniQuestInstance& job : *m_generatedJobs)
        if (job.GetStatus() == Status::eActive && (closest < 0 || job.GetTimeRemaining() < closest))
            closest = job.GetTimeRemaining();
    return closest;
}

void MiniQuestManager::SendRefresh() const {
    EventManager::Instance().SendEvent(EventNames::m_RefreshJobUI);
}

void MiniQuestManager::WriteState(nlohmann::json& state) const {
    nlohmann::json board = nlohmann::json::array();
    for (const MiniQuestInstance& job : *m_generatedJobs) {
        nlohmann::json entry{{"uid", job.GetBaseQuest().GetUid()},
                             {"rarity", Orlu::EnumName(job.GetRarity())},
                             {"status", StatusName(job.GetStatus())},
                             {"completeTime", job.GetCompleteTime()}};
        // The end time is the start plus the job's length, so a 90-second job started at 10:00:00
        // ends at 10:01:30. Jobs not yet started get no such entry.
        if (job.GetStatus() == Status::eActive || job.GetStatus() == Status::eCollectReady)
            entry["endTime"] = job.GetStartTimeStamp().AddSeconds(job.GetCompleteTime()).ToIsoString();
        board.push_back(std::move(entry));
    }
    state["jobs"] = {
        {"maxJobs", m_maxJobs}, {"secondsUntilReRoll", GetSecondsUntilRefresh()}, {"board", board}};
}

}  // namespace Caramora
