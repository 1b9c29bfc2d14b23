/*
 * Keeps the registered managers in a map keyed by type, with one address standing for each type.
 */
#include "src/core/GlobalController.h"

#include <map>

#include "engine/platform/SessionValue.h"

namespace Caramora {
namespace {

struct Entry {
    eng::Handle<eng::Component> component;
    // Find returns an untyped pointer that Get casts straight to T, so it must be the address
    // handed in as T; the component base may lie at another address.
    void* exact = nullptr;
};

std::map<const void*, Entry>& Entries() {
    static eng::SessionValue<std::map<const void*, Entry>> entries;
    return entries.Get();
}

}  // namespace

void GlobalController::Put(TypeKey key, eng::Component& manager, void* exact) {
    Entries()[key] = Entry{eng::Handle<eng::Component>(&manager), exact};
}

void* GlobalController::Find(TypeKey key) {
    // Without a registry instance even living managers read as absent.
    if (!Instance()) return nullptr;
    const auto it = Entries().find(key);
    return it != Entries().end() && it->second.component ? it->second.exact : nullptr;
}

GlobalController::GlobalController() = default;
GlobalController::~GlobalController() = default;

void GlobalController::Start() {
    eng::Runtime::Get().GetAnalytics().Start();
}

}  // namespace Caramora
