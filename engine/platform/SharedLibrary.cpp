/*
 * Wraps dlopen and dlsym, and turns a failed load into a readable reason.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

void* SharedLibrary::Open(const char* name, std::string& error) {
    // RTLD_NOW binds the library's undefined symbols here, so an unresolved one fails the load
    // instead of a later call.
    void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        error = std::string("cannot load ") + name + (why ? std::string(" (") + why + ")" : std::string());
    }
    return library;
}

void* SharedLibrary::Symbol(void* library, const char* name) {
    return ::dlsym(library, name);
}

}  // namespace eng
