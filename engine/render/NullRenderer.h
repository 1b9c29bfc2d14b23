#pragma once
// The renderer of headless runs: builds the frame's world view and interface draw list like the GL
// renderer does (so layouts and culling run the same code), and draws nothing.

#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
public:
    void Render(const Runtime& runtime) override;
    bool Screenshot(const std::filesystem::path& file, std::string& error) override;

    std::size_t LastMeshCount() const { return m_meshes; }
    std::size_t LastUiCommandCount() const { return m_uiCommands; }

private:
    std::size_t m_meshes = 0;
    std::size_t m_uiCommands = 0;
};

}  // namespace eng
