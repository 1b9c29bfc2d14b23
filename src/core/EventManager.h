#pragma once
// The live event bus: a component in the boot scene. Reached through EventManager::Instance(), which
// hands out the null bus (and logs) while no live bus exists.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"
#include "src/core/NullEventManager.h"

namespace Orlu::Events {

class EventManager : public eng::Component, public IEventManager {
public:
    using Event = MulticastDelegate<const EventArg&>;
    // Sees every event name sent on the live bus, listeners or not (headless state reports use it).
    using SendObserver = std::function<void(const std::string&)>;

    static IEventManager& Instance();
    static void SetSendObserver(SendObserver observer);

    using IEventManager::RegisterListener;
    using IEventManager::UnregisterListener;
    void RegisterListener(const std::string& eventName, const EventCallback& callback) override;
    void UnregisterListener(const std::string& eventName, const EventCallback& callback) override;
    void SendEvent(const std::string& eventName, const EventArg& eventArg = {}) override;
    void LogActiveEventListeners() override {}

    void Awake() override;

private:
    static eng::Handle<EventManager>& LiveBus();
    static NullEventManager& NullBus();

    std::map<std::string, Event> m_EventDictionary;
};

}  // namespace Orlu::Events
