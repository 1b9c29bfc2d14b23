#pragma once
// A fixed number of ready-made objects, handed out and taken back instead of being created and
// destroyed; it never grows. Free objects are switched-off children of the pool.

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"

namespace Orlu {

template <class T>
class ObjectPool : public eng::Component {
public:
    ObjectPool(eng::Prefab prefab, int size) : m_template(std::move(prefab)), m_size(size) {}

    void Awake() override {
        m_freeList.reserve(static_cast<std::size_t>(m_size));
        m_usedList.reserve(static_cast<std::size_t>(m_size));
        for (int i = 0; i < m_size; ++i) {
            eng::Object& made = eng::Runtime::Get().Instantiate(m_template, &gameObject(), "Pooled");
            made.SetActive(false);
            if (T* item = made.GetComponent<T>()) m_freeList.emplace_back(item);
        }
    }

    // The object stays switched off; the caller switches it on.
    T* Get() {
        if (m_freeList.empty()) return nullptr;
        eng::Handle<T> item = m_freeList.back();
        m_freeList.pop_back();
        m_usedList.push_back(item);
        return item.Get();
    }

    void ReturnObject(T* item) {
        // Only what was handed out comes back; a second return would hand one object out twice.
        if (!item || std::erase(m_usedList, eng::Handle<T>(item)) == 0) return;
        m_freeList.emplace_back(item);
        eng::Object& object = item->gameObject();
        object.SetParent(&gameObject(), false);
        object.transform().localPosition = {};
        object.SetActive(false);
    }

    std::vector<T*> GetUsedList() const { return Live(m_usedList); }
    std::vector<T*> GetFreeList() const { return Live(m_freeList); }

private:
    static std::vector<T*> Live(const std::vector<eng::Handle<T>>& list) {
        std::vector<T*> out;
        for (const auto& h : list)
            if (T* t = h.Get()) out.push_back(t);
        return out;
    }

    eng::Prefab m_template;
    int m_size;
    std::vector<eng::Handle<T>> m_freeList;
    std::vector<eng::Handle<T>> m_usedList;
};

}  // namespace Orlu
