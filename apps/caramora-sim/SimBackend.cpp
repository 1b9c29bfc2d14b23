#include "apps/caramora-sim/SimBackend.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Clock.h"

namespace Caramora::Sim {
namespace {

eng::HttpResponse Ok(const nlohmann::json& data) {
    eng::HttpResponse response;
    response.status = 200;
    response.body = nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump();
    return response;
}

std::string IsoUtc(double unixSeconds) {
    const std::time_t whole = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    gmtime_r(&whole, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.000Z", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

void SimBackend::Send(eng::HttpRequest request, Callback done) {
    m_pending.emplace_back(std::move(request), std::move(done));
}

// Answers what was sent before this frame; calls made by the answers wait for the next one.
void SimBackend::Poll() {
    for (std::size_t n = m_pending.size(); n > 0 && !m_pending.empty(); --n) {
        auto [request, done] = std::move(m_pending.front());
        m_pending.pop_front();
        if (done) done(Answer(request));
    }
}

eng::HttpResponse SimBackend::Answer(const eng::HttpRequest& request) const {
    const std::string prefix = std::string(kBaseUrl) + "/Client/";
    if (request.url.rfind(prefix, 0) != 0) return {204, "", ""};
    const std::string call = request.url.substr(prefix.size());
    if (call.rfind("LoginWith", 0) == 0)
        return Ok({{"PlayFabId", "SIMULATED"}, {"SessionTicket", "SIMULATED"}, {"NewlyCreated", false}});
    if (call == "GetTime") return Ok({{"Time", IsoUtc(m_clock.UtcNow().ToUnixSeconds())}});
    return Ok(nlohmann::json::object());
}

}  // namespace Caramora::Sim
