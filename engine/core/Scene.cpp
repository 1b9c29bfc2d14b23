/*
 * Holds the root objects of one scene, finds them by path and, once the scene has been filled,
 * wakes the switched-on ones.
 */
#include "engine/core/Scene.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace eng {

Scene::Scene(std::string path) : m_path(std::move(path)) {
    const auto slash = m_path.rfind('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

Scene::~Scene() = default;

Object& Scene::CreateObject(std::string name) {
    m_roots.push_back(std::make_unique<Object>(std::move(name), this));
    return *m_roots.back();
}

Object* Scene::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& r : m_roots) {
        if (r->Name() != root || r->IsDestroyed()) continue;
        if (slash == std::string::npos) return r.get();
        // Roots can share a name, so one without the wanted child doesn't end the search: "A/B/C"
        // asks each live root A for "B/C".
        if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::Activate() {
    m_loaded = true;
    // A waking object may move itself to the kept-alive scene, so walk a snapshot.
    std::vector<Handle<Object>> roots;
    for (const auto& r : m_roots) roots.emplace_back(r.get());
    // A root destroyed by an earlier one's waking gives null here and is skipped.
    for (auto& root : roots)
        if (Object* o = root.Get(); o && o->ActiveInHierarchy()) o->RunActivation();
}

}  // namespace eng
