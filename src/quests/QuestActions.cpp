/*
 * Puts the managers' own checks in front of the three player actions. A filled result from Check()
 * is a refusal, and Apply() repeats the check itself, so it can be called alone and returns false
 * when nothing was done.
 */
#include "src/quests/QuestActions.h"

#include "src/quests/MiniQuestManager.h"
#include "src/quests/QuestManager.h"

namespace Caramora {

std::optional<std::string> CollectQuestAction::Check() const {
    if (!m_quests) return "the quest chain is not running";
    return m_quests->CheckCollect(m_uid);
}

bool CollectQuestAction::Apply() const {
    // A missing manager is refused here too, so the pointer below is not null.
    if (Check()) return false;
    m_quests->CollectQuest(m_uid);
    return true;
}

std::optional<std::string> StartJobAction::Check() const {
    if (!m_jobs) return "the jobs board is not running";
    return m_jobs->CheckStart(m_index);
}

bool StartJobAction::Apply() const {
    if (Check()) return false;
    m_jobs->QuestActivated(m_index);
    return true;
}

std::optional<std::string> CollectJobAction::Check() const {
    if (!m_jobs) return "the jobs board is not running";
    return m_jobs->CheckCollect(m_index);
}

bool CollectJobAction::Apply() const {
    if (Check()) return false;
    m_jobs->QuestCollected(m_index);
    return true;
}

}  // namespace Caramora
