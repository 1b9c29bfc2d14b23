/*
 * Owns coroutine frames and records what each suspended one is waiting for. The wait functions
 * build an awaiter, whose state moves into the promise on suspension and is read there through
 * Wait().
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace eng {

// Returning normally lets the coroutine go on to its final suspension, so Done() becomes true
// after the error is logged.
void Coroutine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Coroutine stopped by an unknown exception");
    }
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (m_handle) m_handle.destroy();
}

void Coroutine::Resume() {
    if (!Done()) m_handle.resume();
}

namespace detail {
void WaitAwaiter::await_suspend(Coroutine::Handle h) {
    state.frame = Runtime::Get().FrameCount();
    // Until now this held a duration; a 2 second wait begun at game time 10 becomes 12.
    if (state.kind == WaitKind::Seconds) state.until += Runtime::Get().GameTime();
    h.promise().wait = std::move(state);
}
}  // namespace detail

detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, 0, {}}};
}
detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, 0, {}}};
}
detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{WaitKind::Seconds, 0, seconds, {}}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, 0, std::move(condition)}};
}
// The id is captured by value, so the condition does not depend on the caller's Coroutine object.
detail::WaitAwaiter WaitFor(CoroutineId id) {
    return WaitUntil([id] { return !Runtime::Get().GetScheduler().IsRunning(id); });
}

}  // namespace eng
