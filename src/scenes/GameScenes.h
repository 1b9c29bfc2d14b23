#pragma once
// Registers every scene of the game with the engine.

namespace eng {
class SceneManager;
}

namespace Caramora {

class GameScenes {
public:
    static void RegisterAll(eng::SceneManager& scenes);
};

}  // namespace Caramora
