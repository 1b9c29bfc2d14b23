/*
 * Keeps each record on the heap, so the pointers that components hold stay valid when the map
 * grows.
 */
#include "engine/core/ComponentType.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace eng {

const ComponentType& ComponentType::Of(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> known;
    auto& record = known[std::type_index(type)];
    if (!record) record = std::make_unique<ComponentType>();
    return *record;
}

}  // namespace eng
