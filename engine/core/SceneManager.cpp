/*
 * Turns registered builder functions into loaded scenes and takes them down again. LoadScene does
 * the whole job before it returns, while the async calls only queue a request that Process works
 * off, unloads before loads. Both kinds of load end in Build, which fills a scene and then
 * activates it. The persistent scene is kept outside m_scenes, so neither single loads nor name
 * lookups reach it.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace eng {

SceneManager::SceneManager(Runtime& runtime)
    : m_runtime(runtime), m_persistent(std::make_unique<Scene>(kPersistentSceneName)) {
    // It never passes through Activate, so it is marked loaded by hand; otherwise IsLive would
    // stay false for it.
    m_persistent->m_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& path, Builder build, int loadFrames) {
    // A throwaway scene derives the name by the same rule as a real one. A loadFrames of 0 or less
    // becomes 1, so that load reaches 0.9 on its first Process.
    Scene probe(path);
    m_definitions.push_back({path, probe.Name(), std::move(build), std::max(loadFrames, 1)});
}

const SceneManager::Definition* SceneManager::FindDefinition(const std::string& nameOrPath) const {
    for (const auto& d : m_definitions)
        if (d.path == nameOrPath || d.name == nameOrPath) return &d;
    return nullptr;
}

bool SceneManager::IsRegistered(const std::string& nameOrPath) const {
    return FindDefinition(nameOrPath);
}

Scene& SceneManager::Build(const Definition& definition, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes returns a copy, so Unload can erase from m_scenes while this loop runs.
        for (Scene* s : LoadedScenes())
            if (s != m_persistent.get()) Unload(s);
    }
    m_scenes.push_back(std::make_unique<Scene>(definition.path));
    Scene& scene = *m_scenes.back();
    // Objects wake only once the whole scene exists, as they would after a load from disk.
    definition.build(scene);
    scene.Activate();
    return scene;
}

Scene* SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    const Definition* d = FindDefinition(nameOrPath);
    if (!d) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return &Build(*d, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath,
                                                             LoadSceneMode mode) {
    const Definition* d = FindDefinition(nameOrPath);
    if (!d) {
        Log::Error("Scene '" + nameOrPath + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_loads.push_back({d, op, mode});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
    Scene* scene = GetSceneByName(nameOrPath);
    if (!scene || scene == m_persistent.get()) {
        Log::Error("Scene to unload is invalid: " + nameOrPath);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    m_unloads.push_back({scene, op});
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& nameOrPath) const {
    for (const auto& s : m_scenes)
        if (s->IsLoaded() && (s->Path() == nameOrPath || s->Name() == nameOrPath)) return s.get();
    return nullptr;
}

Scene* SceneManager::ActiveScene() const {
    return m_scenes.empty() ? m_persistent.get() : m_scenes.front().get();
}

void SceneManager::DontDestroyOnLoad(Object& object) {
    if (object.Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.Name());
        return;
    }
    if (object.GetScene() == m_persistent.get()) return;
    // Ownership passes through this local from the old scene to the persistent one, and the whole
    // subtree is told its new scene.
    std::unique_ptr<Object> owned = object.Detach();
    owned->SetSceneRecursive(m_persistent.get());
    m_persistent->m_roots.push_back(std::move(owned));
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes) out.push_back(s.get());
    out.push_back(m_persistent.get());
    return out;
}

// Roots go from last to first; the loop relies on each DestroyImmediate taking its root out of
// m_roots. The erase then frees the Scene, so the pointer is dead afterwards.
void SceneManager::Unload(Scene* scene) {
    while (!scene->m_roots.empty()) m_runtime.DestroyImmediate(*scene->m_roots.back());
    std::erase_if(m_scenes, [scene](const auto& s) { return s.get() == scene; });
}

void SceneManager::Process() {
    // Taken out first: an unload asked for while these run lands in the emptied m_unloads and
    // waits for the next Process.
    auto unloads = std::move(m_unloads);
    m_unloads.clear();
    for (auto& u : unloads) {
        // A single load or an earlier request may have freed this scene, so only its address is
        // compared; the operation completes either way.
        const bool stillLoaded =
            std::any_of(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == u.scene; });
        if (stillLoaded) Unload(u.scene);
        u.op->m_progress = 1;
        u.op->m_done = true;
    }
    for (std::size_t i = 0; i < m_loads.size();) {
        PendingLoad& load = m_loads[i];
        // With loadFrames 2 the first call gives progress 0.45 and the second 0.9; the cap keeps
        // the count there while activation is held back.
        load.frames = std::min(load.frames + 1, load.definition->loadFrames);
        // Exactly 0.9 once loaded: callers compare against it.
        load.op->m_progress = load.frames == load.definition->loadFrames
                                  ? kHeldProgress
                                  : kHeldProgress * static_cast<float>(load.frames) /
                                        static_cast<float>(load.definition->loadFrames);
        if (load.frames < load.definition->loadFrames || !load.op->allowSceneActivation) {
            ++i;
            continue;
        }
        // The entry leaves m_loads before Build, whose game code may queue further loads and so
        // move the vector. The next entry slides into slot i, hence no increment.
        PendingLoad done = std::move(load);
        m_loads.erase(m_loads.begin() + static_cast<std::ptrdiff_t>(i));
        Build(*done.definition, done.mode);
        done.op->m_progress = 1;
        done.op->m_done = true;
    }
}

void SceneManager::UnloadAll() {
    // Queued requests are dropped without their operations being marked done.
    m_loads.clear();
    m_unloads.clear();
    while (!m_scenes.empty()) Unload(m_scenes.back().get());
    while (!m_persistent->m_roots.empty()) m_runtime.DestroyImmediate(*m_persistent->m_roots.back());
}

}  // namespace eng
