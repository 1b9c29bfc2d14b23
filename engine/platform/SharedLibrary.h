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
};

}  // namespace eng
