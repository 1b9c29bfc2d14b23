#include "src/core/StateReport.h"

#include "src/core/EventManager.h"

namespace Caramora {
namespace {

std::map<std::string, StateReport::Provider>& Providers() {
    static std::map<std::string, StateReport::Provider> providers;
    return providers;
}

}  // namespace

void StateReport::SetProvider(const std::string& name, Provider provider) {
    Providers()[name] = std::move(provider);
}

void StateReport::RemoveProvider(const std::string& name) {
    Providers().erase(name);
}

void StateReport::CaptureProviders() {
    for (const auto& [name, provider] : Providers())
        if (provider) provider(m_captured);
}

std::optional<std::string> StateReport::ValueOf(const std::string& key) {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [name, provider] : Providers())
        if (provider) provider(state);
    const auto it = state.find(key);
    if (it == state.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

StateReport::StateReport() {
    // The observer holds `this`, so the destructor must replace it with an empty one before the
    // object goes away.
    Orlu::Events::EventManager::SetSendObserver([this](const std::string& name) {
        ++m_events[name];
        if (m_startupOrder.size() < kStartupOrderLength) m_startupOrder.push_back(name);
    });
}

StateReport::~StateReport() {
    Orlu::Events::EventManager::SetSendObserver({});
}

int StateReport::EventCount(const std::string& name) const {
    const auto it = m_events.find(name);
    return it == m_events.end() ? 0 : it->second;
}

nlohmann::json StateReport::ToJson(long long frames, double gameSeconds) const {
    nlohmann::json state = m_captured;
    // Written after the captured keys, so these four names win over a provider's key of the same
    // name.
    state["frames"] = frames;
    state["gameSeconds"] = gameSeconds;
    state["events"] = m_events;
    state["startupOrder"] = m_startupOrder;
    return state;
}

std::string StateReport::Text(const nlohmann::json& state) {
    return state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Caramora
