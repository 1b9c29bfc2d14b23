#pragma once
// The evaluator of one kind of quest condition: whether it holds, the quest's title, and the progress
// the views draw (a text and a fraction). The quest chain keeps one per condition type.

#include <string>

#include "engine/core/Lifetime.h"
#include "src/data/Quest.h"
#include "src/quests/QuestText.h"

namespace Caramora {

class CurrencyManager;
class DataManager;
class ProfileManager;
class StaffManager;
class StatsManager;

class BaseQuestType {
public:
    explicit BaseQuestType(bool canDisplayQuestProgress)
        : m_canDisplaySuccessProgress(canDisplayQuestProgress) {}
    virtual ~BaseQuestType() = default;

    void SetupManagers(StatsManager* statsManager, DataManager* dataManager, ProfileManager* profileManager,
                       CurrencyManager* currencyManager, StaffManager* staffManager);
    bool CanDisplaySuccessConditionProgress() const { return m_canDisplaySuccessProgress; }

    virtual bool SuccessConditionsMet(const Quest::Condition& condition) const = 0;
    // Fills the title's term and values; false (with the error logged) for a kind that has no title.
    virtual bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const = 0;
    virtual void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                                    double& perc) const;

    // The target cut to a whole number, as every comparison and text uses it.
    static int Whole(const Quest::Condition& condition) { return static_cast<int>(condition.m_Delta); }

protected:
    // current / target in single precision, kept within 0..1.
    static double Clamped(double current, double target);
    // current / target without a limit: a bar past its end reads above 1.
    static double Raw(double current, double target);
    // Logs that this kind of condition has no title.
    static bool NotImplemented(const char* evaluator);

    eng::Handle<ProfileManager> m_profileManager;
    eng::Handle<StatsManager> m_statsManager;
    eng::Handle<DataManager> m_dataManager;
    eng::Handle<CurrencyManager> m_currencyManager;
    eng::Handle<StaffManager> m_staffManager;

private:
    bool m_canDisplaySuccessProgress;
};

}  // namespace Caramora
