/*
 * Reads numbers from JSON objects whose members may be numbers or text. Both readers find the
 * member through one helper and fall back to 0, so a caller cannot tell a stored 0 from a missing
 * one. ParseWhole keeps that difference by returning an empty optional.
 */
#include "src/competition/TitleDataNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "src/data/InvariantNumber.h"

namespace Caramora {
namespace {

// The pointer refers into `object`, so use it only while that object lives and is unchanged.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto value = object.find(key);
    return value == object.end() ? nullptr : &*value;
}

}  // namespace

double TitleDataNumbers::Real(const nlohmann::ordered_json& object, const char* key) {
    const nlohmann::ordered_json* value = Member(object, key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return 0;
    const auto parsed = InvariantNumber::ParseFloat(value->get<std::string>());
    // Text that parses to infinity or NaN is dropped too, so it cannot spread into later sums.
    return parsed && std::isfinite(*parsed) ? *parsed : 0;
}

std::int64_t TitleDataNumbers::Whole(const nlohmann::ordered_json& object, const char* key) {
    const nlohmann::ordered_json* value = Member(object, key);
    if (!value) return 0;
    // A JSON number written with a fraction, even 3.0, is not an integer to the library and ends
    // up as 0.
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (!value->is_string()) return 0;
    return ParseWhole(value->get<std::string>()).value_or(0);
}

std::optional<std::int64_t> TitleDataNumbers::ParseWhole(const std::string& text) {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12" gives 12, while "12a" stops early and " 12" fails at
    // the space. A value too big for 64 bits sets the error.
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

}  // namespace Caramora
