#pragma once
// The jobs board: a number of slots that grows with the contracts, filled from a loot table weighted
// by rarity and re-rolled on a timer (a started or finished job keeps its slot). One job runs at a
// time, on the device clock, so it goes on while the game is closed; a finished job pays money
// when collected. The board and its countdown are the profile's own.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/data/Rarity.h"
#include "src/persistence/MiniQuestInstance.h"

namespace Caramora {

class DataManager;
class IInGameNotifier;
class ProfileManager;

class MiniQuestManager : public eng::Component {
public:
    static constexpr const char* kStateReportName = "jobs";
    using Status = MiniQuestInstance::Status;
    // The running sums of the rarity weights, COMMON first.
    using LootTable = std::array<float, 4>;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void GenerateMiniQuests();
    // The job at `index` on the board starts; every other not yet collectable job is locked.
    void QuestActivated(int index);
    // The job at `index` is ready to collect; the others can be started again.
    void JobFinished(int index);
    // Pays the job at `index` and takes it off the board.
    void QuestCollected(int index);
    // Why the job cannot be started or collected now; absent when it can.
    std::optional<std::string> CheckStart(int index) const;
    std::optional<std::string> CheckCollect(int index) const;

    std::vector<MiniQuestInstance>& GetGeneratedJobs() { return *m_generatedJobs; }
    const std::vector<MiniQuestInstance>& GetGeneratedJobs() const { return *m_generatedJobs; }
    int GetSecondsUntilRefresh() const { return static_cast<int>(m_timeUntilReRoll); }
    // The smallest time left of a running job; -1 when none runs.
    double GetClosestTaskToFinishInSeconds() const;
    void RefreshMaxJobs();
    int MaxJobs() const { return m_maxJobs; }
    bool IsJobActive() const { return m_activeQuest; }

    // The first rarity whose running sum reaches `x`; COMMON (with an error) when none does.
    static Rarity DrawRarity(const LootTable& cumulative, float x);
    static LootTable BuildLootTable();
    // The in-game notifications; none until the notification manager hands itself over.
    void SetNotifier(IInGameNotifier* notifier) { m_notifier = notifier; }

private:
    void PreloaderFinished();
    void LoadingProfileData();
    void GamePaused() { m_saveRead = false; }
    void SavingProfileData();
    void ContractUpgraded();
    void ReRoll();
    bool HasWithdrawnJob() const;
    void VisitJobs();
    bool ValidIndex(int index) const;
    std::optional<MiniQuestInstance> Draw(const std::vector<MiniQuest>& candidates, bool locked) const;
    void SendRefresh() const;
    void WriteState(nlohmann::json& state) const;

    int m_maxJobs = 10;
    int m_refreshTime = 5400;
    std::vector<MiniQuestInstance> m_ownJobs;
    std::vector<MiniQuestInstance>* m_generatedJobs = &m_ownJobs;
    bool m_activeQuest = false;
    double m_timeUntilReRoll = 0;
    bool m_saveRead = false;
    bool m_preloaderInitilised = false;
    IInGameNotifier* m_notifier = nullptr;
};

}  // namespace Caramora
