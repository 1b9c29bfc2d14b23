/*
 * Implements the count conditions once in CountQuest, where the test, title and progress all rest
 * on the virtual Current(). Each subclass only says where its number comes from, and reads it
 * afresh on every call.
 */
#include "src/quests/CountQuests.h"

#include <fmt/format.h>

#include "src/persistence/StatsManager.h"
#include "src/staff/StaffManager.h"

namespace Caramora {

bool CountQuest::SuccessConditionsMet(const Quest::Condition& condition) const {
    return Current() >= Whole(condition);
}

bool CountQuest::GenerateQuestString(const Quest::Condition& condition, QuestText& title) const {
    title.term = m_locTerm;
    title.parameters = {{"VAR1", std::to_string(Whole(condition))}};
    return true;
}

void CountQuest::GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                                    double& perc) const {
    const int current = Current();
    // With 15 taps of 10 the fraction is 1.5 and the text "15/10"; a kind whose bar stops at full
    // gives 1 with the same text.
    perc = m_barStopsAtFull ? Clamped(current, condition.m_Delta) : Raw(current, condition.m_Delta);
    text = fmt::format("{}/{}", current, Whole(condition));
}

int TapsQuest::Current() const {
    const StatsManager* stats = m_statsManager.Get();
    // Without the manager the count is 0, so a target of 1 or more stays unmet.
    return stats ? stats->GetLifeTimeNumberOfTouches() : 0;
}

int CollectXTasksQuest::Current() const {
    const StatsManager* stats = m_statsManager.Get();
    return stats ? stats->GetLifeTimeNumberOfTasksCollected() : 0;
}

int StartXTasksQuest::Current() const {
    const StatsManager* stats = m_statsManager.Get();
    return stats ? stats->GetLifeTimeNumberOfTasksStarted() : 0;
}

int HireXAdditionalStaffQuest::Current() const {
    const StaffManager* staff = m_staffManager.Get();
    // The count is the increment held under this one staff id, not a lifetime statistic.
    return staff ? staff->GetIncrement(kAdditionalStaffUid) : 0;
}

int MotivateXStaffQuest::Current() const {
    const StatsManager* stats = m_statsManager.Get();
    return stats ? stats->GetLifeTimeStaffMotiviations() : 0;
}

}  // namespace Caramora
