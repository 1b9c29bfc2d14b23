#pragma once
// The service registry: hands out the one instance of each manager. Each manager registers itself
// when it wakes (nothing is found by scanning the scenes); a destroyed manager reads as absent. It
// owns none of them.

#include "engine/core/Component.h"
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
class ProfileManager;
class StaffManager;
class StatsManager;
class IAPManager;
class TerrainThemeManager;

class GlobalController : public Orlu::Singleton<GlobalController> {
public:
    // A manager hands itself in when it wakes; a later one of the same kind replaces it.
    template <class T>
    static void Register(T& manager) {
        Put(Key<T>(), manager, &manager);
    }
    // The registered manager of kind T, or null (none yet, destroyed, or the game is quitting).
    // T may be incomplete here: the entry keeps the exact pointer that was handed in.
    template <class T>
    static T* Get() {
        return static_cast<T*>(Find(Key<T>()));
    }

    static Caramora::ProfileManager* ProfileManager() { return Get<Caramora::ProfileManager>(); }
    static Caramora::DataManager* DataManager() { return Get<Caramora::DataManager>(); }
    static Caramora::BaaSManager* BaaSManager() { return Get<Caramora::BaaSManager>(); }
    static Caramora::StatsManager* StatsManager() { return Get<Caramora::StatsManager>(); }
    static Caramora::FactorySceneLoader* FactorySceneLoader() { return Get<Caramora::FactorySceneLoader>(); }
    static Caramora::IntroController* IntroController() { return Get<Caramora::IntroController>(); }
    static Caramora::AudioManager* AudioManager() { return Get<Caramora::AudioManager>(); }
    static Caramora::MenuManager* MenuManager() { return Get<Caramora::MenuManager>(); }
    static Caramora::InputManager* InputManager() { return Get<Caramora::InputManager>(); }
    static Caramora::CameraManager* CameraManager() { return Get<Caramora::CameraManager>(); }
    static Caramora::CurrencyManager* CurrencyManager() { return Get<Caramora::CurrencyManager>(); }
    static Caramora::StaffManager* StaffManager() { return Get<Caramora::StaffManager>(); }
    static Caramora::AccidentManager* AccidentManager() { return Get<Caramora::AccidentManager>(); }
    static Caramora::BoostsManager* BoostsManager() { return Get<Caramora::BoostsManager>(); }
    static Caramora::AdsManager* AdsManager() { return Get<Caramora::AdsManager>(); }
    static Caramora::IAPManager* IAPManager() { return Get<Caramora::IAPManager>(); }
    static Caramora::TerrainThemeManager* TerrainThemeManager() { return Get<Caramora::TerrainThemeManager>(); }
    static Caramora::QuestManager* QuestManager() { return Get<Caramora::QuestManager>(); }
    static Caramora::MiniQuestManager* MiniQuestManager() { return Get<Caramora::MiniQuestManager>(); }

    GlobalController();
    ~GlobalController() override;
    void Start() override;

private:
    using TypeKey = const void*;
    template <class T>
    static TypeKey Key() {
        static const char key = 0;
        return &key;
    }
    static void Put(TypeKey key, eng::Component& manager, void* exact);
    static void* Find(TypeKey key);
};

}  // namespace Caramora
