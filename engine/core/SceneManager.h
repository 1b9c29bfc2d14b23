#pragma once
// Registered scenes (builder functions by path) and the loaded ones: synchronous and additive
// background loads with progress and held activation, unloads, and the scene of objects that
// survive every load.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace eng {

class Object;
class Runtime;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
    // Where a background load waits while its activation is held back.
    static constexpr float kHeldProgress = 0.9f;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // `loadFrames`: how many frames a background load takes to reach 0.9.
    void Register(const std::string& path, Builder build, int loadFrames = 2);
    bool IsRegistered(const std::string& nameOrPath) const;

    Scene* LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Absent (and an error logged) when no such scene is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& nameOrPath);

    // A loaded scene by name or path, or absent.
    Scene* GetSceneByName(const std::string& nameOrPath) const;
    Scene* ActiveScene() const;
    Scene& Persistent() { return *m_persistent; }
    void DontDestroyOnLoad(Object& object);
    // Loaded scenes in load order, the persistent one last.
    std::vector<Scene*> LoadedScenes() const;

    // Advances background loads and unloads; called once a frame.
    void Process();
    void UnloadAll();

private:
    struct Definition {
        std::string path;
        std::string name;
        Builder build;
        int loadFrames;
    };
    struct PendingLoad {
        const Definition* definition;
        std::shared_ptr<AsyncOperation> op;
        LoadSceneMode mode;
        int frames = 0;
    };
    struct PendingUnload {
        Scene* scene;
        std::shared_ptr<AsyncOperation> op;
    };

    const Definition* FindDefinition(const std::string& nameOrPath) const;
    Scene& Build(const Definition& definition, LoadSceneMode mode);
    void Unload(Scene* scene);

    Runtime& m_runtime;
    std::vector<Definition> m_definitions;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    std::vector<PendingLoad> m_loads;
    std::vector<PendingUnload> m_unloads;
};

}  // namespace eng
