#pragma once
// The service registry: hands out the one instance of each manager, found in the loaded scenes on
// first use and cached. It owns none of them.

#include "engine/core/Lifetime.h"
#include "src/core/Singleton.h"

namespace Caramora {

class DataManager;
class FactorySceneLoader;
class IntroController;

class GlobalController : public Orlu::Singleton<GlobalController> {
public:
    static Caramora::DataManager* DataManager();
    static Caramora::FactorySceneLoader* FactorySceneLoader();
    static Caramora::IntroController* IntroController();

    void Start() override;

private:
    template <class T>
    static T* Cached(eng::Handle<T> GlobalController::*field);

    eng::Handle<Caramora::DataManager> m_dataManager;
    eng::Handle<Caramora::IntroController> m_introController;
    eng::Handle<Caramora::FactorySceneLoader> m_factorySceneLoader;
};

}  // namespace Caramora
