/*
 * Ties the data folder to IndexedDB through Emscripten's IDBFS. Mount sets the callback and the
 * change hook, then starts loading; the result comes back from JavaScript through
 * caramora_storage_loaded. Persist goes the other way, with flags on Module that let one sync run
 * at a time.
 */
#include "engine/platform/WebStorage.h"

#include <emscripten.h>

#include "engine/platform/DataFolder.h"

namespace {

void (*g_ready)(bool) = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void caramora_storage_loaded(int stored) {
    if (g_ready) g_ready(stored != 0);
}

// The bodies below are JavaScript, which clang-format would misread.
// clang-format off
// The page reads Module.caramoraStoring to tell when the last change has reached IndexedDB.
EM_JS(void, caramora_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.error("caramora: cannot keep the data folder: " + e);
        // This answer comes while Mount is still running, which is why g_ready is set before the
        // mount call.
        _caramora_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.error("caramora: cannot read the stored data folder: " + error);
        _caramora_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, caramora_storage_persist, (), {
    if (Module.caramoraStoring) {
        // However many changes arrive during a sync, one flag asks for a single further pass,
        // which stores the folder as it is then.
        Module.caramoraStoreAgain = true;
        return;
    }
    Module.caramoraStoring = true;
    const store = function() {
        FS.syncfs(false, function(error) {
            if (error) console.error("caramora: storing the data folder failed: " + error);
            // Tested before caramoraStoring is cleared, so the page does not see storing as
            // finished while a change still waits.
            if (Module.caramoraStoreAgain) {
                Module.caramoraStoreAgain = false;
                store();
                return;
            }
            Module.caramoraStoring = false;
            Module.caramoraStores = (Module.caramoraStores || 0) + 1;
        });
    };
    store();
});
// clang-format on

namespace eng {

void WebStorage::Mount(const std::string& folder, void (*ready)(bool)) {
    g_ready = ready;
    DataFolder::SetChangeHook(&Persist);
    caramora_storage_mount(folder.c_str());
}

void WebStorage::Persist() {
    caramora_storage_persist();
}

}  // namespace eng
