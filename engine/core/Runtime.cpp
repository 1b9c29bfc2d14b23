#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>

#include "engine/platform/Log.h"
#include "engine/platform/Session.h"

namespace eng {
namespace {

Runtime* g_current = nullptr;

// How quickly smoothDeltaTime follows the frame time: about the last five frames.
constexpr double kSmoothing = 0.2;

std::filesystem::path OrDefault(std::filesystem::path p, std::filesystem::path (*fallback)()) {
    return p.empty() ? fallback() : p;
}

// Lists parents before their children, the order in which DestroyNow runs hooks and tag searches
// return results.
void CollectSubtree(Object& root, std::vector<Object*>& out) {
    out.push_back(&root);
    for (const auto& child : root.Children()) CollectSubtree(*child, out);
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : m_session(Session::Begin()),
      m_dataFolder(OrDefault(std::move(options.dataDir), &DataFolder::DefaultRoot)),
      m_resources(OrDefault(std::move(options.contentRoot), &Resources::DefaultContentRoot)),
      m_clock(options.clock ? std::move(options.clock) : std::make_unique<SystemClock>()),
      m_http(options.http ? std::move(options.http) : std::make_unique<OfflineHttpClient>()),
      m_wallClockMs(options.wallClockMs ? std::move(options.wallClockMs)
                                        : [] { return SystemClock().TickCountMs(); }),
      m_preferences(&m_dataFolder),
      m_analytics(&m_dataFolder, m_clock.get()),
      m_scenes(*this) {
    assert(!g_current && "only one Runtime may be current");
    g_current = this;
}

// Scenes are unloaded while g_current is still set, so OnDestroy hooks can call Get.
Runtime::~Runtime() {
    m_scenes.UnloadAll();
    m_scheduler.Clear();
    g_current = nullptr;
}

Runtime& Runtime::Get() {
    assert(g_current && "no Runtime is running");
    return *g_current;
}

Runtime* Runtime::Current() {
    return g_current;
}

std::uint64_t Runtime::Session() {
    return Session::Current();
}

void Runtime::Tick(double deltaSeconds) {
    ++m_frame;
    m_unscaledDeltaTime = deltaSeconds;
    m_deltaTime = deltaSeconds * m_timeScale;
    // The first frame is taken as it is; later ones move a fifth of the way. From 0.010, a frame
    // of 0.020 gives 0.012.
    m_smoothDeltaTime =
        m_frame == 1 ? m_deltaTime : m_smoothDeltaTime + (m_deltaTime - m_smoothDeltaTime) * kSmoothing;
    m_time += m_deltaTime;
    m_unscaledTime += deltaSeconds;

    m_http->Poll();
    m_scenes.Process();
    RunStarts();
    RunFixedSteps();
    ForEachStarted([](Component& c) { c.Update(); });
    m_scheduler.RunFrameWaits(m_frame, m_time);
    ForEachStarted([](Component& c) { c.LateUpdate(); });
    m_scheduler.RunEndOfFrame(m_frame, m_time);
    DestroyDue();
    CompactLive();
}

// Slots may turn null during the walk, and each component is checked at its turn, so one switched
// off by an earlier hook is passed over.
template <class Hook>
void Runtime::ForEachStarted(Hook hook) {
    // Components that wake during the walk are appended and wait for their Start next frame.
    const std::size_t count = m_live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_live[i];
        if (c && c->m_started && c->IsActiveAndEnabled()) hook(*c);
    }
}

void Runtime::RunFixedSteps() {
    m_fixedAccumulator += m_deltaTime;
    const double frameDelta = m_deltaTime;
    m_deltaTime = kFixedDeltaTime;  // physics code reads the step length as the frame time
    while (m_fixedAccumulator >= kFixedDeltaTime) {
        m_fixedAccumulator -= kFixedDeltaTime;
        const std::size_t count = m_live.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = m_live[i];
            if (c && !c->m_noFixedUpdate && c->m_started && c->IsActiveAndEnabled()) c->FixedUpdate();
        }
    }
    m_deltaTime = frameDelta;
}

void Runtime::RunStarts() {
    // Start may queue more components, which this loop also reaches. Entries skipped as inactive
    // are dropped by the clear below; switching them on again queues them anew.
    for (std::size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i].Get();
        if (!c || c->m_started || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        c->Start();
    }
    m_pendingStart.clear();
}

// Runs on each activation, but Awake only on the first. The component is listed before Awake so
// that searches made there find it. A disabled component still gets Awake, while its OnEnable
// waits for SetEnabled.
void Runtime::Activate(Component& c) {
    if (c.m_destroyed) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.m_liveIndex = static_cast<int>(m_live.size());
        m_live.push_back(&c);
        for (TypeList& list : m_byType)
            if (list.isA(c)) list.items.push_back(&c);
        c.Awake();
    }
    // Checked after Awake, which may have switched the component or its object off.
    if (c.IsActiveAndEnabled()) {
        c.OnEnable();
        QueueStart(c);
    }
}

void Runtime::Deactivate(Component& c) {
    if (!c.m_awoken || c.m_destroyed) return;
    m_scheduler.StopAll(c);
    // The hierarchy flag is already false at this point, so IsActiveAndEnabled would never let
    // OnDisable run. Delayed calls are not cancelled here; Retire does that.
    if (c.m_enabled) c.OnDisable();
}

void Runtime::QueueStart(Component& c) {
    if (!c.m_started) m_pendingStart.emplace_back(&c);
}

void Runtime::Pause(bool paused) {
    m_paused = paused;
    const std::size_t count = m_live.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_live[i]) c->OnApplicationPause(paused);
    // Saved after the hooks, so preferences they change are included.
    if (paused) m_preferences.Save();
}

// The order matters: quit hooks may send requests and change preferences, the network is given
// time to answer, and only then are preferences saved and scenes unloaded. The flag makes a second
// call do nothing.
void Runtime::Quit() {
    if (m_quitting) return;
    m_quitting = true;
    const std::size_t count = m_live.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_live[i]) c->OnApplicationQuit();
    FlushNetwork();
    m_preferences.Save();
    m_scenes.UnloadAll();
    CompactLive();
}

void Runtime::FlushNetwork() {
    // What the components sent on their way out (the last save's backup, the avatar record) may
    // still be in flight, and an answer may send the next step: let them finish while every
    // component is alive, for a bounded time.
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::duration<double>(kQuitNetworkSeconds);
    while (m_http->HasPending() && clock::now() < until) {
        // Asks for waits of a thirtieth of the limit (3 seconds would give 0.1), so the deadline
        // is looked at between them.
        m_http->WaitForActivity(kQuitNetworkSeconds / 30);
        m_http->Poll();
    }
}

Object& Runtime::Instantiate(const Prefab& prefab, Object* parent, std::string name) {
    Scene* scene = parent ? parent->GetScene() : m_scenes.ActiveScene();
    // Holds back hooks while the prefab builds its tree, so Awake sees the finished object. Being
    // a count, it allows a prefab to instantiate another. Without a parent, an active scene must
    // exist.
    ++scene->m_suspended;
    Object& root = parent ? parent->CreateChild(std::move(name)) : scene->CreateObject(std::move(name));
    prefab(root);
    --scene->m_suspended;
    if (scene->IsLive() && root.ActiveInHierarchy()) root.RunActivation();
    return root;
}

void Runtime::Destroy(Object& object, double delaySeconds) {
    if (delaySeconds > 0) {
        m_delayedDestroy.push_back({Handle<Object>(&object), m_time + delaySeconds});
        return;
    }
    // From here IsDestroyed is true and lookups by name skip the object, though its hooks and
    // memory wait for DestroyDue. A delayed object is not marked until its time comes.
    object.m_pendingDestroy = true;
    m_destroyQueue.emplace_back(&object);
}

// The component stays in use until DestroyDue; IsDestroyed remains false and its hooks still run.
void Runtime::Destroy(Component& component) {
    m_componentDestroyQueue.emplace_back(&component);
}

// The object is freed before this returns, so the caller's reference is dead afterwards.
void Runtime::DestroyImmediate(Object& object) {
    DestroyNow(object);
}

// Delayed objects that are due join the queue first and go in this same pass. Each queue is moved
// out before its walk, so what a hook adds to that queue waits for the next call.
void Runtime::DestroyDue() {
    for (auto& d : m_delayedDestroy)
        if (d.object && m_time >= d.due) Destroy(*d.object.Get());
    std::erase_if(m_delayedDestroy, [this](const DelayedDestroy& d) { return !d.object || m_time >= d.due; });

    auto components = std::move(m_componentDestroyQueue);
    m_componentDestroyQueue.clear();
    for (auto& h : components) {
        Component* c = h.Get();
        if (!c || c->m_destroyed) continue;
        // OnDisable has to come before Retire, whose m_destroyed flag makes IsActiveAndEnabled
        // false.
        if (c->m_awoken && c->IsActiveAndEnabled()) c->OnDisable();
        Retire(*c);
        auto& list = c->m_object->m_components;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }

    auto objects = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (auto& h : objects)
        if (Object* o = h.Get()) DestroyNow(*o);
}

void Runtime::Retire(Component& c) {
    c.m_destroyed = true;
    c.m_object->ForgetCachedComponents();
    if (c.m_awoken) c.OnDestroy();
    m_scheduler.StopAll(c);
    m_scheduler.CancelInvoke(c, nullptr);
    if (c.m_liveIndex >= 0) {
        m_live[static_cast<std::size_t>(c.m_liveIndex)] = nullptr;
        for (TypeList& list : m_byType)
            if (list.isA(c))
                std::replace(list.items.begin(), list.items.end(), &c, static_cast<Component*>(nullptr));
    }
    m_liveDirty = true;
}

void Runtime::DestroyNow(Object& root) {
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Handle<Component>> components;
    for (Object* o : subtree)
        for (const auto& c : o->m_components) components.emplace_back(c.get());
    // The whole subtree is disabled before any OnDestroy runs. Handles are used because a hook may
    // destroy others on the list.
    for (auto& h : components)
        if (Component* c = h.Get(); c && c->m_awoken && !c->m_destroyed && c->IsActiveAndEnabled())
            c->OnDisable();
    for (auto& h : components)
        if (Component* c = h.Get(); c && !c->m_destroyed) Retire(*c);
    Handle<Object> alive(&root);
    if (!alive) return;  // an OnDestroy hook already took it
    root.MarkDead();
    // The subtree is freed when this goes out of scope, after MarkDead has made its Handles
    // absent.
    std::unique_ptr<Object> owned = root.Detach();
}

const std::vector<Component*>& Runtime::StartTypeList(const std::type_info& type,
                                                      bool (*isA)(Component&)) const {
    TypeList& list = m_byType.emplace_back(TypeList{&type, isA, {}});
    for (Component* c : m_live)
        if (c && isA(*c)) list.items.push_back(c);
    return list.items;
}

void Runtime::CompactLive() {
    if (!m_liveDirty) return;
    std::erase(m_live, nullptr);
    for (TypeList& list : m_byType) std::erase(list.items, nullptr);
    // Retire finds slots by these indexes, so they are renumbered: after a null at 1 is removed,
    // the component at 2 becomes 1.
    for (std::size_t i = 0; i < m_live.size(); ++i) m_live[i]->m_liveIndex = static_cast<int>(i);
    m_liveDirty = false;
}

Object* Runtime::Find(const std::string& nameOrPath) const {
    for (Scene* s : const_cast<SceneManager&>(m_scenes).LoadedScenes()) {
        if (nameOrPath.find('/') != std::string::npos) {
            if (Object* o = s->Find(nameOrPath); o && o->ActiveInHierarchy()) return o;
            continue;
        }
        std::vector<Object*> stack;
        // Pushed in reverse so that the stack yields the first root, and later the first child,
        // first. An inactive or destroyed object hides its whole subtree.
        for (auto it = s->Roots().rbegin(); it != s->Roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
            if (o->Name() == nameOrPath) return o;
            for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return nullptr;
}

// Results follow scene order and then tree order, which decides what FindWithTag returns as the
// first.
std::vector<Object*> Runtime::FindObjectsWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    for (Scene* s : const_cast<SceneManager&>(m_scenes).LoadedScenes()) {
        std::vector<Object*> all;
        for (const auto& r : s->Roots()) CollectSubtree(*r, all);
        for (Object* o : all)
            if (o->ActiveInHierarchy() && !o->IsDestroyed() && o->Tag() == tag) out.push_back(o);
    }
    return out;
}

Object* Runtime::FindWithTag(const std::string& tag) const {
    const auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
