#include "src/scenes/GlobalScene.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/IntroController.h"
#include "src/core/SceneLoaded.h"

namespace Caramora {

void GlobalScene::Build(eng::Scene& scene) {
    scene.CreateObject("CameraManager");
    auto& hud = scene.CreateObject("HUDCanvas").AddComponent<eng::ui::CanvasGroup>();
    auto& intro = scene.CreateObject("IntroController").AddComponent<IntroController>();
    intro.m_uiCanvasGroup = &hud;
    scene.CreateObject("SceneLoaded").AddComponent<SceneLoaded>();
}

}  // namespace Caramora
