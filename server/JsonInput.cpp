/*
 * Parses text with exceptions turned off: malformed or too deeply nested input comes back as
 * nothing.
 */
#include "server/JsonInput.h"

namespace Caramora::Server {

std::optional<nlohmann::json> JsonInput::Parse(std::string_view text) {
    bool tooDeep = false;
    const auto bound = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost container opens at depth 0, so 64 nested levels pass and the 65th, at
        // depth 64, is refused.
        if (opens && depth >= kMaxDepth) tooDeep = true;
        return !tooDeep;  // once too deep, nothing more is kept
    };
    nlohmann::json value = nlohmann::json::parse(text, bound, false);
    if (tooDeep || value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace Caramora::Server
