/*
 * Builds the table that decides which object judges and words a condition, keyed by the
 * condition's kind. The quest manager looks evaluators up in it and treats a kind without an entry
 * as never met, so a new kind needs a line here before its quests can be achieved. The objects
 * come out without managers, and the quest manager supplies those through SetupManagers() before
 * it examines a quest.
 */
#include "src/quests/QuestEvaluators.h"

#include "src/quests/CountQuests.h"
#include "src/quests/FlagQuests.h"
#include "src/quests/GetXOfCondition.h"
#include "src/quests/LevelQuests.h"
#include "src/quests/MoneyQuests.h"

namespace Caramora {

std::map<Quest::Condition::Type, std::unique_ptr<BaseQuestType>> QuestEvaluators::Build() {
    using T = Quest::Condition::Type;
    std::map<T, std::unique_ptr<BaseQuestType>> types;
    // Each entry is a plain assignment, so a kind listed twice would keep the later evaluator
    // without any error.
    types[T::UPGRADE_LEVEL] = std::make_unique<UpgradeLevelQuest>();
    types[T::RESEARCH_LEVEL] = std::make_unique<ResearchLevelQuest>();
    types[T::CONTRACT_LEVEL] = std::make_unique<ContractLevelQuest>();
    types[T::TAPS] = std::make_unique<TapsQuest>();
    types[T::TRANSPORT_LEVEL] = std::make_unique<TransportLevelQuest>();
    types[T::COLLECT_X_TASKS] = std::make_unique<CollectXTasksQuest>();
    types[T::START_X_TASKS] = std::make_unique<StartXTasksQuest>();
    // This kind and the next share the comparing code of MoneyQuest and differ only in the figure
    // they read.
    types[T::REACH_FACTORY_VALUE_OF_X] = std::make_unique<ReachFactoryValueOfXQuest>();
    types[T::REACH_EARN_RATE_OF_X] = std::make_unique<ReachEarnRateOfXQuest>();
    types[T::HIRE_X_ADDITIONAL_STAFF] = std::make_unique<HireXAdditionalStaffQuest>();
    types[T::MOTIVATE_X_STAFF] = std::make_unique<MotivateXStaffQuest>();
    types[T::FEEDBACK_GIVEN] = std::make_unique<FeedbackGivenQuest>();
    types[T::TAP_X_GOLDEN_SWEETS] = std::make_unique<TapXGoldenSweets>();
    types[T::TAP_X_GOLDEN_RAMS] = std::make_unique<TapXGoldenRams>();
    types[T::TAP_X_PLANES] = std::make_unique<TapXPlanes>();
    types[T::TAP_X_CHARGED_TREES] = std::make_unique<TapXChargedTrees>();
    types[T::TAP_X_CHARGED_CARS] = std::make_unique<TapXChargedCars>();
    types[T::TAP_X_CHARGED_PEOPLE] = std::make_unique<TapXChargedPeople>();
    types[T::TAP_X_CHARGED_DUCKS] = std::make_unique<TapXChargedDucks>();
    types[T::TAP_X_CHARGED_SHEEP] = std::make_unique<TapXChargedSheep>();
    types[T::TAP_X_LEGENDARY_CHARGED_OBJECTS] = std::make_unique<TapXLegendaryChargedObjects>();
    types[T::TAP_X_EPIC_CHARGED_OBJECTS] = std::make_unique<TapXEpicChargedObjects>();
    types[T::TAP_X_RARE_CHARGED_OBJECTS] = std::make_unique<TapXRareChargedObjects>();
    types[T::TAP_X_COMMON_CHARGED_OBJECTS] = std::make_unique<TapXCommonChargedObjects>();
    types[T::REACH_X_EARNING_BONUS] = std::make_unique<ReachXEarningBonus>();
    types[T::PURCHASE_X_LEGENDARY_UPGRADES] = std::make_unique<PurchaseXLegendaryUpgrades>();
    types[T::PURCHASE_X_EPIC_UPGRADES] = std::make_unique<PurchaseXEpicUpgrades>();
    types[T::PURCHASE_X_RARE_UPGRADES] = std::make_unique<PurchaseXRareUpgrades>();
    // NONE needs an evaluator of its own, or a condition of that kind would be logged as one
    // nothing evaluates.
    types[T::NONE] = std::make_unique<NoneQuest>();
    // The evaluators are held by unique_ptr and cannot be copied, so the caller becomes their only
    // owner.
    return types;
}

}  // namespace Caramora
