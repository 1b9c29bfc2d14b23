/*
 * Copies this object's position, once at start, into the spawn position of the controller found by
 * name; without that controller it logs an error and changes nothing.
 */
#include "src/world/SweetSpawner.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/world/SweetSpawnerController.h"

namespace Caramora {

void SweetSpawner::Start() {
    eng::Object* manager = eng::Runtime::Get().Find(SweetSpawnerController::kObjectName);
    auto* controller = manager ? manager->GetComponent<SweetSpawnerController>() : nullptr;
    if (!controller) {
        eng::Log::Error("No Sweet Spawner Manager found");
        return;
    }
    controller->m_SweetSpawnPosition = transform().Position();
}

}  // namespace Caramora
