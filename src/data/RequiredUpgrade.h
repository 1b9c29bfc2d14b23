#pragma once
// A level of another upgrade line that must be owned before a level can be bought.

#include <string>

namespace Caramora {

struct RequiredUpgrade {
    std::string m_uid;
    int m_level = 0;

    bool operator==(const RequiredUpgrade&) const = default;
};

}  // namespace Caramora
