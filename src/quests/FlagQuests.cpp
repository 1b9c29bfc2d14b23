/*
 * Reads one flag from the profile for both the success check and the 0/1 or 1/1 bar, while the
 * none condition reports through NotImplemented instead of writing a title.
 */
#include "src/quests/FlagQuests.h"

#include "src/persistence/ProfileManager.h"

namespace Caramora {

bool FeedbackGivenQuest::Given() const {
    const ProfileManager* profile = m_profileManager.Get();
    // Without a profile the flag reads as not given, so the quest stays unmet.
    return profile && profile->GetFeedbackGiven();
}

bool FeedbackGivenQuest::SuccessConditionsMet(const Quest::Condition&) const {
    return Given();
}

bool FeedbackGivenQuest::GenerateQuestString(const Quest::Condition&, QuestText& title) const {
    title.term = "QUESTS/UID_QUEST_GIVE_FEEDBACK";
    // Drops any parameters the caller's title already held.
    title.parameters.clear();
    return true;
}

void FeedbackGivenQuest::GenerateSuccessConditionVisualData(const Quest::Condition&, std::string& text,
                                                            double& perc) const {
    const bool given = Given();
    perc = given ? 1.0 : 0.0;
    text = given ? "1/1" : "0/1";
}

bool NoneQuest::GenerateQuestString(const Quest::Condition&, QuestText&) const {
    return NotImplemented("NoneQuest");
}

}  // namespace Caramora
