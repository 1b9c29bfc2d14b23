#include "tests/common/TestRuntime.h"

#include <unistd.h>
#include <atomic>

#include "src/tutorial/FTUEManager.h"

namespace testing_support {

void FakeHttpClient::Send(eng::HttpRequest request, Callback done) {
    ++m_requests;
    m_pending.emplace_back(std::move(request), std::move(done));
}

void FakeHttpClient::Poll() {
    if (!m_handler) return;
    // The list is emptied before the callbacks run, so a request sent from a callback waits for
    // the next poll.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [request, done] : pending) done(m_handler(request));
}

eng::DateTime TestRuntime::StartTime() {
    return eng::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
}

TestRuntime::TestRuntime() {
    static std::atomic<int> counter{0};
    m_dataDir = std::filesystem::temp_directory_path() /
                ("caramora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_dataDir);
    eng::RuntimeOptions options;
    options.dataDir = m_dataDir;
    auto clock = std::make_unique<eng::ManualClock>(StartTime());
    m_clock = clock.get();
    options.clock = std::move(clock);
    // Real time follows the test's clock, so pacing by it is as predictable as the rest.
    options.wallClockMs = [clock = m_clock] { return clock->TickCountMs(); };
    auto http = std::make_unique<FakeHttpClient>();
    m_http = http.get();
    options.http = std::move(http);
    m_runtime = std::make_unique<eng::Runtime>(std::move(options));
    // A new game in a test starts without the first run's tutorial; the tutorial's own tests turn it on.
    Caramora::FTUEManager::SkipTutorial(true);
}

TestRuntime::~TestRuntime() {
    // The runtime goes first, so nothing it writes while closing lands in a folder already
    // removed.
    m_runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void TestRuntime::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the frame sees the time at its end.
        m_clock->Advance(dt);
        m_runtime->Tick(dt);
    }
}

}  // namespace testing_support
