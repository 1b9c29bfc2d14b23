#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Caramora::Server {

// Parses JSON that came from outside. Nesting deeper than kMaxDepth is refused while parsing, so nothing
// that later walks the value (dumping, copying, freeing) can recurse without bound.
class JsonInput {
public:
    static constexpr int kMaxDepth = 64;

    // The value, or nothing when the text is not JSON or nests too deep.
    static std::optional<nlohmann::json> Parse(std::string_view text);
};

}  // namespace Caramora::Server
