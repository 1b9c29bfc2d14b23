#pragma once
// A signal from the crossing or the traffic lights to the routes, carrying one flag (train coming,
// lights on); its listeners, typically a route point's pause switch, are wired when the scene is
// built.

#include <functional>
#include <vector>

namespace Caramora {

class ExternalEnvironmentEvent {
public:
    using Listener = std::function<void(bool)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void Invoke(bool value) const {
        for (const Listener& listener : m_listeners) listener(value);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace Caramora
