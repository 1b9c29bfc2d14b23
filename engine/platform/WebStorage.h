#pragma once
// The browser keeps the data folder in IndexedDB. The folder's files live in memory while the game
// runs: they are loaded once before the game starts, and after every change (DataFolder's change
// hook) the whole folder is stored back in one IndexedDB transaction, so a closed tab keeps either
// the old or the new save, never a mix.

#include <string>

namespace eng {

class WebStorage {
public:
    // Mounts IndexedDB at `folder`, loads what it holds and then calls `ready` (with false when the
    // browser keeps no storage, e.g. in a private window: the game then plays without keeping
    // progress). Installs Persist() as DataFolder's change hook.
    static void Mount(const std::string& folder, void (*ready)(bool stored));
    // Stores the folder away; a change during a running store is stored again once it ends.
    static void Persist();
};

}  // namespace eng
