#pragma once
// The player's changes to quests and jobs: collecting a quest, starting a job and collecting one.
// Check() names the reason an action is refused (absent when it may go ahead) and changes nothing;
// Apply() does it. Rows, scripts and tests go through them alike.

#include <optional>
#include <string>

namespace Caramora {

class MiniQuestManager;
class QuestManager;

class CollectQuestAction {
public:
    CollectQuestAction(QuestManager* quests, std::string uid) : m_quests(quests), m_uid(std::move(uid)) {}
    std::optional<std::string> Check() const;
    // Pays the rewards and takes the quest out of the chain; nothing when Check() refuses.
    bool Apply() const;

private:
    QuestManager* m_quests;
    std::string m_uid;
};

class StartJobAction {
public:
    StartJobAction(MiniQuestManager* jobs, int index) : m_jobs(jobs), m_index(index) {}
    std::optional<std::string> Check() const;
    bool Apply() const;

private:
    MiniQuestManager* m_jobs;
    int m_index;
};

class CollectJobAction {
public:
    CollectJobAction(MiniQuestManager* jobs, int index) : m_jobs(jobs), m_index(index) {}
    std::optional<std::string> Check() const;
    bool Apply() const;

private:
    MiniQuestManager* m_jobs;
    int m_index;
};

}  // namespace Caramora
