#pragma once
// Conditions on levels owned: a factory upgrade, a research upgrade, a transport slot (each named by
// the condition's extra uid) and the contract. Met at the whole target; the bar stops at full.

#include <string>

#include "src/quests/BaseQuestType.h"

namespace Caramora {

class CaramoraUpgradesSet;

// Shared by the two upgrade lines whose title names the level reached ("Upgrade X to level Y").
class UpgradeLineQuest : public BaseQuestType {
public:
    UpgradeLineQuest() : BaseQuestType(true) {}

    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;

protected:
    virtual int LevelsOwned(const std::string& uid) const = 0;
    virtual const CaramoraUpgradesSet* Line(const std::string& uid) const = 0;
};

class UpgradeLevelQuest final : public UpgradeLineQuest {
protected:
    // A missing uid is logged and counts no level.
    int LevelsOwned(const std::string& uid) const override;
    const CaramoraUpgradesSet* Line(const std::string& uid) const override;
};

class TransportLevelQuest final : public UpgradeLineQuest {
protected:
    int LevelsOwned(const std::string& uid) const override;
    const CaramoraUpgradesSet* Line(const std::string& uid) const override;
};

// Research has no title or bar of its own.
class ResearchLevelQuest final : public BaseQuestType {
public:
    ResearchLevelQuest() : BaseQuestType(true) {}
    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
};

class ContractLevelQuest final : public BaseQuestType {
public:
    ContractLevelQuest() : BaseQuestType(true) {}
    bool SuccessConditionsMet(const Quest::Condition& condition) const override;
    bool GenerateQuestString(const Quest::Condition& condition, QuestText& title) const override;
    void GenerateSuccessConditionVisualData(const Quest::Condition& condition, std::string& text,
                                            double& perc) const override;

private:
    int Level() const;
};

}  // namespace Caramora
