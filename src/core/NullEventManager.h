#pragma once
// The stand-by bus used while no live bus exists: every call does nothing.

#include "src/core/IEventManager.h"

namespace Orlu::Events {

class NullEventManager : public IEventManager {
public:
    using IEventManager::RegisterListener;
    using IEventManager::UnregisterListener;
    void RegisterListener(const std::string&, const EventCallback&) override {}
    void UnregisterListener(const std::string&, const EventCallback&) override {}
    void SendEvent(const std::string&, const EventArg& = {}) override {}
    void LogActiveEventListeners() override {}
};

}  // namespace Orlu::Events
