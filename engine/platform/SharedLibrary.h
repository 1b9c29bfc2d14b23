#pragma once
// A system library opened while the game runs, not at its start: the window, GL and sound libraries
// (and the X libraries below them) are opened when a window opens, so headless runs never load them.
// Builds that link those libraries in (the browser build) fill the same tables from the linked
// functions instead.

#include <string>

namespace eng {

class SharedLibrary {
public:
    // Opens the library (kept open for the rest of the process); null, with the reason, when absent.
    static void* Open(const char* name, std::string& error);
    static void* Symbol(void* library, const char* name);

    // Fills one function pointer from a symbol lookup; false (with the name in `missing`) when absent.
    template <class Fn, class Lookup>
    static bool Resolve(Fn& slot, const char* name, Lookup lookup, std::string& missing) {
        slot = reinterpret_cast<Fn>(lookup(name));
        if (!slot) missing = name;
        return slot != nullptr;
    }

    // Opens `name` and fills a table of its functions with `fill(lookup, missing)`; false, with the
    // reason, when the library or one of the functions is absent.
    template <class Fill>
    static bool LoadTable(const char* name, Fill fill, std::string& error) {
        void* library = Open(name, error);
        if (!library) return false;
        std::string missing;
        const auto lookup = [library](const char* symbol) { return Symbol(library, symbol); };
        if (fill(lookup, missing)) return true;
        error = std::string(name) + " lacks " + missing;
        return false;
    }

    // The table `load` fills, loaded on the first call only; null, with the reason, when it failed.
    template <class Api>
    static const Api* Once(bool (*load)(Api&, std::string&), std::string& error) {
        static Api api;
        static std::string loadError;
        static const bool loaded = load(api, loadError);
        if (!loaded) error = loadError;
        return loaded ? &api : nullptr;
    }
};

}  // namespace eng
