#pragma once
// A runtime for tests: a fresh temporary data folder, a manual clock at a fixed date and a fake
// network, removed again when the test ends.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

namespace testing_support {

// Answers requests from a handler the test sets; unanswered requests stay pending.
class FakeHttpClient : public eng::HttpClient {
public:
    using Handler = std::function<eng::HttpResponse(const eng::HttpRequest&)>;
    void Send(eng::HttpRequest request, Callback done) override;
    void Poll() override;
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    int RequestCount() const { return m_requests; }

private:
    Handler m_handler;
    std::vector<std::pair<eng::HttpRequest, Callback>> m_pending;
    int m_requests = 0;
};

class TestRuntime {
public:
    // 2026-06-01 12:00:00 UTC.
    static eng::DateTime StartTime();

    TestRuntime();
    ~TestRuntime();

    eng::Runtime& operator*() { return *m_runtime; }
    eng::Runtime* operator->() { return m_runtime.get(); }
    eng::ManualClock& Clock() { return *m_clock; }
    FakeHttpClient& Http() { return *m_http; }
    const std::filesystem::path& DataDir() const { return m_dataDir; }
    // Advances the clock and runs one frame of `dt` seconds, `count` times.
    void Frames(int count, double dt = 1.0 / 60.0);

private:
    std::filesystem::path m_dataDir;
    eng::ManualClock* m_clock;
    FakeHttpClient* m_http;
    std::unique_ptr<eng::Runtime> m_runtime;
};

}  // namespace testing_support
