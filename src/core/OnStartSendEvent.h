#pragma once
// Lets a scene raise an event with no code of its own: sends m_eventName (with m_eventArg) once, before
// its first frame.

#include <any>
#include <string>

#include "engine/core/Component.h"

namespace Orlu::Events {

class OnStartSendEvent : public eng::Component {
public:
    explicit OnStartSendEvent(std::string eventName = {}) : m_eventName(std::move(eventName)) {}
    void Start() override;

    std::string m_eventName;
    std::any m_eventArg;
};

}  // namespace Orlu::Events
