#pragma once
// One evaluator for every condition kind from UPGRADE_LEVEL to NONE; Count and Invalid have none.

#include <map>
#include <memory>

#include "src/quests/BaseQuestType.h"

namespace Caramora {

class QuestEvaluators {
public:
    static std::map<Quest::Condition::Type, std::unique_ptr<BaseQuestType>> Build();
};

}  // namespace Caramora
