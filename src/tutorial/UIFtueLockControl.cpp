#include "src/tutorial/UIFtueLockControl.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora {

// The scene sets the parts up after the component is made: they are read from the first frame on.
void UIFtueLockControl::Start() {
    if (m_lockArg == FtueLockArgs::Invalid) eng::Log::Error("LockArg setup incorrectly");
    if (eng::Object* marker = m_lockObject.Get()) marker->SetActive(false);
    m_lockStatus = false;
}

void UIFtueLockControl::Update() {
    if (m_linkedUID.empty()) return;
    const FTUEManager* ftue = GlobalController::Get<FTUEManager>();
    const bool locked = ftue && ftue->IsLocked(m_lockArg, m_linkedUID);
    if (locked == m_lockStatus) return;
    m_lockStatus = locked;
    if (eng::Object* marker = m_lockObject.Get()) marker->SetActive(locked);
    if (m_lockStatusChangedAction) m_lockStatusChangedAction();
}

}  // namespace Caramora
