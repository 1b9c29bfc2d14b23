#pragma once
// Drives the boot: switches the managers on one per frame, loads the global scene and the current
// factory scene side by side, releases both together once they are nearly ready, and fades the boot
// screen away. Reports "booted" (see Booted) to the state report, which scripts wait on.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "src/core/SimpleSceneTransition.h"

namespace eng {
class Object;
}

namespace Caramora {

class Preloader : public eng::Component {
public:
    static constexpr const char* kGlobalScene = "Caramora/Scenes/GlobalScene";
    static constexpr float kTransitionOutTime = 2.0f;
    static constexpr float kTransitionInTime = 1.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float LoadingBarFill() const;
    bool ScenesActivated() const { return m_activatedScenes; }
    bool TransitionTriggered() const { return m_triggeredTransition; }
    // The boot screen has faded away and the camera has come down onto the factory: the game is the
    // player's. How long that takes depends on the machine (the loads go a frame at a time).
    bool Booted() const;

    std::vector<eng::Handle<eng::Object>> m_LoadOrderManagers;
    std::vector<eng::Handle<eng::Object>> m_OtherManagers;
    std::vector<eng::Handle<eng::Object>> m_objectsToDestroyStartOfTransition;
    std::vector<eng::Handle<eng::Object>> m_objectsToDestroyAfterDelay;
    eng::Handle<Orlu::UI::SimpleSceneTransition> m_SkyBackgroundTransitionImage;
    eng::Handle<Orlu::UI::SimpleSceneTransition> m_LogoTransitionImage;
    eng::Handle<Orlu::UI::SimpleSceneTransition> m_BackgroundTransition;
    eng::Handle<eng::ui::Image> m_loadingBar;

private:
    void SwitchOnNextManager();
    void StartSceneLoads();
    void StartTransition();
    eng::Coroutine LoadSceneHeld(std::string path, int slot);
    eng::Coroutine UpdateLoadingBar();
    eng::Coroutine DestroyAfter(float seconds, std::vector<eng::Handle<eng::Object>>* objects);

    std::array<std::shared_ptr<eng::AsyncOperation>, 2> m_asyncOperations;
    int m_managerIndex = 0;
    bool m_managersFinishedInit = false;
    bool m_activatedScenes = false;
    bool m_triggeredTransition = false;
    bool proceed = false;
};

}  // namespace Caramora
