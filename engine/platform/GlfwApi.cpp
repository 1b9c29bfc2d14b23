#include "engine/platform/GlfwApi.h"

#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

bool Load(GlfwApi& api, std::string& error) {
#ifdef CARAMORA_MEDIA_LINKED
    (void)error;
#define CARAMORA_GLFW_LINKED(name) api.name = &::name;
    CARAMORA_GLFW_FUNCTIONS(CARAMORA_GLFW_LINKED)
#undef CARAMORA_GLFW_LINKED
    return true;
#else
    void* library = SharedLibrary::Open("libglfw.so.3", error);
    if (!library) return false;
    const auto lookup = [library](const char* name) { return SharedLibrary::Symbol(library, name); };
    std::string missing;
#define CARAMORA_GLFW_LOAD(name) &&SharedLibrary::Resolve(api.name, #name, lookup, missing)
    const bool complete = true CARAMORA_GLFW_FUNCTIONS(CARAMORA_GLFW_LOAD);
#undef CARAMORA_GLFW_LOAD
    if (!complete) error = "libglfw.so.3 lacks " + missing;
    return complete;
#endif
}

}  // namespace

const GlfwApi* GlfwApi::Get(std::string& error) {
    static GlfwApi api;
    static std::string loadError;
    static const bool loaded = Load(api, loadError);
    if (!loaded) error = loadError;
    return loaded ? &api : nullptr;
}

}  // namespace eng
