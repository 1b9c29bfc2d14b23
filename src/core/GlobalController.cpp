#include "src/core/GlobalController.h"

#include "src/core/FactorySceneLoader.h"
#include "src/core/IntroController.h"
#include "src/data/DataManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PreferencesManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"

namespace Caramora {

template <class T>
T* GlobalController::Cached(eng::Handle<T> GlobalController::*field) {
    GlobalController* registry = Instance();
    if (!registry) return nullptr;
    eng::Handle<T>& cached = registry->*field;
    if (!cached) cached = eng::Runtime::Get().FindObjectOfType<T>();
    return cached.Get();
}

Caramora::ProfileManager* GlobalController::ProfileManager() {
    return Cached(&GlobalController::m_profileManager);
}

Caramora::StatsManager* GlobalController::StatsManager() {
    return Cached(&GlobalController::m_statsManager);
}

Caramora::PreferencesManager* GlobalController::PreferencesManager() {
    GlobalController* registry = Instance();
    if (!registry) return nullptr;
    if (!registry->m_preferencesManager)
        registry->m_preferencesManager = std::make_unique<Caramora::PreferencesManager>();
    return registry->m_preferencesManager.get();
}

Caramora::DataManager* GlobalController::DataManager() {
    return Cached(&GlobalController::m_dataManager);
}

Caramora::BaaSManager* GlobalController::BaaSManager() {
    return Cached(&GlobalController::m_baaSManager);
}

Caramora::FactorySceneLoader* GlobalController::FactorySceneLoader() {
    return Cached(&GlobalController::m_factorySceneLoader);
}

Caramora::IntroController* GlobalController::IntroController() {
    return Cached(&GlobalController::m_introController);
}

GlobalController::GlobalController() = default;
GlobalController::~GlobalController() = default;

void GlobalController::Start() {
    eng::Runtime::Get().GetAnalytics().Start();
}

}  // namespace Caramora
