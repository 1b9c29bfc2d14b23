#pragma once
// The quest chain: the table's quests not yet collected, each moving from waiting for its
// pre-requisite, to under way, to achieved, to collected. Conditions are checked ten quests at a
// time, five times a second; an achieved quest is announced, and collecting it pays its soft reward
// into the wallet and its premium reward through the backend. The status and money-base maps are
// the profile's own, so the save holds whatever changes here.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"
#include "src/data/Quest.h"
#include "src/persistence/ProfileRecords.h"
#include "src/quests/BaseQuestType.h"
#include "src/quests/QuestText.h"

namespace Caramora {

class CurrencyManager;
class DataManager;
class IInGameNotifier;
class PremiumCurrencyGrant;
class ProfileManager;
class StaffManager;
class StatsManager;

class QuestManager : public eng::Component {
public:
    // Five passes a second, each over at most this many quests.
    static constexpr double kUpdateInterval = 0.2;
    static constexpr int kQuestsPerPass = 10;
    static constexpr const char* kUpdateTimer = "UpdateQuests";
    static constexpr const char* kStateReportName = "quests";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateQuests();
    std::vector<Quest>& GetQuests() { return m_questData; }
    const std::vector<Quest>& GetQuests() const { return m_questData; }
    std::map<std::string, QuestStatus>& GetQuestStatusList() { return *m_questStatusList; }
    std::map<std::string, double>& GetQuestSoftCurrencyBaseList() { return *m_questScBaseList; }
    QuestStatus GetStatus(const Quest& q) const;
    QuestStatus GetQuestStatus(const Quest& q) const { return GetStatus(q); }
    bool CheckConditions(const std::vector<Quest::Condition>& conditions) const;
    bool CheckPreRequisites(const Quest& q) const { return CheckConditionsOf(&q, q.m_preRequisites); }
    bool CheckSuccessConditionsMet(const Quest& q) const {
        return CheckConditionsOf(&q, q.m_successConditions);
    }
    static const char* StatusName(QuestStatus status);
    // The first quest under way in chain order; absent when none is.
    const Quest* GetTopQuestWhichHasntBeenCompleted() const;
    int QuestsReadyToCollectCount() const;
    // Why the quest cannot be collected now (not in the chain, not achieved); absent when it can.
    std::optional<std::string> CheckCollect(const std::string& uid) const;
    // Collects an achieved quest (anything else is refused with a warning), then "RefreshQuestUI".
    void CollectQuest(const std::string& uid);
    // Collects every achieved quest in chain order, then sends "RefreshQuestUI" once.
    void CollectAllCompletedQuests();
    void GiveRewards(const Quest& q);
    // Absent quest: "QUESTS/UID_QUEST_NONE_LEFT". False when its kind has no title (error logged).
    bool GenerateQuestString(const Quest* q, QuestText& title) const;
    bool CanDisplaySuccessConditionProgress(const Quest* q) const;
    bool GenerateSuccessConditionVisualData(const Quest* q, std::string& text, double& perc) const;
    // Opens the place where the player works on the quest; nothing for an absent one.
    void OnCurrentQuestButtonPressed(const Quest* topQuest) const;
    static void LookAtFactory(bool inside);
    static double CalculateSoftCurrencyBase();

    // The in-game notifications; none until the notification manager hands itself over.
    void SetNotifier(IInGameNotifier* notifier) { m_notifier = notifier; }
    // The feedback popup lives above the chain; it installs its opener here.
    void SetFeedbackOpener(std::function<void()> opener) { m_openFeedback = std::move(opener); }
    int CurrentUpdatePosition() const { return m_currentUpdatePosition; }
    // Plays a chain of the caller's own from its start (tests and tools).
    void UseQuests(std::vector<Quest> quests);
    // The evaluator of a condition kind; absent for Count and Invalid.
    const BaseQuestType* Evaluator(Quest::Condition::Type type) const;

private:
    void PreloaderFinished();
    void TakeManagers();
    void AdoptSavedMaps();
    void BuildEvaluators();
    void PrepareQuests();
    // One quest's step of a pass; true when it became achieved.
    bool Examine(Quest& q, double base);
    void Achieve(Quest& q);
    bool Collect(const std::string& uid);
    bool ConditionMet(const Quest* q, const Quest::Condition& condition) const;
    bool CheckConditionsOf(const Quest* q, const std::vector<Quest::Condition>& conditions) const;
    void WriteState(nlohmann::json& state) const;

    eng::Handle<CurrencyManager> m_currencyManager;
    eng::Handle<ProfileManager> m_profileManager;
    eng::Handle<StatsManager> m_statsManager;
    eng::Handle<DataManager> m_dataManager;
    eng::Handle<StaffManager> m_staffManager;
    eng::Handle<PremiumCurrencyGrant> m_premium;

    std::vector<Quest> m_questData;
    std::map<std::string, QuestStatus> m_ownStatusList;
    std::map<std::string, double> m_ownScBaseList;
    std::map<std::string, QuestStatus>* m_questStatusList = &m_ownStatusList;
    std::map<std::string, double>* m_questScBaseList = &m_ownScBaseList;
    std::map<Quest::Condition::Type, std::unique_ptr<BaseQuestType>> m_questTypes;
    int m_currentUpdatePosition = 0;
    IInGameNotifier* m_notifier = nullptr;
    std::function<void()> m_openFeedback;
    // A condition kind without an evaluator is reported once per quest.
    mutable std::vector<std::string> m_reportedUnknown;
};

}  // namespace Caramora
