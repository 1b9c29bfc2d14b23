/*
 * Compares a money figure with a condition's target, for both the success test and the progress
 * bar. The base class does the comparing and wording, and a subclass only supplies the figure
 * through Current(), so test and bar cannot disagree about it.
 */
#include "src/quests/MoneyQuests.h"

#include <fmt/format.h>

#include "src/economy/CurrencyManager.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

bool MoneyQuest::SuccessConditionsMet(const Quest::Condition& condition) const {
    // Reaching the target exactly is enough: 500 of 500 passes, 499 does not.
    return Current() >= condition.m_Delta;
}

std::string MoneyQuest::Short(double value) const {
    const CurrencyManager* wallet = m_currencyManager.Get();
    // Without a wallet the plain number is printed instead of the short notation.
    return wallet ? wallet->ConvertCurrencyToStringShortID(value) : fmt::format("{}", value);
}

bool MoneyQuest::GenerateQuestString(const Quest::Condition& condition, QuestText& title) const {
    title.term = m_locTerm;
    title.parameters = {{"VAR1", Short(condition.m_Delta)}};
    return true;
}

void MoneyQuest::GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                                    double& perc) const {
    const double current = Current();
    perc = Raw(current, condition.m_Delta);
    text = fmt::format("{}/{}", Short(current), Short(condition.m_Delta));
}

double ReachFactoryValueOfXQuest::Current() const {
    const ProfileManager* profile = m_profileManager.Get();
    // No profile counts as a worth of 0, which leaves a positive target unmet.
    return profile ? profile->GetFactoryNetworth() : 0.0;
}

double ReachEarnRateOfXQuest::Current() const {
    return TapController::GetHighestCurrentCashRatePerSecond();
}

}  // namespace Caramora
