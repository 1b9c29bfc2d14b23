#include "src/core/GlobalController.h"

#include "src/core/FactorySceneLoader.h"
#include "src/core/IntroController.h"
#include "src/data/DataManager.h"

namespace Caramora {

template <class T>
T* GlobalController::Cached(eng::Handle<T> GlobalController::*field) {
    GlobalController* registry = Instance();
    if (!registry) return nullptr;
    eng::Handle<T>& cached = registry->*field;
    if (!cached) cached = eng::Runtime::Get().FindObjectOfType<T>();
    return cached.Get();
}

Caramora::DataManager* GlobalController::DataManager() {
    return Cached(&GlobalController::m_dataManager);
}

Caramora::FactorySceneLoader* GlobalController::FactorySceneLoader() {
    return Cached(&GlobalController::m_factorySceneLoader);
}

Caramora::IntroController* GlobalController::IntroController() {
    return Cached(&GlobalController::m_introController);
}

void GlobalController::Start() {
    eng::Runtime::Get().GetAnalytics().Start();
}

}  // namespace Caramora
