#pragma once
// Reads the UTC times PlayFab sends ("2016-09-30T15:00:00Z", with or without fractions of a second).

#include <optional>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Caramora {

class IsoTime {
public:
    // Absent for anything that is not such a time.
    static std::optional<eng::DateTime> Parse(std::string_view text);
};

}  // namespace Caramora
