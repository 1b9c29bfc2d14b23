/*
 * Checks owned levels against a condition's target and builds the titles and bars for them. The
 * two upgrade lines share one implementation and differ in which profile count and data set
 * LevelsOwned and Line look up by uid. Research and contract quests read the profile directly. A
 * missing profile counts as level 0 throughout, so a positive target stays unmet.
 */
#include "src/quests/LevelQuests.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/economy/NumberFormat.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

// The target as the bar's text shows it: the number's shortest general form.
std::string TargetText(const Quest::Condition& condition) {
    return NumberFormat::Format(condition.m_Delta, "G");
}

}  // namespace

bool UpgradeLineQuest::SuccessConditionsMet(const Quest::Condition& condition) const {
    return LevelsOwned(condition.m_Extra) >= Whole(condition);
}

bool UpgradeLineQuest::GenerateQuestString(const Quest::Condition& condition, QuestText& title) const {
    title.term = "QUESTS/UID_QUEST_UPGRADE_X_TO_Y";
    const int whole = Whole(condition);
    std::string levelTitle = condition.m_Extra;
    // Targets count levels from 1 while the line's titles count from 0, so target 3 asks for title
    // 2. The range check keeps that index inside the line: with five levels, targets 0 and 6 are
    // both refused.
    const CaramoraUpgradesSet* line = Line(condition.m_Extra);
    if (line && whole >= 1 && whole <= line->GetMaxLevels())
        levelTitle = Orlu::Utils::TranslationOrKey(line->GetLocIdTitleForLevel(whole - 1));
    else
        eng::Log::Error(fmt::format("Quest upgrade {} has no level {}", condition.m_Extra, whole));
    title.parameters = {{"VAR1", levelTitle}, {"VAR2", std::to_string(whole)}};
    return true;
}

void UpgradeLineQuest::GenerateSuccessConditionVisualData(const Quest::Condition& condition,
                                                          std::string& text, double& perc) const {
    const int owned = LevelsOwned(condition.m_Extra);
    // The bar is clamped, but the text keeps the real count, so it can show more levels than the
    // target.
    perc = Clamped(owned, condition.m_Delta);
    text = fmt::format("{}/{}", owned, TargetText(condition));
}

int UpgradeLevelQuest::LevelsOwned(const std::string& uid) const {
    if (uid.empty()) eng::Log::Error("Upgrade Extra Info must be valid!");
    const ProfileManager* profile = m_profileManager.Get();
    return profile ? profile->GetLevelsOwnedOfFactoryUpgrade(uid) : 0;
}

const CaramoraUpgradesSet* UpgradeLevelQuest::Line(const std::string& uid) const {
    DataManager* data = m_dataManager.Get();
    // Without data the null result sends GenerateQuestString to its uid fallback.
    return data ? data->GetCopyFactoryUpgradeForUID(uid) : nullptr;
}

int TransportLevelQuest::LevelsOwned(const std::string& uid) const {
    const ProfileManager* profile = m_profileManager.Get();
    return profile ? profile->GetLevelsOwnedOfTransportSlotUpgrade(uid) : 0;
}

const CaramoraUpgradesSet* TransportLevelQuest::Line(const std::string& uid) const {
    DataManager* data = m_dataManager.Get();
    return data ? data->GetCopyTransportSlotUpgradeForUID(uid) : nullptr;
}

bool ResearchLevelQuest::SuccessConditionsMet(const Quest::Condition& condition) const {
    const ProfileManager* profile = m_profileManager.Get();
    // The parentheses matter: without them the comparison would belong to the 0 branch alone, and
    // any nonzero level count would pass as true.
    return (profile ? profile->GetLevelsOwnedOfResearchUpgrade(condition.m_Extra) : 0) >= Whole(condition);
}

bool ResearchLevelQuest::GenerateQuestString(const Quest::Condition&, QuestText&) const {
    return NotImplemented("ResearchLevelQuest");
}

int ContractLevelQuest::Level() const {
    const ProfileManager* profile = m_profileManager.Get();
    return profile ? profile->GetContractLevel() : 0;
}

bool ContractLevelQuest::SuccessConditionsMet(const Quest::Condition& condition) const {
    return Level() >= Whole(condition);
}

bool ContractLevelQuest::GenerateQuestString(const Quest::Condition& condition, QuestText& title) const {
    title.term = "QUESTS/UID_QUEST_UPGRADE_CONTRACT_TO_X";
    // The title names the contract by number, so unlike the upgrade lines it needs no data lookup
    // and has no fallback.
    title.parameters = {{"VAR1", std::to_string(Whole(condition))}};
    return true;
}

void ContractLevelQuest::GenerateSuccessConditionVisualData(const Quest::Condition& condition,
                                                            std::string& text, double& perc) const {
    const int level = Level();
    // Uses the same reading of the level as the text below, so bar and text agree.
    perc = Clamped(level, condition.m_Delta);
    text = fmt::format("{}/{}", level, TargetText(condition));
}

}  // namespace Caramora
