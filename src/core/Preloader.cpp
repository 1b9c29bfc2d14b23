#include "src/core/Preloader.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/core/SceneLoaded.h"
#include "src/core/StateReport.h"

namespace Caramora {
namespace {

constexpr const char* kStateReportName = "boot";

}  // namespace

void Preloader::Start() {
    StartCoroutine(UpdateLoadingBar());
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) { state["booted"] = Booted(); });
}

void Preloader::OnDestroy() {
    StateReport::RemoveProvider(kStateReportName);
}

bool Preloader::Booted() const {
    // The objects that go after the fade are gone once it is over.
    const bool faded = m_triggeredTransition && m_objectsToDestroyAfterDelay.empty();
    const IntroController* intro = GlobalController::IntroController();
    return faded && intro && intro->IsCameraReady();
}

void Preloader::Update() {
    if (!m_managersFinishedInit) SwitchOnNextManager();

    const auto& [global, factory] = m_asyncOperations;
    if (global && factory && global->Progress() >= eng::SceneManager::kHeldProgress &&
        factory->Progress() >= eng::SceneManager::kHeldProgress && m_managersFinishedInit &&
        !m_activatedScenes) {
        m_activatedScenes = true;
        global->allowSceneActivation = true;
        factory->allowSceneActivation = true;
        // Drops the slots' references; each LoadSceneHeld keeps its own until its load is done.
        // global and factory refer to these slots, so they are empty from here on.
        m_asyncOperations = {};
    }

    // Activation has only been permitted so far; the boot screen must stay until a SceneLoaded has
    // started.
    if (m_activatedScenes && SceneLoaded::IsLoaded() && !m_triggeredTransition) {
        m_triggeredTransition = true;
        StartTransition();
    }
}

// One call takes one entry, and an empty handle still uses up its turn. With three managers the
// third call also switches on the others and starts the loads; with none, the first call does.
void Preloader::SwitchOnNextManager() {
    const int count = static_cast<int>(m_LoadOrderManagers.size());
    if (m_managerIndex < count) {
        if (eng::Object* manager = m_LoadOrderManagers[static_cast<std::size_t>(m_managerIndex)].Get())
            manager->SetActive(true);
        ++m_managerIndex;
    }
    if (m_managerIndex < count) return;
    m_managersFinishedInit = true;
    for (auto& other : m_OtherManagers)
        if (eng::Object* o = other.Get()) o->SetActive(true);
    StartSceneLoads();
}

void Preloader::StartSceneLoads() {
    std::string factoryPath;
    if (FactorySceneLoader* loader = GlobalController::FactorySceneLoader()) {
        factoryPath = loader->GetFactoryScenePathToLoad();
    } else {
        eng::Log::Error("Preloader: FactorySceneLoader is not switched on; loading the first factory");
        factoryPath = std::string(FactorySceneLoader::kFactoryScenePath) + "Factory01";
    }
    StartCoroutine(LoadSceneHeld(kGlobalScene, 0));
    StartCoroutine(LoadSceneHeld(factoryPath, 1));
}

// path is taken by value because the coroutine resumes after StartSceneLoads has returned and its
// local string is gone.
eng::Coroutine Preloader::LoadSceneHeld(std::string path, int slot) {
    co_await eng::EndOfFrame();
    auto op = eng::Runtime::Get().Scenes().LoadSceneAsync(path, eng::LoadSceneMode::Additive);
    if (!op) co_return;  // logged by the scene manager; the boot screen stays up
    op->allowSceneActivation = false;
    m_asyncOperations[static_cast<std::size_t>(slot)] = op;
    const auto loaded = [op] { return op->IsDone(); };
    co_await eng::WaitUntil(loaded);
}

float Preloader::LoadingBarFill() const {
    const auto* bar = m_loadingBar.Get();
    return bar ? bar->fillAmount : 0;
}

eng::Coroutine Preloader::UpdateLoadingBar() {
    while (!proceed) {
        const auto& [global, factory] = m_asyncOperations;
        if (global && factory) {
            // The loads start only after the last manager, so the managers' share is already 1
            // here. With the global load at half of kHeldProgress and the factory at 0, the fill
            // is (1 + 0.5 + 0) * 0.33333, about 0.5.
            const int count = static_cast<int>(m_LoadOrderManagers.size());
            // With no ordered managers that share of the bar is complete from the start.
            const float managers = count == 0 ? 1.0f
                                              : static_cast<float>(std::clamp(m_managerIndex, 0, count)) /
                                                    static_cast<float>(count);
            const float fill =
                (managers + eng::Mathf::Clamp01(global->Progress() / eng::SceneManager::kHeldProgress) +
                 eng::Mathf::Clamp01(factory->Progress() / eng::SceneManager::kHeldProgress)) *
                0.33333f;
            if (auto* bar = m_loadingBar.Get()) bar->fillAmount = fill;
            // Three full shares give 0.99999, not 1, hence the lower threshold.
            if (fill >= 0.99f) {
                proceed = true;
                co_return;
            }
        }
        co_await eng::NextFrame();
    }
}

void Preloader::StartTransition() {
    StartCoroutine(DestroyAfter(0, &m_objectsToDestroyStartOfTransition));
    for (auto* layer : {&m_SkyBackgroundTransitionImage, &m_LogoTransitionImage, &m_BackgroundTransition})
        if (auto* transition = layer->Get()) transition->FadeOut(kTransitionOutTime);
    StartCoroutine(DestroyAfter(kTransitionOutTime, &m_objectsToDestroyAfterDelay));
}

// Destroys from the last entry to the first and skips objects already gone. The list must outlive
// the wait, which is why StartTransition passes members and not locals.
eng::Coroutine Preloader::DestroyAfter(float seconds, std::vector<eng::Handle<eng::Object>>* objects) {
    co_await eng::WaitForSeconds(seconds);
    for (auto it = objects->rbegin(); it != objects->rend(); ++it)
        if (eng::Object* o = it->Get()) eng::Runtime::Get().Destroy(*o);
    objects->clear();
}

}  // namespace Caramora
