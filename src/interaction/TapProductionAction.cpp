/*
 * Looks the TapController up by its object's name on every call and passes one tap on to it. Apply
 * uses the lookup's result directly, so it has to follow a Check that allowed the tap.
 */
#include "src/interaction/TapProductionAction.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/interaction/TapController.h"

namespace Caramora {
namespace {

TapController* Controller() {
    eng::Object* object = eng::Runtime::Get().Find(TapController::kObjectName);
    return object ? object->GetComponent<TapController>() : nullptr;
}

}  // namespace

ActionCheck TapProductionAction::Check() const {
    if (!Controller()) return ActionCheck::Refuse("no production control");
    if (!TapController::s_tapsAllowed) return ActionCheck::Refuse("taps are switched off");
    return ActionCheck::Allow();
}

void TapProductionAction::Apply() {
    Controller()->ProductionButtonClicked();
}

}  // namespace Caramora
