#pragma once
// The backend as the simulator plays it: every call succeeds at once, the login with a fixed player
// and the server's time from the game's own clock. What the economy needs of a backend is that a
// player is logged in and the time has arrived, so that time away is paid; the real server's
// encryption and bookkeeping would cost most of a run's time and decide nothing of the curve.

#include <deque>
#include <utility>

#include "engine/platform/HttpClient.h"

namespace eng {
class Clock;
}

namespace Caramora::Sim {

class SimBackend : public eng::HttpClient {
public:
    // The address the game is pointed at; nothing listens there.
    static constexpr const char* kBaseUrl = "https://127.0.0.1:9";

    explicit SimBackend(const eng::Clock& clock) : m_clock(clock) {}
    void Send(eng::HttpRequest request, Callback done) override;
    void Poll() override;
    bool HasPending() const override { return !m_pending.empty(); }

private:
    eng::HttpResponse Answer(const eng::HttpRequest& request) const;

    const eng::Clock& m_clock;
    std::deque<std::pair<eng::HttpRequest, Callback>> m_pending;
};

}  // namespace Caramora::Sim
