/*
 * Fills the jobs page from the job board: one row for each job, sorted by status, then ghost rows
 * for slots that later contracts open. BuildMenu subscribes to the refresh event and pins the
 * header before the first build, and Update then handles rebuilds and rewrites the countdown. Rows
 * are given board indexes, not their position on the page.
 */
#include "src/quests/FullScreenSubMenuJobs.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/data/DataManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/TaskEntryUI.h"

namespace Caramora {

void FullScreenSubMenuJobs::BuildMenu() {
    Listen(EventNames::m_RefreshJobUI);
    PinHeader(m_header.Get());
    BuildList();
}

void FullScreenSubMenuJobs::CloseMenu() {
    StopListening();
}

std::vector<int> FullScreenSubMenuJobs::ShownOrder(const MiniQuestManager& jobs) {
    const auto& board = jobs.GetGeneratedJobs();
    // Indexes are sorted instead of jobs, since a row needs its job's place on the board. If slot
    // 1 has the lowest status and slots 0 and 2 share another, the result is 1, 0, 2.
    std::vector<int> order(board.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&board](int a, int b) {
        return board[static_cast<std::size_t>(a)].GetStatus() <
               board[static_cast<std::size_t>(b)].GetStatus();
    });
    return order;
}

std::vector<int> FullScreenSubMenuJobs::LockedSlotLevels(DataManager& data, int contractIndex) {
    std::vector<int> levels;
    for (int index = contractIndex + 1; index < data.GetNumberOfTierUnlocks(); ++index)
        if (const Contract* contract = data.GetCopyContractByIndex(index))
            levels.insert(levels.end(), static_cast<std::size_t>(std::max(contract->GetJobsUnlocked(), 0)),
                          index + 1);
    return levels;
}

TaskEntryUI* FullScreenSubMenuJobs::Row(int number) {
    eng::Object* row = SpawnRow(m_entryPrefab, "job entry", fmt::format("Job{}", number));
    return row ? row->GetComponent<TaskEntryUI>() : nullptr;
}

void FullScreenSubMenuJobs::BuildList() {
    const MiniQuestManager* jobs = GlobalController::MiniQuestManager();
    if (!jobs) return;
    if (!m_entryPrefab) return eng::Log::Error("Prefab not found: job entry");
    // Both loops share this counter, so three jobs and two ghosts are named Job0 to Job4.
    int number = 0;
    for (const int index : ShownOrder(*jobs))
        if (TaskEntryUI* entry = Row(number++)) entry->SetInformation(index);
    DataManager* data = GlobalController::DataManager();
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!data || !profile) return;
    for (const int level : LockedSlotLevels(*data, profile->GetContractIndex()))
        if (TaskEntryUI* entry = Row(number++)) entry->SetAsGhost(level);
}

void FullScreenSubMenuJobs::Update() {
    RebuildIfAsked();
    const MiniQuestManager* jobs = GlobalController::MiniQuestManager();
    if (auto* text = m_refreshText.Get(); text && jobs)
        text->text = fmt::format("Job Refresh: {0}",
                                 Orlu::TimeUtils::SecondsToTimeString(jobs->GetSecondsUntilRefresh()));
}

}  // namespace Caramora
