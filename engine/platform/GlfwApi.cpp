/*
 * Fills the table of GLFW functions from linked addresses or from the shared library, leaving the
 * single load to SharedLibrary::Once.
 */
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
    // The macro chains one Resolve per function with &&, so the first one that fails ends the
    // chain and makes the result false.
    const auto fill = [&api](auto lookup, std::string& missing) {
#define CARAMORA_GLFW_LOAD(name) &&SharedLibrary::Resolve(api.name, #name, lookup, missing)
        return true CARAMORA_GLFW_FUNCTIONS(CARAMORA_GLFW_LOAD);
#undef CARAMORA_GLFW_LOAD
    };
    return SharedLibrary::LoadTable("libglfw.so.3", fill, error);
#endif
}

}  // namespace

const GlfwApi* GlfwApi::Get(std::string& error) {
    return SharedLibrary::Once<GlfwApi>(&Load, error);
}

}  // namespace eng
