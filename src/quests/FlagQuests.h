#pragma once
// Conditions without a count: feedback given (met once the player has sent feedback) and none
// (always met, shown without a bar or title).

#include "src/quests/BaseQuestType.h"

namespace Caramora {

class FeedbackGivenQuest final : public BaseQuestType {
public:
    FeedbackGivenQuest() : BaseQuestType(true) {}
    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;

private:
    bool Given() const;
};

class NoneQuest final : public BaseQuestType {
public:
    NoneQuest() : BaseQuestType(false) {}
    bool SuccessConditionsMet(const Quest::Condition&) const override { return true; }
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
};

}  // namespace Caramora
