#pragma once
// Draws a frame of the running game: the main camera's view of the world, then every canvas. The
// window has a GL renderer; headless runs use NullRenderer.

#include <filesystem>
#include <string>

namespace eng {

class Runtime;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const Runtime& runtime) = 0;
    // Writes the last frame as PNG; false with a reason when it cannot.
    virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace eng
