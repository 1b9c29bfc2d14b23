/*
 * Turns one count from GetValueOfCondition into the success check, the title's target and the
 * progress bar.
 */
#include "src/quests/GetXOfCondition.h"

#include <fmt/format.h>

#include "src/persistence/StatsManager.h"

namespace Caramora {

bool GetXOfCondition::SuccessConditionsMet(const Quest::Condition& condition) const {
    return GetValueOfCondition() >= Whole(condition);
}

bool GetXOfCondition::GenerateQuestString(const Quest::Condition& condition, QuestText& title) const {
    title.term = m_locTerm;
    title.parameters = {{"VAR1", std::to_string(Whole(condition))}};
    return true;
}

void GetXOfCondition::GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                                         double& perc) const {
    const int value = GetValueOfCondition();
    // The bar is clamped but the text is not: 12 against a target of 10 reads "12/10".
    perc = Clamped(value, condition.m_Delta);
    text = fmt::format("{}/{}", value, Whole(condition));
}

int GetXOfStatistic::GetValueOfCondition() const {
    const StatsManager* stats = m_statsManager.Get();
    // The member pointer picks this quest's counter out of the current statistics.
    return stats ? stats->Values().*m_counter : 0;
}

}  // namespace Caramora
