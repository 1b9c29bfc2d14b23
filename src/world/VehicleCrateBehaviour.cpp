/*
 * Takes sweets by passing m_numOfSweetsToCollect to the packaging room as a negative change of its
 * count; when the room cannot be found it logs an error and takes nothing.
 */
#include "src/world/VehicleCrateBehaviour.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/world/PackagingRoomManager.h"

namespace Caramora {

void VehicleCrateBehaviour::CollectCratesFromFactory() {
    eng::Object* object = eng::Runtime::Get().Find(PackagingRoomManager::kObjectName);
    auto* room = object ? object->GetComponent<PackagingRoomManager>() : nullptr;
    if (!room) {
        eng::Log::Error("Couldn't find Packaging Room Manager");
        return;
    }
    room->SweetCountChangeBy(-m_numOfSweetsToCollect);
}

}  // namespace Caramora
