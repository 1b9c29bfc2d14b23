#pragma once
// A loaded scene: its root objects and whether it is live (activated, with lifecycle running).

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Object;

class Scene {
public:
    explicit Scene(std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Path() const { return m_path; }
    // The last part of the path ("Factory01").
    const std::string& Name() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }
    bool IsLive() const { return m_loaded && m_suspended == 0; }
    Object& CreateObject(std::string name);
    const std::vector<std::unique_ptr<Object>>& Roots() const { return m_roots; }
    // A root object by name, or a descendant by "Root/Child/..." path.
    Object* Find(const std::string& path) const;

private:
    friend class Object;
    friend class Runtime;
    friend class SceneManager;

    void Activate();

    std::string m_path;
    std::string m_name;
    bool m_loaded = false;
    int m_suspended = 0;
    std::vector<std::unique_ptr<Object>> m_roots;
};

}  // namespace eng
