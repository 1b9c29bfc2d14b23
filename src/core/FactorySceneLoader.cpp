/*
 * Chooses a factory scene from the contract's index and announces it once it has loaded. At boot a
 * caller asks for the path, and because both loading flags start true, Update then sends the
 * preloader events followed by the factory events. A later LoadFactoryScene runs a coroutine that
 * swaps the scenes and raises only the factory flag, so the preloader events are not repeated.
 */
#include "src/core/FactorySceneLoader.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"

namespace Caramora {

using Orlu::Events::EventManager;

void FactorySceneLoader::Awake() {
    GlobalController::Register(*this);
    m_factoryNames = {"Factory01", "Factory02", "Factory03", "Factory04",
                      "Factory05", "Factory06", "Factory07"};
}

std::string FactorySceneLoader::GetFactoryScenePathToLoad() {
    RetrieveCurrentFactoryIndex();
    return kFactoryScenePath + GetLoadedFactoryName();
}

std::string FactorySceneLoader::GetLoadedFactoryName() const {
    // Throws std::out_of_range before Awake has filled the list; afterwards
    // RetrieveCurrentFactoryIndex keeps the index within 0 to 6.
    return m_factoryNames.at(static_cast<std::size_t>(m_currentFactoryIndex));
}

void FactorySceneLoader::RetrieveCurrentFactoryIndex() {
    const int index = m_contractFactoryIndex ? m_contractFactoryIndex() : 0;
    const int last = static_cast<int>(m_factoryNames.size()) - 1;
    // A contract row naming a factory we do not have must not take the game down.
    if (index < 0 || index > last) {
        eng::Log::Error(
            fmt::format("Contract names factory index {}, which does not exist; using factory 0", index));
        m_currentFactoryIndex = 0;
        return;
    }
    m_currentFactoryIndex = index;
}

void FactorySceneLoader::Update() {
    if (!m_loadingNextFactoryScene && !m_loadingFactorySceneFromPreloader) return;
    const eng::Scene* scene = eng::Runtime::Get().Scenes().GetSceneByName(GetLoadedFactoryName());
    // The flags stay set while the scene is loading, so the test is simply repeated next frame.
    if (!scene || !scene->IsLoaded()) return;
    auto& bus = EventManager::Instance();
    if (m_loadingFactorySceneFromPreloader) {
        m_loadingFactorySceneFromPreloader = false;
        bus.SendEvent(EventNames::m_PreloaderFinished);
        bus.SendEvent(EventNames::m_AfterPreloaderFinished);
    }
    if (m_loadingNextFactoryScene) {
        bus.SendEvent(EventNames::m_FactorySceneLoaded);
        bus.SendEvent(EventNames::m_BuildingSpawnerCreateAllBuildings);
        // A swap requested by one of these listeners is not lost here, since its coroutine raises
        // the flag again only after two frame ends.
        m_loadingNextFactoryScene = false;
    }
}

void FactorySceneLoader::LoadFactoryScene() {
    StartCoroutine(SwapFactoryScene());
}

eng::Coroutine FactorySceneLoader::SwapFactoryScene() {
    co_await eng::EndOfFrame();
    auto& scenes = eng::Runtime::Get().Scenes();
    // The old scene must be unloaded before the index is refreshed, because its name is derived
    // from that index: going from 2 to 3 unloads Factory03 and loads Factory04.
    scenes.UnloadSceneAsync(GetLoadedFactoryName());
    RetrieveCurrentFactoryIndex();
    scenes.LoadSceneAsync(kFactoryScenePath + GetLoadedFactoryName(), eng::LoadSceneMode::Additive);
    co_await eng::EndOfFrame();
    m_loadingNextFactoryScene = true;
}

}  // namespace Caramora
