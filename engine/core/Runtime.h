#pragma once
// The engine: owns the scenes, the platform services and the frame loop. The platform calls Tick()
// once per frame; nothing inside blocks. One Runtime is current at a time and game code reaches it
// through Runtime::Get().
//
// Order of one frame:
//   1. time advances (deltaTime, smoothDeltaTime, game time, frame count)
//   2. HTTP answers are delivered
//   3. background scene loads advance, activate and unload
//   4. Start for components switched on since the last frame
//   5. FixedUpdate, once per 20 ms of accumulated game time (50 Hz)
//   6. Update
//   7. coroutines waiting for the next frame, seconds or a condition; then delayed calls
//   8. LateUpdate
//   9. coroutines waiting for the end of the frame
//  10. deferred destruction

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Localisation.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"

namespace eng {

struct RuntimeOptions {
    std::filesystem::path dataDir;      // empty: DataFolder::DefaultRoot()
    std::filesystem::path contentRoot;  // empty: Resources::DefaultContentRoot()
    std::unique_ptr<Clock> clock;       // null: the machine's clock
    std::unique_ptr<HttpClient> http;   // null: no network
    // The machine's own time, which runs on when `clock` is simulated; null: the machine's clock.
    std::function<std::int64_t()> wallClockMs;
};

class Runtime {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // How long quitting waits for requests still in flight.
    static constexpr double kQuitNetworkSeconds = 3.0;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* Current();
    // Changes with every Runtime, so class-wide game state can tell a new run of the game.
    static std::uint64_t Session();

    void Tick(double deltaSeconds);

    double DeltaTime() const { return m_deltaTime; }
    double SmoothDeltaTime() const { return m_smoothDeltaTime; }
    double UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double GameTime() const { return m_time; }
    double UnscaledTime() const { return m_unscaledTime; }
    long long FrameCount() const { return m_frame; }
    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale; }

    SceneManager& Scenes() { return m_scenes; }
    Scheduler& GetScheduler() { return m_scheduler; }
    Resources& GetResources() { return m_resources; }
    DataFolder& GetDataFolder() { return m_dataFolder; }
    PreferenceStore& Preferences() { return m_preferences; }
    Analytics& GetAnalytics() { return m_analytics; }
    Clock& GetClock() { return *m_clock; }
    HttpClient& Http() { return *m_http; }
    // Milliseconds of real time (only differences mean anything): what paces talk with the outside
    // world, so a run that squeezes hours of game time into seconds does not flood a server.
    std::int64_t WallClockMs() const { return m_wallClockMs(); }
    const Localisation* GetLocalisation() const { return m_localisation.get(); }
    void SetLocalisation(std::unique_ptr<Localisation> localisation) {
        m_localisation = std::move(localisation);
    }

    // Pause/resume and quit reach every live component; quitting then tears every scene down.
    void Pause(bool paused);
    void Quit();
    bool IsQuitting() const { return m_quitting; }
    // The game asks to end (the platform's loop quits at its next turn).
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    bool IsPaused() const { return m_paused; }

    Object& Instantiate(const Prefab& prefab, Object* parent = nullptr, std::string name = "Prefab");
    void Destroy(Object& object, double delaySeconds = 0);
    void Destroy(Component& component);
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(Object& object) { m_scenes.DontDestroyOnLoad(object); }

    // Searches cover switched-on objects of the loaded scenes only. The live components of each type
    // asked for are kept in a list of their own from the first search on, so a search costs the
    // components of that type, not every component.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : LiveOfType<T>())
            if (c && c->m_object->ActiveInHierarchy()) return c->As<T>();
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : LiveOfType<T>())
            if (c && c->m_object->ActiveInHierarchy()) out.push_back(c->As<T>());
        return out;
    }
    // By name, or by "Root/Child" path, among switched-on objects.
    Object* Find(const std::string& nameOrPath) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindObjectsWithTag(const std::string& tag) const;

    // Lifecycle plumbing used by objects and components.
    void Activate(Component& component);
    void Deactivate(Component& component);
    void QueueStart(Component& component);

private:
    // The live components that are a T, in the order they woke (empty slots are compacted away).
    struct TypeList {
        const std::type_info* type;
        bool (*isA)(Component&);
        std::vector<Component*> items;
    };
    template <class T>
    const std::vector<Component*>& LiveOfType() const {
        for (const TypeList& list : m_byType)
            if (list.type == &typeid(T)) return list.items;
        return StartTypeList(typeid(T), [](Component& c) { return c.As<T>() != nullptr; });
    }
    const std::vector<Component*>& StartTypeList(const std::type_info& type, bool (*isA)(Component&)) const;

    void RunStarts();
    void FlushNetwork();
    void RunFixedSteps();
    template <class Hook>
    void ForEachStarted(Hook hook);
    void DestroyDue();
    void DestroyNow(Object& object);
    // Marks a component destroyed, runs OnDestroy and drops its coroutines, calls and frame slot.
    void Retire(Component& component);
    void CompactLive();

    std::uint64_t m_session;
    DataFolder m_dataFolder;
    Resources m_resources;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<HttpClient> m_http;
    std::function<std::int64_t()> m_wallClockMs;
    std::unique_ptr<Localisation> m_localisation;
    PreferenceStore m_preferences;
    Analytics m_analytics;
    Scheduler m_scheduler;
    SceneManager m_scenes;

    std::vector<Component*> m_live;
    mutable std::vector<TypeList> m_byType;
    std::vector<Handle<Component>> m_pendingStart;
    std::vector<Handle<Object>> m_destroyQueue;
    std::vector<Handle<Component>> m_componentDestroyQueue;
    struct DelayedDestroy {
        Handle<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;
    bool m_liveDirty = false;

    double m_deltaTime = 0;
    double m_smoothDeltaTime = 0;
    double m_unscaledDeltaTime = 0;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_fixedAccumulator = 0;
    double m_timeScale = 1;
    long long m_frame = 0;
    bool m_quitting = false;
    bool m_quitRequested = false;
    bool m_paused = false;
};

}  // namespace eng
