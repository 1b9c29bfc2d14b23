/*
 * Reads typed members of a JSON request body and answers bad input with an InvalidParams ApiError.
 * The readers go through Find, directly or by way of another reader, so a missing member and a
 * null one are treated alike; the Required readers build on the optional ones and turn absence
 * into an error. Only a reference to the body is kept, so the body must outlive this object and
 * whatever Object and Array return.
 */
#include "server/RequestFields.h"

#include <fmt/format.h>

#include "server/ApiError.h"

namespace Caramora::Server {

namespace {

// Array returns a reference, so an absent member needs an empty array that outlives the call.
const nlohmann::json kEmptyArray = nlohmann::json::array();

}  // namespace

RequestFields::RequestFields(const nlohmann::json& body) : m_body(body) {
    // Without this test a body such as [1] would look like an object with every field missing,
    // since find on a non-object finds nothing.
    if (!m_body.is_object()) throw ApiError("InvalidParams", "The request body must be a JSON object.");
}

// Never returns, which is why callers go on to use the value after a failed check without a return
// of their own.
void RequestFields::Fail(const std::string& name, const std::string& message) {
    throw ApiError("InvalidParams", "Invalid input parameters", {{name, {message}}});
}

const nlohmann::json* RequestFields::Find(const char* name) const {
    const auto it = m_body.find(name);
    if (it == m_body.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> RequestFields::String(const char* name, size_t maxBytes) const {
    const nlohmann::json* value = Find(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) Fail(name, fmt::format("The {} field must be a string.", name));
    const auto& text = value->get_ref<const std::string&>();
    // The limit counts UTF-8 bytes, not characters, and a text of exactly maxBytes passes.
    if (text.size() > maxBytes)
        Fail(name, fmt::format("The {} field is longer than {} bytes.", name, maxBytes));
    return text;
}

std::string RequestFields::RequiredString(const char* name, size_t maxBytes) const {
    auto text = String(name, maxBytes);
    // An empty string counts as missing here, while String hands it back as a value.
    if (!text || text->empty()) Fail(name, fmt::format("The {} field is required.", name));
    return *text;
}

std::optional<int64_t> RequestFields::Integer(const char* name, int64_t min, int64_t max) const {
    const nlohmann::json* value = Find(name);
    if (!value) return std::nullopt;
    // The JSON type decides, so 5.0 is refused although its value is whole.
    if (!value->is_number_integer()) Fail(name, fmt::format("The {} field must be a whole number.", name));
    // Unsigned values above the signed range are out of every range we accept.
    if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(name, fmt::format("The {} field must be between {} and {}.", name, min, max));
    // For a max of 0 or more, the unsigned test above keeps this conversion from wrapping:
    // 18446744073709551615 would otherwise read as -1.
    const auto number = value->get<int64_t>();
    if (number < min || number > max)
        Fail(name, fmt::format("The {} field must be between {} and {}.", name, min, max));
    return number;
}

int64_t RequestFields::RequiredInteger(const char* name, int64_t min, int64_t max) const {
    const auto number = Integer(name, min, max);
    // Tests for presence, not for the number, so a 0 within the range is accepted.
    if (!number) Fail(name, fmt::format("The {} field is required.", name));
    return *number;
}

std::optional<bool> RequestFields::Bool(const char* name) const {
    const nlohmann::json* value = Find(name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) Fail(name, fmt::format("The {} field must be true or false.", name));
    return value->get<bool>();
}

std::vector<std::string> RequestFields::StringList(const char* name, size_t maxCount, size_t maxBytes) const {
    std::vector<std::string> out;
    // An absent member gives an empty list, and one bad entry fails the whole request rather than
    // being left out.
    for (const auto& item : Array(name, maxCount)) {
        if (!item.is_string()) Fail(name, fmt::format("The {} field must hold strings only.", name));
        if (item.get_ref<const std::string&>().size() > maxBytes)
            Fail(name, fmt::format("An entry of {} is longer than {} bytes.", name, maxBytes));
        out.push_back(item.get<std::string>());
    }
    return out;
}

const nlohmann::json* RequestFields::Object(const char* name) const {
    const nlohmann::json* value = Find(name);
    if (value && !value->is_object()) Fail(name, fmt::format("The {} field must be an object.", name));
    return value;
}

const nlohmann::json& RequestFields::Array(const char* name, size_t maxCount) const {
    const nlohmann::json* value = Find(name);
    if (!value) return kEmptyArray;
    if (!value->is_array()) Fail(name, fmt::format("The {} field must be an array.", name));
    // Checks the number of entries only; their types are left to the caller, as StringList does
    // for its own.
    if (value->size() > maxCount)
        Fail(name, fmt::format("The {} field holds more than {} entries.", name, maxCount));
    return *value;
}

}  // namespace Caramora::Server
