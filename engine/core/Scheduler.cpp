/*
 * Keeps the coroutines and delayed calls of components in two lists and runs those that are due
 * when RunFrameWaits and RunEndOfFrame are called. Stopping or cancelling only clears an entry's
 * owner, because game code may do so while the lists are being walked by index; Compact erases the
 * cleared entries once the walk is over.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

// Runs the coroutine up to its first wait right here; one that finishes at once is not stored, yet
// still gets an id.
CoroutineId Scheduler::Start(Component& owner, Coroutine coroutine, long long frame) {
    const int id = m_nextId++;
    coroutine.Resume();
    if (coroutine.Done()) return CoroutineId{id};
    WaitState& w = coroutine.Wait();
    // A wait begun while end-of-frame callbacks run belongs to the next frame's end.
    if (w.kind == WaitKind::EndOfFrame && m_inEndOfFrame) w.frame = frame + 1;
    m_running.push_back({Handle<Component>(&owner), std::move(coroutine), id});
    return CoroutineId{id};
}

void Scheduler::Stop(CoroutineId id) {
    for (auto& r : m_running)
        if (r.id == id.value) r.owner = nullptr;
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : m_running)
        if (r.owner.Get() == &owner) r.owner = nullptr;
}

bool Scheduler::IsRunning(CoroutineId id) const {
    return std::any_of(m_running.begin(), m_running.end(),
                       [&](const Running& r) { return r.id == id.value && r.owner && !r.coroutine.Done(); });
}

void Scheduler::Invoke(Component& owner, const std::string& name, std::function<void()> call, double due,
                       double rate, long long frame) {
    m_delayed.push_back({Handle<Component>(&owner), name, std::move(call), due, rate, frame});
}

void Scheduler::CancelInvoke(const Component& owner, const std::string* name) {
    for (auto& d : m_delayed)
        if (d.owner.Get() == &owner && (!name || d.name == *name)) d.owner = nullptr;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(m_delayed.begin(), m_delayed.end(),
                       [&](const Delayed& d) { return d.owner.Get() == &owner && d.name == name; });
}

bool Scheduler::Ready(WaitState& w, long long frame, double time, bool endOfFrame) const {
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && frame >= w.frame;
    // Every other wait resumes no earlier than the frame after it began.
    if (w.kind == WaitKind::EndOfFrame || frame <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::Seconds:
            return time >= w.until;
        case WaitKind::Until:
            // An empty condition counts as met.
            return !w.condition || w.condition();
        default:
            return true;
    }
}

void Scheduler::ResumeReady(long long frame, double time, bool endOfFrame) {
    // Index loop: resumed coroutines may start new ones, which append.
    for (std::size_t i = 0; i < m_running.size(); ++i) {
        if (!m_running[i].owner || m_running[i].coroutine.Done()) continue;
        if (!Ready(m_running[i].coroutine.Wait(), frame, time, endOfFrame)) continue;
        // Moved out while it runs, since a Start inside it can reallocate m_running; the slot is
        // looked up again by index afterwards.
        Coroutine co = std::move(m_running[i].coroutine);
        co.Resume();
        // If the end of frame 10 resumed it, its next end-of-frame wait is ready from frame 11.
        if (!co.Done() && endOfFrame && co.Wait().kind == WaitKind::EndOfFrame) co.Wait().frame = frame + 1;
        m_running[i].coroutine = std::move(co);
    }
}

void Scheduler::RunDelayed(long long frame, double time) {
    for (std::size_t i = 0; i < m_delayed.size(); ++i) {
        Delayed& d = m_delayed[i];
        if (!d.owner || frame <= d.frame || time < d.due) continue;
        auto call = d.call;  // the call may add invokes, which moves the vector
        // Settled before the call, so inside a one-shot call IsInvoking no longer counts it.
        // Repeats add to due, not to the current time: due 2.0 with rate 0.5, run at 2.1, gives
        // 2.5, so late frames cause no drift. A rate of 0 runs once per frame.
        if (m_delayed[i].rate < 0)
            m_delayed[i].owner = nullptr;
        else
            m_delayed[i].due += std::max(m_delayed[i].rate, 0.0);
        if (call) call();
    }
}

void Scheduler::RunFrameWaits(long long frame, double time) {
    ResumeReady(frame, time, false);
    RunDelayed(frame, time);
    Compact();
}

void Scheduler::RunEndOfFrame(long long frame, double time) {
    m_inEndOfFrame = true;
    ResumeReady(frame, time, true);
    m_inEndOfFrame = false;
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(m_running, [](const Running& r) { return !r.owner || r.coroutine.Done(); });
    std::erase_if(m_delayed, [](const Delayed& d) { return !d.owner; });
}

void Scheduler::Clear() {
    // m_nextId keeps counting, so an id from before can't match a later coroutine.
    m_running.clear();
    m_delayed.clear();
}

}  // namespace eng
