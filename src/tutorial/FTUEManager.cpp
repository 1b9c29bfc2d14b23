#include "src/tutorial/FTUEManager.h"

#include <nlohmann/json.hpp>

#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/interaction/InteractAction.h"
#include "src/tutorial/FtueScript.h"
#include "src/ui/FullScreenMenuContainer.h"

namespace Caramora {

void FTUEManager::Awake() {
    GlobalController::Register(*this);
    if (!s_skip && m_isFirstRun && m_isFirstRun()) m_runner = FtueRunner(FtueScript::Build());
    m_running = !m_runner.Finished();
    InteractAction::s_tutorialRunning = m_running;
    FullScreenMenuContainer::SetTabLockQuery(
        [this](const std::string& uid) { return m_runner.IsLocked(FtueLockArgs::Tab, uid); });
    StateReport::SetProvider(kStateProvider, [this](nlohmann::json& state) {
        state["ftueEntry"] = m_runner.EntryPosition();
        state["ftueFinished"] = m_runner.Finished();
        state["ftueWaitingFor"] = m_runner.WaitingFor();
    });
}

void FTUEManager::OnDestroy() {
    StateReport::RemoveProvider(kStateProvider);
    FullScreenMenuContainer::SetTabLockQuery({});
}

void FTUEManager::Update() {
    if (!m_running || !m_world) return;
    m_world->Apply();
    m_runner.Run(*m_world);
    if (m_runner.Finished()) Finish();
}

void FTUEManager::Finish() {
    m_world->Apply();
    m_running = false;
    InteractAction::s_tutorialRunning = false;
}

}  // namespace Caramora
