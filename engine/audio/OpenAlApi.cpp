/*
 * Fills a table of OpenAL function pointers, from functions linked into the program or, in other
 * builds, by name from the shared library at run time.
 */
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
    const auto fill = [&api](auto lookup, std::string& missing) {
#define CARAMORA_OPENAL_LOAD(name) &&SharedLibrary::Resolve(api.name, #name, lookup, missing)
        // Each function adds another && term, so the lookups stop at the first one that fails.
        return true CARAMORA_OPENAL_FUNCTIONS(CARAMORA_OPENAL_LOAD);
#undef CARAMORA_OPENAL_LOAD
    };
    return SharedLibrary::LoadTable("libopenal.so.1", fill, error);
#endif
}

}  // namespace

const OpenAlApi* OpenAlApi::Get(std::string& error) {
    return SharedLibrary::Once<OpenAlApi>(&Load, error);
}

}  // namespace eng
