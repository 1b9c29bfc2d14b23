#include "src/core/GlobalController.h"

#include "src/audio/AudioManager.h"
#include "src/boosts/AdsManager.h"
#include "src/boosts/BoostsManager.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/IntroController.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/InputManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PreferencesManager.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/quests/MiniQuestManager.h"
#include "src/quests/QuestManager.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManager.h"
#include "src/ui/MenuManager.h"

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

Caramora::AudioManager* GlobalController::AudioManager() {
    return Cached(&GlobalController::m_audioManager);
}

Caramora::MenuManager* GlobalController::MenuManager() {
    return Cached(&GlobalController::m_menuManager);
}

Caramora::InputManager* GlobalController::InputManager() {
    return Cached(&GlobalController::m_inputManager);
}

Caramora::CameraManager* GlobalController::CameraManager() {
    return Cached(&GlobalController::m_cameraManager);
}

Caramora::CurrencyManager* GlobalController::CurrencyManager() {
    return Cached(&GlobalController::m_currencyManager);
}

Caramora::StaffManager* GlobalController::StaffManager() {
    return Cached(&GlobalController::m_staffManager);
}

Caramora::AccidentManager* GlobalController::AccidentManager() {
    return Cached(&GlobalController::m_accidentManager);
}

Caramora::BoostsManager* GlobalController::BoostsManager() {
    return Cached(&GlobalController::m_boostsManager);
}

Caramora::AdsManager* GlobalController::AdsManager() {
    return Cached(&GlobalController::m_adsManager);
}

Caramora::QuestManager* GlobalController::QuestManager() {
    return Cached(&GlobalController::m_questManager);
}

Caramora::MiniQuestManager* GlobalController::MiniQuestManager() {
    return Cached(&GlobalController::m_miniQuestManager);
}

GlobalController::GlobalController() = default;
GlobalController::~GlobalController() = default;

void GlobalController::Start() {
    eng::Runtime::Get().GetAnalytics().Start();
}

}  // namespace Caramora
