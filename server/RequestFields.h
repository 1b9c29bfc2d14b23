#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Caramora::Server {

// Reads the members of a request body with their types and limits checked. A missing or null member
// reads as absent; a member of the wrong type or beyond its limit throws InvalidParams naming it.
class RequestFields {
public:
    explicit RequestFields(const nlohmann::json& body);

    std::optional<std::string> String(const char* name, size_t maxBytes) const;
    std::string RequiredString(const char* name, size_t maxBytes) const;
    std::optional<int64_t> Integer(const char* name, int64_t min, int64_t max) const;
    int64_t RequiredInteger(const char* name, int64_t min, int64_t max) const;
    std::optional<bool> Bool(const char* name) const;
    std::vector<std::string> StringList(const char* name, size_t maxCount, size_t maxBytes) const;
    // An object member, or nullptr when absent.
    const nlohmann::json* Object(const char* name) const;
    // An array member (empty when absent).
    const nlohmann::json& Array(const char* name, size_t maxCount) const;

    [[noreturn]] static void Fail(const std::string& name, const std::string& message);

private:
    const nlohmann::json* Find(const char* name) const;

    const nlohmann::json& m_body;
};

}  // namespace Caramora::Server
