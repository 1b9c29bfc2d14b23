#include "engine/audio/OpenAlApi.h"

#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

bool Load(OpenAlApi& api, std::string& error) {
#ifdef CARAMORA_MEDIA_LINKED
    (void)error;
#define CARAMORA_OPENAL_LINKED(name) api.name = &::name;
    CARAMORA_OPENAL_FUNCTIONS(CARAMORA_OPENAL_LINKED)
#undef CARAMORA_OPENAL_LINKED
    return true;
#else
    void* library = SharedLibrary::Open("libopenal.so.1", error);
    if (!library) return false;
    const auto lookup = [library](const char* name) { return SharedLibrary::Symbol(library, name); };
    std::string missing;
#define CARAMORA_OPENAL_LOAD(name) &&SharedLibrary::Resolve(api.name, #name, lookup, missing)
    const bool complete = true CARAMORA_OPENAL_FUNCTIONS(CARAMORA_OPENAL_LOAD);
#undef CARAMORA_OPENAL_LOAD
    if (!complete) error = "libopenal.so.1 lacks " + missing;
    return complete;
#endif
}

}  // namespace

const OpenAlApi* OpenAlApi::Get(std::string& error) {
    static OpenAlApi api;
    static std::string loadError;
    static const bool loaded = Load(api, loadError);
    if (!loaded) error = loadError;
    return loaded ? &api : nullptr;
}

}  // namespace eng
