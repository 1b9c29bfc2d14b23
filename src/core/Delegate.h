#pragma once
// Comparable callbacks: an owner and one of its member functions (or a stand-alone function). Two
// delegates are equal when they name the same owner and function, so a listener can be removed with
// the same expression it was added with, and adding it twice calls it twice.

#include <cstring>
#include <functional>
#include <vector>

namespace Orlu {

template <class... Args>
class Delegate {
public:
    template <class C>
    Delegate(C* owner, void (C::*method)(Args...)) : m_owner(owner), m_invoke(&InvokeMember<C>) {
        static_assert(sizeof(method) <= sizeof(m_method), "member pointer too large");
        std::memcpy(m_method, &method, sizeof(method));
    }
    // Parameterless members are allowed for listeners that ignore the argument.
    template <class C>
    requires(sizeof...(Args) > 0) Delegate(C* owner, void (C::*method)())
        : m_owner(owner), m_invoke(&InvokeNullary<C>) {
        std::memcpy(m_method, &method, sizeof(method));
    }
    // A stand-alone function; equal only to copies of this delegate.
    explicit Delegate(std::function<void(Args...)> function)
        : m_owner(nullptr),
          m_invoke(&InvokeFunction),
          m_function(std::move(function)),
          m_serial(++s_serial) {}

    void operator()(Args... args) const { m_invoke(*this, args...); }
    const void* Owner() const { return m_owner; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_owner == b.m_owner && a.m_invoke == b.m_invoke && a.m_serial == b.m_serial &&
               std::memcmp(a.m_method, b.m_method, sizeof(a.m_method)) == 0;
    }

private:
    struct Probe {
        virtual ~Probe() = default;
    };
    using Invoker = void (*)(const Delegate&, Args...);

    template <class C>
    static void InvokeMember(const Delegate& d, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, d.m_method, sizeof(method));
        (static_cast<C*>(d.m_owner)->*method)(args...);
    }
    template <class C>
    static void InvokeNullary(const Delegate& d, Args...) {
        void (C::*method)();
        std::memcpy(&method, d.m_method, sizeof(method));
        (static_cast<C*>(d.m_owner)->*method)();
    }
    static void InvokeFunction(const Delegate& d, Args... args) { d.m_function(args...); }

    void* m_owner;
    Invoker m_invoke;
    unsigned char m_method[sizeof(void(Probe::*)())] = {};
    std::function<void(Args...)> m_function;
    unsigned long m_serial = 0;
    static inline unsigned long s_serial = 0;
};

// An ordered list of delegates. Invoking calls a snapshot, so listeners may add or remove
// themselves while being called.
template <class... Args>
class MulticastDelegate {
public:
    void Add(Delegate<Args...> d) { m_list.push_back(std::move(d)); }
    // Takes out the last occurrence, as removing one subscription should.
    void Remove(const Delegate<Args...>& d) {
        for (auto it = m_list.rbegin(); it != m_list.rend(); ++it)
            if (*it == d) {
                m_list.erase(std::next(it).base());
                return;
            }
    }
    void Invoke(Args... args) const {
        const auto snapshot = m_list;
        for (const auto& d : snapshot) d(args...);
    }
    std::size_t Count() const { return m_list.size(); }
    void Clear() { m_list.clear(); }

private:
    std::vector<Delegate<Args...>> m_list;
};

}  // namespace Orlu
