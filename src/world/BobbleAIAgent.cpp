#include "src/world/BobbleAIAgent.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"

namespace Caramora {

void BobbleAIAgent::Start() {
    frequency = eng::Random::Scenery().Range(9.0f, 11.0f);
}

void BobbleAIAgent::Update() {
    transform().localPosition.y = (std::sin(eng::Time::time() * frequency) + 1) * magnitude;
}

}  // namespace Caramora
