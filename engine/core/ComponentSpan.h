#pragma once
// The components of one type on an object, as a view of the object's remembered list (no copy).
// Valid until the object's components change; to keep them longer, convert to a vector.

#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class ComponentSpan {
public:
    class Iterator {
    public:
        explicit Iterator(void* const* at) : m_at(at) {}
        T* operator*() const { return static_cast<T*>(*m_at); }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        void* const* m_at;
    };

    // Holds the list's storage, not the list, so that the object may remember more lists meanwhile.
    explicit ComponentSpan(const std::vector<void*>& items) : m_data(items.data()), m_size(items.size()) {}
    Iterator begin() const { return Iterator(m_data); }
    Iterator end() const { return Iterator(m_data + m_size); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* operator[](std::size_t i) const { return static_cast<T*>(m_data[i]); }
    operator std::vector<T*>() const {  // NOLINT: implicit, to keep a copy
        std::vector<T*> out;
        out.reserve(m_size);
        for (T* item : *this) out.push_back(item);
        return out;
    }

private:
    void* const* m_data;
    std::size_t m_size;
};

}  // namespace eng
