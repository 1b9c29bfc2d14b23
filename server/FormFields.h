#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Caramora::Server {

struct FormPart {
    std::string name;
    std::string fileName;      // empty for a plain field
    std::string_view content;  // points into the body it was read from
};

// Reads HTML form bodies (URL-encoded and multipart) without trusting them: every malformed body, and one
// with more than `maxParts` fields, reads as nothing.
class FormFields {
public:
    static constexpr size_t kMaxParts = 64;

    // "a=1&b=two+words" into its fields, "%XX" and "+" decoded.
    static std::optional<std::multimap<std::string, std::string>> UrlEncoded(std::string_view text);
    // The parts of a multipart/form-data body; `contentType` names the boundary.
    static std::optional<std::vector<FormPart>> Multipart(std::string_view body,
                                                          std::string_view contentType);

private:
    static std::optional<std::string> Decode(std::string_view text);
    static std::optional<FormPart> ReadPart(std::string_view part);
};

}  // namespace Caramora::Server
