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
// IndexedDB is written in the background and a page being closed or reloaded does not wait for it,
// so every change is first written to a journal in localStorage, which is synchronous: the next
// visit loads IndexedDB, lays the journal over it and stores the result back. The journal holds the
// files changed since the last store that finished (the whole folder while it is small), and the
// names of all files, so a removal is kept too.
EM_JS(void, caramora_storage_install, (const char* folder), {
    const root = UTF8ToString(folder);
    const kJournal = "caramora-journal:" + root;
    const kWholeFolderBytes = 1 << 20;
    const files = function() {
        const found = [];
        const walk = function(dir) {
            for (const name of FS.readdir(dir)) {
                if (name === "." || name === "..") continue;
                const path = dir + "/" + name;
                const stat = FS.stat(path);
                if (FS.isDir(stat.mode)) walk(path);
                else found.push({path: path, stat: stat});
            }
        };
        walk(root);
        return found;
    };
    const encode = function(bytes) {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const decode = function(text) {
        const raw = atob(text);
        const bytes = new Uint8Array(raw.length);
        for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
        return bytes;
    };
    const storage = {
        storedUpTo: 0,  // mtime (ms) up to which IndexedDB holds every change
        writeJournal: function() {
            const all = files();
            const total = all.reduce(function(sum, f) { return sum + f.stat.size; }, 0);
            const journal = {names: all.map(function(f) { return f.path; }), files: {}};
            for (const f of all)
                if (total <= kWholeFolderBytes || f.stat.mtime.getTime() >= storage.storedUpTo)
                    journal.files[f.path] = encode(FS.readFile(f.path));
            try {
                localStorage.setItem(kJournal, JSON.stringify(journal));
            } catch (e) {
                console.warn("caramora: the quick copy of the save failed (" + e + "); IndexedDB keeps it");
            }
        },
        applyJournal: function() {
            let journal = null;
            try {
                journal = JSON.parse(localStorage.getItem(kJournal) || "null");
            } catch (e) {
                console.warn("caramora: the quick copy of the save is unreadable: " + e);
            }
            if (!journal || !Array.isArray(journal.names) || typeof journal.files !== "object") return false;
            const inside = function(path) { return path.startsWith(root + "/") && path.indexOf("/../") < 0; };
            for (const f of files())
                if (journal.names.indexOf(f.path) < 0) FS.unlink(f.path);
            for (const path in journal.files) {
                if (!inside(path)) continue;
                FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
                FS.writeFile(path, decode(journal.files[path]));
            }
            return true;
        },
        store: function() {
            if (Module.caramoraStoring) {
                Module.caramoraStoreAgain = true;
                return;
            }
            Module.caramoraStoring = true;
            const started = Date.now();
            FS.syncfs(false, function(error) {
                Module.caramoraStoring = false;
                if (error) {
                    console.error("caramora: storing the data folder failed: " + error);
                } else {
                    storage.storedUpTo = started;
                    Module.caramoraStores = (Module.caramoraStores || 0) + 1;
                }
                if (Module.caramoraStoreAgain) {
                    Module.caramoraStoreAgain = false;
                    storage.store();
                } else if (!error) {
                    try { localStorage.removeItem(kJournal); } catch (e) {}
                }
            });
        },
        persist: function() {
            storage.writeJournal();
            storage.store();
        },
    };
    Module.caramoraStorage = storage;
    try {
        FS.mkdirTree(root);
        FS.mount(IDBFS, {}, root);
    } catch (e) {
        console.error("caramora: cannot keep the data folder: " + e);
        _caramora_storage_loaded(0);
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.error("caramora: cannot read the stored data folder: " + error);
        if (storage.applyJournal()) storage.store();
        _caramora_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, caramora_storage_persist, (), {
    if (Module.caramoraStorage) Module.caramoraStorage.persist();
});
// clang-format on

namespace eng {

void WebStorage::Mount(const std::string& folder, void (*ready)(bool)) {
    g_ready = ready;
    DataFolder::SetChangeHook(&Persist);
    caramora_storage_install(folder.c_str());
}

void WebStorage::Persist() {
    caramora_storage_persist();
}

}  // namespace eng
