#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding is strict: any character outside the
// alphabet, a wrong length or bad padding gives nothing, so damage is not silently read as data.

#include <optional>
#include <string>
#include <string_view>

namespace Orlu {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Orlu
