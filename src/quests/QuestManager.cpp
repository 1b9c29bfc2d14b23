#include "src/quests/QuestManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/contracts/ContractPopup.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/IInGameNotifier.h"
#include "src/interaction/CameraManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/quests/PremiumCurrencyGrant.h"
#include "src/quests/QuestEvaluators.h"
#include "src/staff/StaffManager.h"
#include "src/ui/FullScreenMenuContainer.h"
#include "src/ui/MenuManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
using Type = Quest::Condition::Type;

// The two statuses before achievement. The money base may change only while this holds.
bool UnderWay(QuestStatus status) {
    return status == QuestStatus::NotMetPreRequirements || status == QuestStatus::MetPreRequirements;
}

bool QuestsGroupShowing() {
    const MenuManager* menus = GlobalController::MenuManager();
    return menus && menus->IsFullScreenMenuGroupShowing(eQuestsMenu);
}

void OpenGroup(int group, int page) {
    FullScreenMenuContainer::Show(FullScreenMenuArgs(group, page));
}

}  // namespace

void QuestManager::Awake() {
    GlobalController::Register(*this);
}

void QuestManager::Start() {
    TakeManagers();
    AdoptSavedMaps();
    // The chain works on its own copy, so erasing collected quests leaves the data manager's list
    // whole.
    if (DataManager* data = m_dataManager.Get()) m_questData = data->GetCopyOfQuestData();
    BuildEvaluators();
    PrepareQuests();
    EventManager::Instance().RegisterListener(EventNames::m_PreloaderFinished,
                                              EventCallback(this, &QuestManager::PreloaderFinished));
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) { WriteState(state); });
}

void QuestManager::OnDestroy() {
    EventManager::Instance().UnregisterListener(EventNames::m_PreloaderFinished,
                                                EventCallback(this, &QuestManager::PreloaderFinished));
    // The provider captures this, so it must be removed before the manager goes.
    StateReport::RemoveProvider(kStateReportName);
}

void QuestManager::TakeManagers() {
    m_currencyManager = GlobalController::CurrencyManager();
    m_profileManager = GlobalController::ProfileManager();
    m_statsManager = GlobalController::StatsManager();
    m_dataManager = GlobalController::DataManager();
    m_staffManager = GlobalController::StaffManager();
    m_premium = gameObject().GetComponent<PremiumCurrencyGrant>();
}

// Without a profile (a bare test scene) the chain keeps maps of its own.
void QuestManager::AdoptSavedMaps() {
    if (ProfileManager* profile = m_profileManager.Get()) {
        // These point straight into the profile, so a changed status or base is in the profile's
        // maps at once, with no copying back. They hold only as long as the profile keeps those
        // maps in place.
        m_questStatusList = &profile->GetQuestStatusArray();
        m_questScBaseList = &profile->GetQuestSoftCurrencyList();
    }
}

void QuestManager::BuildEvaluators() {
    m_questTypes = QuestEvaluators::Build();
    for (auto& [type, evaluator] : m_questTypes)
        evaluator->SetupManagers(m_statsManager.Get(), m_dataManager.Get(), m_profileManager.Get(),
                                 m_currencyManager.Get(), m_staffManager.Get());
}

// A quest first seen starts waiting; the money base follows the factory until the quest is
// achieved and stays frozen from then on; collected quests leave the chain.
void QuestManager::PrepareQuests() {
    const double base = CalculateSoftCurrencyBase();
    for (Quest& q : m_questData) {
        const QuestStatus status =
            m_questStatusList->try_emplace(q.m_uid, QuestStatus::NotMetPreRequirements).first->second;
        const auto [stored, added] = m_questScBaseList->try_emplace(q.m_uid, base);
        if (!added && UnderWay(status)) stored->second = base;
        q.m_softCurrencyBase = stored->second;
    }
    // The backend pays each premium reward once, so asking again for those of collected quests is
    // harmless and brings any whose answer was lost (the game closed first).
    for (const Quest& q : m_questData)
        if (GetStatus(q) == QuestStatus::Collected && q.GetHardCurrencyReward() > 0)
            if (PremiumCurrencyGrant* premium = m_premium.Get()) premium->GrantQuestReward(q.m_uid);
    std::erase_if(m_questData, [this](const Quest& q) { return GetStatus(q) == QuestStatus::Collected; });
}

void QuestManager::UseQuests(std::vector<Quest> quests) {
    m_questData = std::move(quests);
    // The old position belonged to the replaced list.
    m_currentUpdatePosition = 0;
    PrepareQuests();
}

void QuestManager::PreloaderFinished() {
    // A repeated event must not leave two timers running. The first pass then runs at once, and
    // the timer follows one interval later.
    CancelInvoke(kUpdateTimer);
    UpdateQuests();
    InvokeRepeating(
        kUpdateTimer, [this] { UpdateQuests(); }, kUpdateInterval, kUpdateInterval);
}

void QuestManager::UpdateQuests() {
    // Worked out once, so the quests examined in this pass share the same base.
    const double base = CalculateSoftCurrencyBase();
    const int entry = m_currentUpdatePosition;
    // Kept signed so that count - 1 is -1 for an empty chain, not a huge unsigned number.
    const int count = static_cast<int>(m_questData.size());
    int start = entry;
    // Collecting erases quests between passes, so the position may by now lie beyond the end.
    if (entry > count - 1) {
        m_currentUpdatePosition = 0;
        start = 0;
    }
    const int end = std::min(entry + kQuestsPerPass, count);
    bool anyAchieved = false;
    for (int i = start; i < end; ++i) {
        // Examine() stands left of the ||, so it still runs after an earlier quest was achieved;
        // swapped round, the rest would be skipped.
        anyAchieved = Examine(m_questData[static_cast<std::size_t>(i)], base) || anyAchieved;
        ++m_currentUpdatePosition;
    }
    // One event covers the pass, however many quests were achieved in it.
    if (anyAchieved) EventManager::Instance().SendEvent(EventNames::m_RefreshQuestUI);
}

// Returns true only when this call achieves the quest. One call can take it both steps, from
// waiting to under way to achieved.
bool QuestManager::Examine(Quest& q, double base) {
    QuestStatus& status = (*m_questStatusList)[q.m_uid];
    // This early return is what freezes the base: an achieved quest never reaches the two writes
    // below.
    if (!UnderWay(status)) return false;
    (*m_questScBaseList)[q.m_uid] = base;
    q.m_softCurrencyBase = base;
    // The prerequisites are tested again on every visit. If they stop holding, the quest keeps its
    // under way status but cannot be achieved until they hold again.
    if (!CheckPreRequisites(q)) return false;
    if (status == QuestStatus::NotMetPreRequirements) {
        status = QuestStatus::MetPreRequirements;
        // Sent inside the status change, so later passes do not report the start again.
        eng::Runtime::Get().GetAnalytics().ProgressionEvent("start", "quest", q.m_uid);
    }
    if (!CheckSuccessConditionsMet(q)) return false;
    Achieve(q);
    return true;
}

void QuestManager::Achieve(Quest& q) {
    eng::Runtime::Get().GetAnalytics().ProgressionEvent("complete", "quest", q.m_uid);
    (*m_questStatusList)[q.m_uid] = QuestStatus::Achieved;
    // No notification when the player already has the quests menu open; otherwise pressing it
    // leads there.
    if (m_notifier && !QuestsGroupShowing())
        m_notifier->ShowNotification(CRDataTypes::eIngameNotificationTypes::eQuestComplete,
                                     [] { OpenGroup(eQuestsMenu, 0); });
}

const char* QuestManager::StatusName(QuestStatus status) {
    switch (status) {
        case QuestStatus::Collected:
            return "Collected";
        case QuestStatus::Achieved:
            return "Achieved";
        case QuestStatus::MetPreRequirements:
            return "MetPreRequirements";
        case QuestStatus::NotMetPreRequirements:
            break;
    }
    return "NotMetPreRequirements";
}

QuestStatus QuestManager::GetStatus(const Quest& q) const {
    const auto it = m_questStatusList->find(q.m_uid);
    // An unknown uid reads as waiting, and the lookup adds no entry to the map.
    return it == m_questStatusList->end() ? QuestStatus::NotMetPreRequirements : it->second;
}

const BaseQuestType* QuestManager::Evaluator(Type type) const {
    const auto it = m_questTypes.find(type);
    return it == m_questTypes.end() ? nullptr : it->second.get();
}

// A kind nothing evaluates is never met; the quest is named once and the chain runs on.
bool QuestManager::ConditionMet(const Quest* q, const Quest::Condition& condition) const {
    if (const BaseQuestType* evaluator = Evaluator(condition.m_Type))
        return evaluator->SuccessConditionsMet(condition);
    const std::string uid = q ? q->m_uid : std::string("(no quest)");
    // Remembered by uid, so a quest with two unknown kinds logs only the first, and conditions
    // checked without a quest share a single report.
    if (std::find(m_reportedUnknown.begin(), m_reportedUnknown.end(), uid) == m_reportedUnknown.end()) {
        m_reportedUnknown.push_back(uid);
        eng::Log::Error(
            fmt::format("Quest {} has a condition of type {} that nothing evaluates; it is never met", uid,
                        Orlu::EnumName(condition.m_Type)));
    }
    return false;
}

bool QuestManager::CheckConditions(const std::vector<Quest::Condition>& conditions) const {
    return CheckConditionsOf(nullptr, conditions);
}

// Every condition is evaluated, even after one fails.
bool QuestManager::CheckConditionsOf(const Quest* q, const std::vector<Quest::Condition>& conditions) const {
    // An empty list of conditions counts as met.
    bool all = true;
    for (const Quest::Condition& condition : conditions) all = ConditionMet(q, condition) && all;
    return all;
}

const Quest* QuestManager::GetTopQuestWhichHasntBeenCompleted() const {
    // The first match in chain order wins. Achieved quests are passed over, and the null result is
    // what GenerateQuestString() turns into the title for no quests left.
    for (const Quest& q : m_questData)
        if (GetStatus(q) == QuestStatus::MetPreRequirements) return &q;
    return nullptr;
}

int QuestManager::QuestsReadyToCollectCount() const {
    return static_cast<int>(
        std::count_if(m_questStatusList->begin(), m_questStatusList->end(),
                      [](const auto& entry) { return entry.second == QuestStatus::Achieved; }));
}

std::optional<std::string> QuestManager::CheckCollect(const std::string& uid) const {
    const auto it = std::find_if(m_questData.begin(), m_questData.end(),
                                 [&uid](const Quest& q) { return q.m_uid == uid; });
    // A collected quest has left the chain, so a second attempt to collect it is refused here.
    if (it == m_questData.end()) return fmt::format("quest {} is not in the chain", uid);
    if (GetStatus(*it) != QuestStatus::Achieved) return fmt::format("quest {} is not achieved", uid);
    return std::nullopt;
}

// Sends no refresh event itself, which lets the callers send one for a single quest or for a whole
// batch.
bool QuestManager::Collect(const std::string& uid) {
    if (const std::optional<std::string> refused = CheckCollect(uid)) {
        eng::Log::Warning("Cannot collect: " + *refused);
        return false;
    }
    const auto it = std::find_if(m_questData.begin(), m_questData.end(),
                                 [&uid](const Quest& q) { return q.m_uid == uid; });
    // The rewards are read from the quest in the chain, so paying has to come before the erase.
    GiveRewards(*it);
    (*m_questStatusList)[uid] = QuestStatus::Collected;
    m_questData.erase(it);
    return true;
}

void QuestManager::CollectQuest(const std::string& uid) {
    if (Collect(uid)) EventManager::Instance().SendEvent(EventNames::m_RefreshQuestUI);
}

void QuestManager::CollectAllCompletedQuests() {
    // Collect() erases from m_questData, which would break a loop over it, so the uids are copied
    // out first.
    std::vector<std::string> ready;
    for (const Quest& q : m_questData)
        if (GetStatus(q) == QuestStatus::Achieved) ready.push_back(q.m_uid);
    for (const std::string& uid : ready) Collect(uid);
    EventManager::Instance().SendEvent(EventNames::m_RefreshQuestUI);
}

void QuestManager::GiveRewards(const Quest& q) {
    if (q.GetHardCurrencyReward() > 0) {
        if (PremiumCurrencyGrant* premium = m_premium.Get())
            premium->GrantQuestReward(q.m_uid);
        else
            eng::Log::Error(fmt::format("No premium grant for quest {}", q.m_uid));
    }
    for (const Quest::Reward& reward : q.m_rewards)
        if (reward.m_Type == Quest::Reward::Type::SOFT)
            if (CurrencyManager* wallet = m_currencyManager.Get())
                wallet->ModifyStandardCurrency(q.m_softCurrencyBase * reward.m_Delta);
}

bool QuestManager::GenerateQuestString(const Quest* q, QuestText& title) const {
    if (!q) {
        title = {"QUESTS/UID_QUEST_NONE_LEFT", {}};
        return true;
    }
    // Title, progress and the button's target all go by the first success condition alone; further
    // ones are not shown.
    if (q->m_successConditions.empty()) return false;
    const BaseQuestType* evaluator = Evaluator(q->m_successConditions.front().m_Type);
    return evaluator && evaluator->GenerateQuestString(q->m_successConditions.front(), title);
}

bool QuestManager::CanDisplaySuccessConditionProgress(const Quest* q) const {
    if (!q || q->m_successConditions.empty()) return false;
    const BaseQuestType* evaluator = Evaluator(q->m_successConditions.front().m_Type);
    return evaluator && evaluator->CanDisplaySuccessConditionProgress();
}

bool QuestManager::GenerateSuccessConditionVisualData(const Quest* q, std::string& text, double& perc) const {
    if (!CanDisplaySuccessConditionProgress(q)) {
        // Both outputs are set on failure too, so a caller that ignores the result does not read
        // stale values.
        text = "Error";
        perc = 0;
        return false;
    }
    // No null test is needed, because the check above has already found the quest, its first
    // condition and an evaluator.
    Evaluator(q->m_successConditions.front().m_Type)
        ->GenerateSuccessConditionVisualData(q->m_successConditions.front(), text, perc);
    return true;
}

void QuestManager::OnCurrentQuestButtonPressed(const Quest* topQuest) const {
    // With nothing nearer to show, the quest list itself: there the quest is collected.
    if (!topQuest || topQuest->m_successConditions.empty() || GetStatus(*topQuest) == QuestStatus::Achieved)
        return OpenGroup(eQuestsMenu, 0);
    switch (topQuest->m_successConditions.front().m_Type) {
        case Type::UPGRADE_LEVEL:
        case Type::REACH_FACTORY_VALUE_OF_X:
        case Type::PURCHASE_X_LEGENDARY_UPGRADES:
        case Type::PURCHASE_X_EPIC_UPGRADES:
        case Type::PURCHASE_X_RARE_UPGRADES:
            return OpenGroup(eUpgradesMenu, 0);
        case Type::TRANSPORT_LEVEL:
            return OpenGroup(eUpgradesMenu, 1);
        case Type::HIRE_X_ADDITIONAL_STAFF:
            return OpenGroup(eUpgradesMenu, 2);
        case Type::COLLECT_X_TASKS:
        case Type::START_X_TASKS:
            return OpenGroup(eQuestsMenu, 1);
        case Type::CONTRACT_LEVEL:
            ContractPopup::Show(MenuArgs());
            return;
        case Type::FEEDBACK_GIVEN:
            if (m_openFeedback) m_openFeedback();
            return;
        case Type::REACH_EARN_RATE_OF_X:
        case Type::REACH_X_EARNING_BONUS:
            return OpenGroup(eUpgradesMenu, 0);
        case Type::TAP_X_GOLDEN_SWEETS:
        case Type::MOTIVATE_X_STAFF:
            return LookAtFactory(true);
        case Type::TAP_X_GOLDEN_RAMS:
        case Type::TAP_X_PLANES:
        case Type::TAP_X_CHARGED_TREES:
        case Type::TAP_X_CHARGED_CARS:
        case Type::TAP_X_CHARGED_PEOPLE:
        case Type::TAP_X_CHARGED_DUCKS:
        case Type::TAP_X_CHARGED_SHEEP:
        case Type::TAP_X_LEGENDARY_CHARGED_OBJECTS:
        case Type::TAP_X_EPIC_CHARGED_OBJECTS:
        case Type::TAP_X_RARE_CHARGED_OBJECTS:
        case Type::TAP_X_COMMON_CHARGED_OBJECTS:
            return LookAtFactory(false);
        default:
            return OpenGroup(eQuestsMenu, 0);
    }
}

// Quests worked on in the world take the camera there: into the factory (golden sweets on the belt,
// the workers' moods) or out over the island round it (charged objects, planes, rams).
void QuestManager::LookAtFactory(bool inside) {
    CameraManager* camera = GlobalController::CameraManager();
    if (!camera) return;
    camera->ResetValuesToStart();
    if (inside) camera->ForceSetOrtho(camera->m_minOrthographicSize);
}

double QuestManager::CalculateSoftCurrencyBase() {
    return GameCalculations::CalculateAbsoluteBaseMoney(1.0f);
}

void QuestManager::WriteState(nlohmann::json& state) const {
    nlohmann::json quests = nlohmann::json::object();
    // Statuses go in first because this assigns a whole object per uid and would wipe progress
    // already written. Collected quests are listed too, with a status only, as the second loop
    // covers just the chain.
    for (const auto& [uid, status] : *m_questStatusList) quests[uid] = {{"status", StatusName(status)}};
    for (const Quest& q : m_questData) {
        std::string text;
        double perc = 0;
        if (GenerateSuccessConditionVisualData(&q, text, perc)) {
            quests[q.m_uid]["progress"] = perc;
            quests[q.m_uid]["progressText"] = text;
        }
    }
    state["quests"] = quests;
}

}  // namespace Caramora
