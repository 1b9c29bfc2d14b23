#pragma once
// A list of listeners for one interface event (a press, a changed value). Listeners are added with
// an id for taking them out one by one, or all removed at once.

#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        m_listeners.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }
    // Calls a snapshot, so a listener may add or remove listeners (or destroy the widget's menu).
    void Invoke(Args... args) const {
        const auto snapshot = m_listeners;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastId = 0;
};

}  // namespace eng::ui
