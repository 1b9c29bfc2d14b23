#include "src/scenes/FactoryScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "src/core/EventNames.h"
#include "src/core/OnStartSendEvent.h"
#include "src/scenes/WorldPrefabs.h"

namespace Caramora {

void FactoryScene::Build(eng::Scene& scene) {
    const nlohmann::json layout = WorldPrefabs::LoadLayout(scene.Name());
    eng::Object& ground = scene.CreateObject("Ground");
    ground.transform().localScale =
        WorldPrefabs::ReadVec3(layout.value("groundSize", nlohmann::json()), {40, 1, 40});
    eng::Object& factory = scene.CreateObject("Factory");
    factory.transform().localPosition =
        WorldPrefabs::ReadVec3(layout.value("factoryPosition", nlohmann::json()), {2, 0, 19});
    WorldPrefabs::FactoryBuilding(factory, layout.value("building", nlohmann::json::object()));
    factory.CreateChild("Dispenser")
        .AddComponent<Orlu::Events::OnStartSendEvent>(EventNames::m_DispenserActivated);
    for (const auto& prop : layout.value("props", nlohmann::json::array()))
        if (prop.is_object()) WorldPrefabs::Prop(scene, prop);
}

}  // namespace Caramora
