/*
 * The scenes are registered first because the boot scene is then requested by its path.
 */
#include "src/boot/Game.h"

#include "engine/core/Runtime.h"
#include "src/scenes/BootScene.h"
#include "src/scenes/GameScenes.h"

namespace Caramora {

void Game::Boot(eng::Runtime& runtime) {
    GameScenes::RegisterAll(runtime.Scenes());
    runtime.Scenes().LoadScene(BootScene::kPath);
}

}  // namespace Caramora
