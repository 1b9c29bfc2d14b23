/*
 * Splits a counting quest into two layers: the base compares, titles and draws the bar, and the
 * statistic layer supplies the number through a pointer to a Stats member. The concrete classes
 * hold no state or logic of their own and pass a title term and a counter to the constructor. A
 * new quest on an existing counter therefore needs just another such class.
 */
#pragma once
// Every condition that compares one lifetime count with its target: met at the whole target, a
// clamped bar with "value/target", and a title term whose "VAR1" is the target. The family below
// reads one counter of the statistics each.

#include <string>

#include "src/persistence/Stats.h"
#include "src/quests/BaseQuestType.h"

namespace Caramora {

class GetXOfCondition : public BaseQuestType {
public:
    // The second argument goes straight to BaseQuestType, so a direct subclass chooses whether its
    // progress can be displayed.
    GetXOfCondition(std::string locTerm, bool canDisplayQuestProgress)
        : BaseQuestType(canDisplayQuestProgress), m_locTerm(std::move(locTerm)) {}

    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;
    // The check and the bar each call this separately, so it should return the same number while
    // nothing has changed.
    virtual int GetValueOfCondition() const = 0;

protected:
    // Copied unchanged into the title as its term; the target is added beside it as "VAR1".
    std::string m_locTerm;
};

// A count kept in the lifetime statistics; 0 while there are none.
class GetXOfStatistic : public GetXOfCondition {
public:
    // The counter is named by member, not by value, so no statistics need to exist when the quest
    // type is constructed.
    GetXOfStatistic(std::string locTerm, int Stats::*counter)
        : GetXOfCondition(std::move(locTerm), true), m_counter(counter) {}
    int GetValueOfCondition() const override;

private:
    // Holds no object, so it is applied to whatever statistics are current at each read.
    int Stats::*m_counter;
};

// The term and the counter must be changed together. Every counter here is an int member, so a
// mismatched pair would still compile and show one quest's title over another's progress.
class TapXGoldenSweets final : public GetXOfStatistic {
public:
    TapXGoldenSweets() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_GOLDEN_SWEETS", &Stats::m_goldenSweetTaps) {}
};

class TapXGoldenRams final : public GetXOfStatistic {
public:
    TapXGoldenRams() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_GOLDEN_RAMS", &Stats::m_goldenRamTaps) {}
};

class TapXPlanes final : public GetXOfStatistic {
public:
    TapXPlanes() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_PLANES", &Stats::m_planeTaps) {}
};

class TapXChargedTrees final : public GetXOfStatistic {
public:
    TapXChargedTrees() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_CHARGED_TREES", &Stats::m_chargedTreeTaps) {}
};

class TapXChargedCars final : public GetXOfStatistic {
public:
    TapXChargedCars() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_CHARGED_CARS", &Stats::m_chargedCarTaps) {}
};

class TapXChargedPeople final : public GetXOfStatistic {
public:
    TapXChargedPeople()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_CHARGED_PEOPLE", &Stats::m_chargedPeopleTaps) {}
};

class TapXChargedDucks final : public GetXOfStatistic {
public:
    TapXChargedDucks() : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_CHARGED_DUCKS", &Stats::m_chargedDuckTaps) {}
};

class TapXChargedSheep final : public GetXOfStatistic {
public:
    TapXChargedSheep()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_CHARGED_SHEEP", &Stats::m_chargedSheepTaps) {}
};

// Reads the legendary counter alone; no sum over the rarities is made, here or in the three
// classes below.
class TapXLegendaryChargedObjects final : public GetXOfStatistic {
public:
    TapXLegendaryChargedObjects()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_LEGENDARY_CHARGED_OBJECTS",
                          &Stats::m_legendaryChargedObjectTaps) {}
};

class TapXEpicChargedObjects final : public GetXOfStatistic {
public:
    TapXEpicChargedObjects()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_EPIC_CHARGED_OBJECTS", &Stats::m_epicChargedObjectTaps) {}
};

class TapXRareChargedObjects final : public GetXOfStatistic {
public:
    TapXRareChargedObjects()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_RARE_CHARGED_OBJECTS", &Stats::m_rareChargedObjectTaps) {}
};

class TapXCommonChargedObjects final : public GetXOfStatistic {
public:
    TapXCommonChargedObjects()
        : GetXOfStatistic("QUESTS/UID_QUEST_TAP_X_COMMON_CHARGED_OBJECTS",
                          &Stats::m_commonChargedObjectTaps) {}
};

// The same test serves a counter named as a highest value: 40 stored against a target of 25 meets
// the quest.
class ReachXEarningBonus final : public GetXOfStatistic {
public:
    ReachXEarningBonus()
        : GetXOfStatistic("QUESTS/UID_QUEST_REACH_X_EARNING_BONUS", &Stats::m_highestEarningBonus) {}
};

class PurchaseXLegendaryUpgrades final : public GetXOfStatistic {
public:
    PurchaseXLegendaryUpgrades()
        : GetXOfStatistic("QUESTS/UID_QUEST_PURCHASE_X_LEGENDARY_UPGRADES",
                          &Stats::m_legendaryUpgradesCount) {}
};

class PurchaseXEpicUpgrades final : public GetXOfStatistic {
public:
    PurchaseXEpicUpgrades()
        : GetXOfStatistic("QUESTS/UID_QUEST_PURCHASE_X_EPIC_UPGRADES", &Stats::m_epicUpgradesCount) {}
};

class PurchaseXRareUpgrades final : public GetXOfStatistic {
public:
    PurchaseXRareUpgrades()
        : GetXOfStatistic("QUESTS/UID_QUEST_PURCHASE_X_RARE_UPGRADES", &Stats::m_rareUpgradesCount) {}
};

}  // namespace Caramora
