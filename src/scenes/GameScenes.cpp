#include "src/scenes/GameScenes.h"

#include <fmt/format.h>

#include "engine/core/SceneManager.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/Preloader.h"
#include "src/scenes/BootScene.h"
#include "src/scenes/FactoryScene.h"
#include "src/scenes/GlobalScene.h"

namespace Caramora {

void GameScenes::RegisterAll(eng::SceneManager& scenes) {
    scenes.Register(BootScene::kPath, &BootScene::Build, 1);
    // Background loads take a few frames, like a real load; later factories are larger.
    scenes.Register(Preloader::kGlobalScene, &GlobalScene::Build, 3);
    for (int i = 1; i <= 7; ++i)
        scenes.Register(fmt::format("{}Factory{:02}", FactorySceneLoader::kFactoryScenePath, i),
                        &FactoryScene::Build, 3 + i);
}

}  // namespace Caramora
