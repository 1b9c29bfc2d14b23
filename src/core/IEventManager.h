#pragma once
// The event bus as every caller sees it: listeners by event name, called at once inside SendEvent.

#include <any>
#include <string>

#include "src/core/Delegate.h"
#include "src/core/EnumTraits.h"

namespace Orlu::Events {

using EventArg = std::any;
using EventCallback = Delegate<const EventArg&>;

class IEventManager {
public:
    virtual ~IEventManager() = default;
    virtual void RegisterListener(const std::string& eventName, const EventCallback& callback) = 0;
    virtual void UnregisterListener(const std::string& eventName, const EventCallback& callback) = 0;
    virtual void SendEvent(const std::string& eventName, const EventArg& eventArg = {}) = 0;
    virtual void LogActiveEventListeners() = 0;

    // Enumeration names work as event names; the game itself always uses texts.
    template <class E>
    requires std::is_enum_v<E>
    void RegisterListener(E eventName, const EventCallback& callback) {
        RegisterListener(EnumName(eventName), callback);
    }
    template <class E>
    requires std::is_enum_v<E>
    void UnregisterListener(E eventName, const EventCallback& callback) {
        UnregisterListener(EnumName(eventName), callback);
    }
};

}  // namespace Orlu::Events
