#pragma once
// zlib-format compression of the save's backups: zlib itself on the desktop; in the browser, where
// Debian offers no zlib built for WebAssembly, stb's header-only zlib codec (same format).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Orlu {

class Deflate {
public:
    // Empty when the bytes cannot be compressed.
    static std::string Compress(std::string_view bytes);
    // Exactly `expected` bytes, or absent when the data is damaged or of another length.
    static std::optional<std::string> Expand(std::string_view compressed, std::size_t expected);
};

}  // namespace Orlu
