#pragma once
// The economy's small running factory with the quest chain and the jobs board added, and quests
// and jobs built to order.

#include <string>
#include <vector>

#include "src/quests/MiniQuestManager.h"
#include "src/quests/PremiumCurrencyGrant.h"
#include "src/quests/QuestManager.h"
#include "tests/economy/EconomyWorld.h"

namespace quest_tests {

class QuestWorld : public economy_tests::EconomyWorld {
public:
    QuestWorld();

    Caramora::QuestManager& Quests();
    Caramora::MiniQuestManager& Jobs();
    Caramora::PremiumCurrencyGrant& Premium();
    // Records a bought level of the first machine line: the factory earns more from now on.
    void GrowFactory();
    // Events of `name` sent since the world was made.
    int Sent(const std::string& name) const;
};

using Type = Caramora::Quest::Condition::Type;

// A quest that starts at once (contract level 1) and is achieved by `type` reaching `target`.
Caramora::Quest MakeQuest(const std::string& uid, Type type, double target, double soft = 10, double hard = 0,
                          const std::string& extra = "");
// `count` quests "Q00", "Q01", ... waiting for a million taps.
std::vector<Caramora::Quest> TapQuests(int count);

}  // namespace quest_tests
