/*
 * Supplies what the quest evaluators share: the manager handles, an empty default for progress,
 * and the fraction helpers. SetupManagers must run before an evaluator can read live values.
 */
#include "src/quests/BaseQuestType.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/staff/StaffManager.h"

namespace Caramora {

void BaseQuestType::SetupManagers(StatsManager* statsManager, DataManager* dataManager,
                                  ProfileManager* profileManager, CurrencyManager* currencyManager,
                                  StaffManager* staffManager) {
    m_statsManager = statsManager;
    m_dataManager = dataManager;
    m_profileManager = profileManager;
    m_currencyManager = currencyManager;
    m_staffManager = staffManager;
}

// Clears both outputs so a kind without progress leaves no stale values from the caller.
void BaseQuestType::GenerateSuccessConditionVisualData(const Quest::Condition&, std::string& text,
                                                       double& perc) const {
    text.clear();
    perc = 0;
}

double BaseQuestType::Clamped(double current, double target) {
    // A positive count over a zero target gives infinity, which the clamp below turns into 1.
    const float fraction = static_cast<float>(current) / static_cast<float>(target);
    // A zero target gives NaN for 0/0; a met condition reads as a full bar.
    if (fraction != fraction) return 1.0;
    return static_cast<double>(std::clamp(fraction, 0.0f, 1.0f));
}

// 15 of 10 gives 1.5, so a caller drawing a bar has to bound it.
double BaseQuestType::Raw(double current, double target) {
    return current / target;
}

// The constant false lets an evaluator log and refuse in a single return statement.
bool BaseQuestType::NotImplemented(const char* evaluator) {
    eng::Log::Error(std::string(evaluator) + ": the quest text is not implemented");
    return false;
}

}  // namespace Caramora
