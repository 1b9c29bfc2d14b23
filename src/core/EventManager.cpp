/*
 * Delivers named events synchronously to the listeners kept for each name, in the order they were
 * added. Callers reach the bus through Instance(), which falls back to the null bus when the live
 * handle is empty. Awake empties the dictionary, so listeners must register after it has run.
 */
#include "src/core/EventManager.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Orlu::Events {
namespace {

// Kept outside any bus, so an observer can be set before one wakes and outlasts it.
EventManager::SendObserver& Observer() {
    static EventManager::SendObserver observer;
    return observer;
}

}  // namespace

eng::Handle<EventManager>& EventManager::LiveBus() {
    static eng::Handle<EventManager> bus;
    return bus;
}

NullEventManager& EventManager::NullBus() {
    static NullEventManager bus;
    return bus;
}

IEventManager& EventManager::Instance() {
    if (EventManager* bus = LiveBus().Get()) return *bus;
    eng::Log::Error(
        "EventManager has been shut down or does not exist; returning the NullEventManager. This is harmless "
        "while the application terminates. If it happens during start-up, the EventManager is missing from "
        "the main scene.");
    return NullBus();
}

void EventManager::SetSendObserver(SendObserver observer) {
    Observer() = std::move(observer);
}

void EventManager::Awake() {
    // A scene that carries its own bus must not replace the one every listener registered with.
    if (eng::Runtime::Get().FindObjectsOfType<EventManager>().size() >= 2) {
        // Returning before LiveBus() is assigned leaves the earlier bus and its listeners in
        // place.
        eng::Runtime::Get().Destroy(gameObject());
        return;
    }
    LiveBus() = this;
    m_EventDictionary.clear();
}

void EventManager::RegisterListener(const std::string& eventName, const EventCallback& callback) {
    m_EventDictionary[eventName].Add(callback);
}

void EventManager::UnregisterListener(const std::string& eventName, const EventCallback& callback) {
    if (!LiveBus()) return;
    // Looking up with find, unlike the [] used for registering, adds no empty entry for an unknown
    // name.
    const auto it = m_EventDictionary.find(eventName);
    if (it != m_EventDictionary.end()) it->second.Remove(callback);
}

void EventManager::SendEvent(const std::string& eventName, const EventArg& eventArg) {
    // The observer is told first, so it sees an event before those its listeners send in response.
    if (Observer()) Observer()(eventName);
    const auto it = m_EventDictionary.find(eventName);
    if (it != m_EventDictionary.end()) it->second.Invoke(eventArg);
}

}  // namespace Orlu::Events
