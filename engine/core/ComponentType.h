#pragma once
// The most-derived class of a component, with the answer to "is it a T, and where is the T in it"
// remembered for every T asked about. The frame looks components up by type thousands of times, and
// dynamic_cast walks the class tree on each call; for one most-derived class the T always sits at the
// same offset, so it is worked out once.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;

class ComponentType {
public:
    // One record per most-derived class, kept for the life of the process.
    static const ComponentType& Of(const std::type_info& type);

    template <class T>
    T* Cast(Component* component) const {
        const std::type_info* target = &typeid(T);
        for (const Offset& known : m_offsets)
            if (known.target == target) return Apply<T>(component, known.bytes);
        T* found = dynamic_cast<T*>(component);
        m_offsets.push_back({target, found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(component)
                                           : kNotA});
        return found;
    }

private:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Offset {
        const std::type_info* target;
        std::ptrdiff_t bytes;
    };

    template <class T>
    static T* Apply(Component* component, std::ptrdiff_t bytes) {
        return bytes == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + bytes);
    }

    mutable std::vector<Offset> m_offsets;
};

}  // namespace eng
