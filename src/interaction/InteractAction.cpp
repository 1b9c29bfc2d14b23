/*
 * Keeps the registry that taps are matched against: Awake adds a handle and OnDestroy removes it.
 * A subclass that overrides either must call the base version, or its registration breaks.
 */
#include "src/interaction/InteractAction.h"

#include <algorithm>

#include "src/interaction/InputManager.h"

namespace Caramora {

std::vector<eng::Handle<InteractAction>>& InteractAction::Registry() {
    static eng::SessionValue<std::vector<eng::Handle<InteractAction>>> registry;
    return registry.Get();
}

bool InteractAction::InteractionsEnabled() const {
    return InputManager::s_enableInteractions;
}

std::vector<InteractAction*> InteractAction::GetInteractActions() {
    std::vector<InteractAction*> out;
    for (const auto& h : Registry())
        if (InteractAction* a = h.Get()) out.push_back(a);
    return out;
}

void InteractAction::Awake() {
    Registry().emplace_back(this);
}

void InteractAction::OnDestroy() {
    // Handles whose object has already gone are swept out in the same pass.
    std::erase_if(Registry(), [this](const eng::Handle<InteractAction>& h) { return !h || h.Get() == this; });
}

}  // namespace Caramora
