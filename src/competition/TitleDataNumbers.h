#pragma once
// Numbers inside the title data's JSON objects: a member may be a JSON number or a text holding one;
// anything else (absent, malformed, out of range) reads as 0.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Caramora {

class TitleDataNumbers {
public:
    static double Real(const nlohmann::ordered_json& object, const char* key);
    static std::int64_t Whole(const nlohmann::ordered_json& object, const char* key);
    // A decimal whole number of the title data's text; absent when it is not one.
    static std::optional<std::int64_t> ParseWhole(const std::string& text);
};

}  // namespace Caramora
