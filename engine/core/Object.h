#pragma once
// A scene object: a name, a tag, an on/off switch, a transform, components and child objects. The
// scene owns its root objects and every object owns its components and children.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentSpan.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class Object : public Lifetime {
public:
    Object(std::string name, Scene* scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene* GetScene() const { return m_scene; }
    Object* Parent() const { return m_parent; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Object* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)).get(); }
    // A descendant by slash-separated path of names ("Canvas/TopBar/Money").
    Object* FindChild(const std::string& path) const;
    Object& CreateChild(std::string name);
    // Moves this object under `parent` (nullptr: to the root of its scene). With worldPositionStays the
    // object keeps its world placement; otherwise it keeps its local values.
    void SetParent(Object* parent, bool worldPositionStays = true);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Answers are remembered per type until the object's components change: the renderers and the
    // event system ask every object for the same few types every frame.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const auto& entry : m_componentCache)
            if (entry.type == type) return static_cast<T*>(entry.component);
        T* found = nullptr;
        for (const auto& c : m_components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) {
                found = t;
                break;
            }
        m_componentCache.push_back({type, found});
        return found;
    }
    // A view of the remembered answer, valid until the object's components change.
    template <class T>
    ComponentSpan<T> GetComponents() const {
        const std::type_info* type = &typeid(T);
        for (const auto& entry : m_componentsCache)
            if (entry.type == type) return ComponentSpan<T>(entry.components);
        CachedComponents entry{type, {}};
        for (const auto& c : m_components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) entry.components.push_back(t);
        m_componentsCache.push_back(std::move(entry));
        return ComponentSpan<T>(m_componentsCache.back().components);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : m_children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return m_children; }

    bool IsDestroyed() const { return !IsAlive() || m_pendingDestroy; }

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    // Lifecycle of the subtree once it is live: Awake then OnEnable for what is switched on.
    void RunActivation();
    void RunDeactivation();
    void RefreshActiveInHierarchy();
    bool LifecycleLive() const;
    std::unique_ptr<Object> Detach();
    void AdoptChild(std::unique_ptr<Object> child);
    void SetSceneRecursive(Scene* scene);
    void MarkDead();

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_pendingDestroy = false;
    Transform m_transform{*this};
    Scene* m_scene;
    Object* m_parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<Object>> m_children;
    struct CachedComponent {
        const std::type_info* type;
        void* component;
    };
    struct CachedComponents {
        const std::type_info* type;
        std::vector<void*> components;
    };
    mutable std::vector<CachedComponent> m_componentCache;
    mutable std::vector<CachedComponents> m_componentsCache;
    void ForgetCachedComponents() const {
        m_componentCache.clear();
        m_componentsCache.clear();
    }
};

}  // namespace eng
