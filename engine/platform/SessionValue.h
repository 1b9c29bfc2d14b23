#pragma once
// Class-wide game state that starts afresh with every run of the game (every Runtime), the way
// static fields do when a player relaunches the app.

#include "engine/platform/Session.h"

namespace eng {

template <class T>
class SessionValue {
public:
    SessionValue() = default;
    explicit SessionValue(T initial) : m_initial(initial), m_value(initial) {}
    T& Get() {
        if (m_session != Session::Current()) {
            m_session = Session::Current();
            m_value = m_initial;
        }
        return m_value;
    }
    SessionValue& operator=(const T& value) {
        Get() = value;
        return *this;
    }
    operator T() { return Get(); }

private:
    T m_initial{};
    T m_value{};
    std::uint64_t m_session = 0;
};

}  // namespace eng
