#pragma once
// Conditions on money: the factory's net worth and the highest earning rate reached since the game
// started. Both numbers are shown in the wallet's short notation; the bar runs past full.

#include <string>

#include "src/quests/BaseQuestType.h"

namespace Caramora {

class MoneyQuest : public BaseQuestType {
public:
    explicit MoneyQuest(std::string locTerm) : BaseQuestType(true), m_locTerm(std::move(locTerm)) {}

    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;

protected:
    virtual double Current() const = 0;

private:
    std::string Short(double value) const;

    std::string m_locTerm;
};

class ReachFactoryValueOfXQuest final : public MoneyQuest {
public:
    ReachFactoryValueOfXQuest() : MoneyQuest("QUESTS/UID_QUEST_REACH_FACTORY_VALUE_OF_X") {}

protected:
    double Current() const override;
};

class ReachEarnRateOfXQuest final : public MoneyQuest {
public:
    ReachEarnRateOfXQuest() : MoneyQuest("QUESTS/UID_QUEST_EARN_RATE") {}

protected:
    double Current() const override;
};

}  // namespace Caramora
