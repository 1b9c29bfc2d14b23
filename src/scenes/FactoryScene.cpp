#include "src/scenes/FactoryScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/core/EventNames.h"
#include "src/core/OnStartSendEvent.h"

namespace Caramora {
namespace {

eng::Vec3 ReadVec3(const nlohmann::json& j, eng::Vec3 fallback) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

void FactoryScene::Build(eng::Scene& scene) {
    const auto text = eng::Runtime::Get().GetResources().LoadText("Scenes/" + scene.Name());
    nlohmann::json layout = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!layout.is_object()) {
        eng::Log::Error("Scene layout Scenes/" + scene.Name() +
                        " is missing or malformed; using an empty site");
        layout = nlohmann::json::object();
    }
    eng::Object& ground = scene.CreateObject("Ground");
    ground.transform().localScale = ReadVec3(layout.value("groundSize", nlohmann::json()), {40, 1, 40});
    eng::Object& factory = scene.CreateObject("Factory");
    factory.transform().localPosition =
        ReadVec3(layout.value("factoryPosition", nlohmann::json()), {2, 0, 19});
    factory.CreateChild("Dispenser")
        .AddComponent<Orlu::Events::OnStartSendEvent>(EventNames::m_DispenserActivated);
}

}  // namespace Caramora
