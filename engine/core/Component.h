#pragma once
// Base of every behaviour attached to an object. The engine calls the hooks in this order: Awake when
// the object is first live and switched on, OnEnable, Start before its first frame, then each frame
// FixedUpdate (50 Hz steps), Update and LateUpdate; OnDisable/OnEnable when switched off and on;
// OnDestroy last. Pause and quit reach every live component.

#include <functional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"

namespace eng {

class Object;
class Transform;

class Component : public Lifetime {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& gameObject() const { return *m_object; }
    Transform& transform() const;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyed; }
    // This component as a T (a class it derives from or an interface it implements), or absent.
    template <class T>
    T* As() {
        return ClassType().Cast<T>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed calls by name, in game time; a repeating call runs first after `delay`, then every `rate`.
    void Invoke(const std::string& name, std::function<void()> call, double delay);
    void InvokeRepeating(const std::string& name, std::function<void()> call, double delay, double rate);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default marks the component as having no fixed step, so later steps pass it by: they come
    // 50 times a second of game time, and a long frame holds many.
    virtual void FixedUpdate() { m_noFixedUpdate = true; }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Runtime;

    const ComponentType& ClassType() {
        if (!m_type) m_type = &ComponentType::Of(typeid(*this));
        return *m_type;
    }

    const ComponentType* m_type = nullptr;
    Object* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_noFixedUpdate = false;
    bool m_destroyed = false;
    int m_liveIndex = -1;
};

}  // namespace eng
