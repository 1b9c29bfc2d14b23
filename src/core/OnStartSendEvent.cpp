/*
 * Reads both fields at Start, so set them before then.
 */
#include "src/core/OnStartSendEvent.h"

#include "src/core/EventManager.h"

namespace Orlu::Events {

void OnStartSendEvent::Start() {
    EventManager::Instance().SendEvent(m_eventName, m_eventArg);
}

}  // namespace Orlu::Events
