/*
 * Runs the enable and disable hooks when a component is switched, and passes its coroutines and
 * delayed calls to the Runtime's scheduler with the component as their owner. Those calls need a
 * current Runtime, and a component must be attached to an object before its transform is asked
 * for.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace eng {

Transform& Component::transform() const {
    return m_object->transform();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_object && m_object->ActiveInHierarchy();
}

// Before Awake, or under an inactive object, only the flag changes; Runtime::Activate reads it
// later and calls OnEnable then.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (!m_awoken || m_destroyed || !m_object->ActiveInHierarchy()) return;
    if (enabled) {
        OnEnable();
        Runtime::Get().QueueStart(*this);
    } else {
        OnDisable();
    }
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
    Runtime& rt = Runtime::Get();
    return rt.GetScheduler().Start(*this, std::move(coroutine), rt.FrameCount());
}

void Component::StopCoroutine(CoroutineId id) {
    Runtime::Get().GetScheduler().Stop(id);
}
void Component::StopAllCoroutines() {
    Runtime::Get().GetScheduler().StopAll(*this);
}

// The delay becomes an absolute due time: at game time 10, a delay of 2 gives 12.
void Component::Invoke(const std::string& name, std::function<void()> call, double delay) {
    Runtime& rt = Runtime::Get();
    rt.GetScheduler().Invoke(*this, name, std::move(call), rt.GameTime() + delay, -1, rt.FrameCount());
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> call, double delay,
                                double rate) {
    Runtime& rt = Runtime::Get();
    rt.GetScheduler().Invoke(*this, name, std::move(call), rt.GameTime() + delay, rate, rt.FrameCount());
}

void Component::CancelInvoke(const std::string& name) {
    Runtime::Get().GetScheduler().CancelInvoke(*this, &name);
}
void Component::CancelInvoke() {
    Runtime::Get().GetScheduler().CancelInvoke(*this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
    return Runtime::Get().GetScheduler().IsInvoking(*this, name);
}

}  // namespace eng
