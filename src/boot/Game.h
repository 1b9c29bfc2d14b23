#pragma once
// Starts the game inside a runtime: registers the scenes and opens the boot scene. From then on the
// platform only calls Runtime::Tick().

namespace eng {
class Runtime;
}

namespace Caramora {

class Game {
public:
    static void Boot(eng::Runtime& runtime);
};

}  // namespace Caramora
