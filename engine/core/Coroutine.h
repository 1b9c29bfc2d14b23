#pragma once
// Operations that wait and resume on later frames. A function returning Coroutine may co_await
// NextFrame, EndOfFrame, WaitForSeconds (game time), WaitUntil (a condition) or another coroutine
// started with StartCoroutine. It runs on its owning component and stops when that component's
// object is switched off or destroyed.
//
// Name a lambda before awaiting on it (`auto done = [..]{..}; co_await WaitUntil(done);`): GCC 12
// destroys a lambda written inside a co_await expression twice.

#include <functional>
#include <utility>

#include "engine/core/CoroutineCompat.h"

namespace eng {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    long long frame = 0;  // the frame in which the wait began
    double until = 0;     // game time for Seconds
    std::function<bool()> condition;
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        Coroutine get_return_object() {
            return Coroutine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_handle(h) {}
    Coroutine(Coroutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    bool Done() const { return !m_handle || m_handle.done(); }
    // Runs to the next suspension point.
    void Resume();
    WaitState& Wait() { return m_handle.promise().wait; }

private:
    Handle m_handle;
};

// The identity of a running coroutine, for StopCoroutine and for waiting on it.
struct CoroutineId {
    int value = 0;
    explicit operator bool() const { return value != 0; }
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitForSeconds(double seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Waits until the coroutine with this id has finished (or was stopped).
detail::WaitAwaiter WaitFor(CoroutineId id);

}  // namespace eng
