#pragma once
// Checked references: a Handle reads as absent once the object or component it names is destroyed,
// which is how game code asks "absent or destroyed" without dangling pointers.

#include <memory>

namespace eng {

class Lifetime {
public:
    std::weak_ptr<const void> LifeToken() const { return m_token; }
    bool IsAlive() const { return m_token != nullptr; }

protected:
    void EndLife() { m_token.reset(); }

private:
    std::shared_ptr<const char> m_token = std::make_shared<const char>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : m_target(target) {  // NOLINT: implicit on purpose, like assigning a reference
        if (target) m_life = target->LifeToken();
    }
    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_life;
};

}  // namespace eng
