/*
 * Keeps only the sizes of the frame's two draw lists; outlined meshes count twice, and without a
 * main camera the mesh count is 0.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

void NullRenderer::Render(const Runtime& runtime) {
    m_meshes = SceneView::Build(runtime, Camera::Main()).meshes.size();
    m_uiCommands = ui::UiRenderer::Build(runtime).size();
}

bool NullRenderer::Screenshot(const std::filesystem::path&, std::string& error) {
    error = "screenshots need a window (this run is headless)";
    return false;
}

}  // namespace eng
