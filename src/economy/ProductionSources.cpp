/*
 * Keeps one entry per slot, pairing the interface pointer with a handle to the component that owns
 * it. Find checks that handle first, so a destroyed manager reads as null.
 */
#include "src/economy/ProductionSources.h"

#include <array>

#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"

namespace Caramora {
namespace {

struct Entry {
    eng::Handle<eng::Component> owner;
    void* source = nullptr;
};

std::array<Entry, 2>& Entries() {
    static eng::SessionValue<std::array<Entry, 2>> entries;
    return entries.Get();
}

}  // namespace

// A later registration in the same slot replaces the earlier one. The pointer must already be cast
// to the slot's interface, because the readers cast it straight back to that type.
void ProductionSources::Put(Slot slot, eng::Component& owner, void* source) {
    Entries()[static_cast<std::size_t>(slot)] = {eng::Handle<eng::Component>(&owner), source};
}

void* ProductionSources::Find(Slot slot) {
    const Entry& entry = Entries()[static_cast<std::size_t>(slot)];
    return entry.owner ? entry.source : nullptr;
}

}  // namespace Caramora
