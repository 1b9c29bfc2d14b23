#pragma once
// The service registry: hands out the one instance of each manager, found in the loaded scenes on
// first use and cached. It owns none of them but the preferences, which have no scene object.

#include <memory>

#include "engine/core/Lifetime.h"
#include "src/core/Singleton.h"

namespace Caramora {

class BaaSManager;
class AccidentManager;
class AdsManager;
class AudioManager;
class BoostsManager;
class CurrencyManager;
class CameraManager;
class DataManager;
class InputManager;
class MiniQuestManager;
class QuestManager;
class MenuManager;
class FactorySceneLoader;
class IntroController;
class PreferencesManager;
class ProfileManager;
class StaffManager;
class StatsManager;

class GlobalController : public Orlu::Singleton<GlobalController> {
public:
    static Caramora::ProfileManager* ProfileManager();
    static Caramora::DataManager* DataManager();
    static Caramora::BaaSManager* BaaSManager();
    static Caramora::StatsManager* StatsManager();
    // The one manager the registry owns: made on first request.
    static Caramora::PreferencesManager* PreferencesManager();
    static Caramora::FactorySceneLoader* FactorySceneLoader();
    static Caramora::IntroController* IntroController();
    static Caramora::AudioManager* AudioManager();
    static Caramora::MenuManager* MenuManager();
    static Caramora::InputManager* InputManager();
    static Caramora::CameraManager* CameraManager();
    static Caramora::CurrencyManager* CurrencyManager();
    static Caramora::StaffManager* StaffManager();
    static Caramora::AccidentManager* AccidentManager();
    static Caramora::BoostsManager* BoostsManager();
    static Caramora::AdsManager* AdsManager();
    static Caramora::QuestManager* QuestManager();
    static Caramora::MiniQuestManager* MiniQuestManager();

    GlobalController();
    ~GlobalController() override;
    void Start() override;

private:
    template <class T>
    static T* Cached(eng::Handle<T> GlobalController::*field);

    eng::Handle<Caramora::ProfileManager> m_profileManager;
    eng::Handle<Caramora::DataManager> m_dataManager;
    eng::Handle<Caramora::BaaSManager> m_baaSManager;
    eng::Handle<Caramora::StatsManager> m_statsManager;
    std::unique_ptr<Caramora::PreferencesManager> m_preferencesManager;
    eng::Handle<Caramora::IntroController> m_introController;
    eng::Handle<Caramora::FactorySceneLoader> m_factorySceneLoader;
    eng::Handle<Caramora::AudioManager> m_audioManager;
    eng::Handle<Caramora::MenuManager> m_menuManager;
    eng::Handle<Caramora::InputManager> m_inputManager;
    eng::Handle<Caramora::CameraManager> m_cameraManager;
    eng::Handle<Caramora::CurrencyManager> m_currencyManager;
    eng::Handle<Caramora::StaffManager> m_staffManager;
    eng::Handle<Caramora::AccidentManager> m_accidentManager;
    eng::Handle<Caramora::BoostsManager> m_boostsManager;
    eng::Handle<Caramora::AdsManager> m_adsManager;
    eng::Handle<Caramora::QuestManager> m_questManager;
    eng::Handle<Caramora::MiniQuestManager> m_miniQuestManager;
};

}  // namespace Caramora
