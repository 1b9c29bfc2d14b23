/*
 * Keeps the object tree and turns changes in it into lifecycle hooks. Adding a component,
 * switching an object or moving it first updates the tree and the cached m_activeInHierarchy
 * flags, and then, if the scene is live, calls the Runtime for whatever became active or inactive.
 * Ownership passes through Detach and AdoptChild as unique_ptr, so an object has one owner at a
 * time.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace eng {

Object::Object(std::string name, Scene* scene) : m_name(std::move(name)), m_scene(scene) {}

Object::~Object() = default;

bool Object::LifecycleLive() const {
    return m_scene && m_scene->IsLive();
}

// The owner is set and the remembered lookups are dropped before activation, because Awake may
// already ask for the object or for this component.
void Object::Attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    ForgetCachedComponents();
    if (LifecycleLive() && m_activeInHierarchy) Runtime::Get().Activate(ref);
}

// A parent's flag must be settled before its children read it, so the walk goes from the top down.
void Object::RefreshActiveInHierarchy() {
    m_activeInHierarchy = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    for (auto& child : m_children) child->RefreshActiveInHierarchy();
}

// Hooks follow the change in the hierarchy flag, not the switch itself: turning on a child under
// an inactive parent runs none.
void Object::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    if (!LifecycleLive()) return;
    if (!wasActive && m_activeInHierarchy)
        RunActivation();
    else if (wasActive && !m_activeInHierarchy)
        RunDeactivation();
}

void Object::RunActivation() {
    Handle<Object> self(this);
    Runtime& rt = Runtime::Get();
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < m_components.size() && self && m_activeInHierarchy; ++i)
        rt.Activate(*m_components[i]);
    for (std::size_t i = 0; self && i < m_children.size(); ++i)
        if (m_children[i]->m_activeInHierarchy) m_children[i]->RunActivation();
}

void Object::RunDeactivation() {
    Runtime& rt = Runtime::Get();
    // The hierarchy flags are already false here, so children are chosen by their own switch. One
    // that was switched off itself was inactive before and gets no second OnDisable.
    for (std::size_t i = 0; i < m_components.size(); ++i) rt.Deactivate(*m_components[i]);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_activeSelf) m_children[i]->RunDeactivation();
}

Object* Object::FindChild(const std::string& path) const {
    const Object* at = this;
    std::size_t start = 0;
    // Each pass matches one name: "TopBar/Money" finds TopBar, then looks for Money inside it. The
    // first match at a level is final, with no return to a later sibling of the same name. A
    // trailing slash adds a pass that looks for an empty name.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Object* next = nullptr;
        for (const auto& child : at->m_children)
            if (child->m_name == part && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

Object& Object::CreateChild(std::string name) {
    auto child = std::make_unique<Object>(std::move(name), m_scene);
    Object& ref = *child;
    AdoptChild(std::move(child));
    return ref;
}

void Object::AdoptChild(std::unique_ptr<Object> child) {
    child->m_parent = this;
    child->RefreshActiveInHierarchy();
    m_children.push_back(std::move(child));
}

// The caller receives sole ownership, and dropping the result destroys this object. The pointer is
// moved out before the erase for the same reason.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

void Object::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children) child->SetSceneRecursive(scene);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // The world placement and the active state have to be read before Detach, since both depend on
    // the old parent.
    const Vec3 worldPosition = m_transform.Position();
    const Quat worldRotation = m_transform.Rotation();
    const bool wasActive = m_activeInHierarchy;
    std::unique_ptr<Object> self = Detach();
    if (parent) {
        SetSceneRecursive(parent->m_scene);
        parent->AdoptChild(std::move(self));
    } else {
        RefreshActiveInHierarchy();
        m_scene->m_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        m_transform.SetPosition(worldPosition);
        m_transform.SetRotation(worldRotation);
    }
    if (!LifecycleLive()) return;
    if (!wasActive && m_activeInHierarchy)
        RunActivation();
    else if (wasActive && !m_activeInHierarchy)
        RunDeactivation();
}

// Ends every token in the subtree before anything is freed, so Handles read as absent even while
// destructors run.
void Object::MarkDead() {
    for (auto& c : m_components) c->EndLife();
    for (auto& child : m_children) child->MarkDead();
    EndLife();
}

}  // namespace eng
