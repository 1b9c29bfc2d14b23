#pragma once
// Conditions on a count the player raises: taps, jobs started and collected, staff hired and staff
// motivated. The tap and job bars run past full once the count passes the target; the staff bars
// stop at full.

#include <string>

#include "src/quests/BaseQuestType.h"

namespace Caramora {

class CountQuest : public BaseQuestType {
public:
    CountQuest(std::string locTerm, bool barStopsAtFull)
        : BaseQuestType(true), m_locTerm(std::move(locTerm)), m_barStopsAtFull(barStopsAtFull) {}

    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;

protected:
    virtual int Current() const = 0;

private:
    std::string m_locTerm;
    bool m_barStopsAtFull;
};

class TapsQuest final : public CountQuest {
public:
    TapsQuest() : CountQuest("QUESTS/UID_QUEST_TAPS_TOTAL", false) {}

protected:
    int Current() const override;
};

class CollectXTasksQuest final : public CountQuest {
public:
    CollectXTasksQuest() : CountQuest("QUESTS/UID_QUEST_COLLECT_X_TASKS", false) {}

protected:
    int Current() const override;
};

class StartXTasksQuest final : public CountQuest {
public:
    StartXTasksQuest() : CountQuest("QUESTS/UID_QUEST_START_X_TASKS", false) {}

protected:
    int Current() const override;
};

class HireXAdditionalStaffQuest final : public CountQuest {
public:
    static constexpr const char* kAdditionalStaffUid = "UID_ADDITIONAL_STAFF";
    HireXAdditionalStaffQuest() : CountQuest("QUESTS/UID_QUEST_HIRE_X_ADDITIONAL_STAFF", true) {}

protected:
    int Current() const override;
};

class MotivateXStaffQuest final : public CountQuest {
public:
    MotivateXStaffQuest() : CountQuest("QUESTS/UID_QUEST_MOTIVATE_X_STAFF", true) {}

protected:
    int Current() const override;
};

}  // namespace Caramora
