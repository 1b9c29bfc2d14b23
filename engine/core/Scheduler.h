#pragma once
// Runs the coroutines and delayed calls of all components at their places in the frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"

namespace eng {

class Component;

class Scheduler {
public:
    CoroutineId Start(Component& owner, Coroutine coroutine, long long frame);
    void Stop(CoroutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineId id) const;

    void Invoke(Component& owner, const std::string& name, std::function<void()> call, double due,
                double rate, long long frame);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    // The coroutine phase after Update: next-frame, seconds and condition waits, then delayed calls.
    void RunFrameWaits(long long frame, double time);
    void RunEndOfFrame(long long frame, double time);
    void Clear();

private:
    struct Running {
        Handle<Component> owner;
        Coroutine coroutine;
        int id;
    };
    struct Delayed {
        Handle<Component> owner;
        std::string name;
        std::function<void()> call;
        double due;
        double rate;  // < 0: once
        long long frame;
    };

    bool Ready(WaitState& wait, long long frame, double time, bool endOfFrame) const;
    void ResumeReady(long long frame, double time, bool endOfFrame);
    void RunDelayed(long long frame, double time);
    void Compact();

    std::vector<Running> m_running;
    std::vector<Delayed> m_delayed;
    int m_nextId = 1;
    bool m_inEndOfFrame = false;
};

}  // namespace eng
