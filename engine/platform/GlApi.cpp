/*
 * Fills one process-wide table of OpenGL functions, from linked addresses or by looking up each
 * name, and hands it out only once the whole table is filled.
 */
#include "engine/platform/GlApi.h"

#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

GlApi g_api;
bool g_loaded = false;

}  // namespace

bool GlApi::Load(Lookup lookup, std::string& error) {
#ifdef CARAMORA_MEDIA_LINKED
    (void)lookup;
    (void)error;
#define CARAMORA_GL_LINKED(name) g_api.name = &::name;
    CARAMORA_GL_FUNCTIONS(CARAMORA_GL_LINKED)
#undef CARAMORA_GL_LINKED
    g_loaded = true;
#else
    const auto find = [lookup](const char* name) { return reinterpret_cast<void*>(lookup(name)); };
    std::string missing;
#define CARAMORA_GL_LOAD(name) &&SharedLibrary::Resolve(g_api.name, #name, find, missing)
    // Expands to true && Resolve(...) && ..., so the first name that fails ends the search and the
    // later slots are left untouched.
    g_loaded = true CARAMORA_GL_FUNCTIONS(CARAMORA_GL_LOAD);
#undef CARAMORA_GL_LOAD
    if (!g_loaded) error = "the OpenGL context lacks " + missing;
#endif
    return g_loaded;
}

const GlApi* GlApi::Current() {
    return g_loaded ? &g_api : nullptr;
}

}  // namespace eng
