/*
 * Backs the Deflate class with zlib's one-call functions. It defines the same two methods as the
 * stb variant, so a build links one or the other.
 */
#include <zlib.h>

#include "src/persistence/Deflate.h"

namespace Orlu {

std::string Deflate::Compress(std::string_view bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // compress2 has replaced the worst-case bound in size with the length really written, so the
    // unused tail is cut off.
    out.resize(size);
    return out;
}

std::optional<std::string> Deflate::Expand(std::string_view compressed, std::size_t expected) {
    std::string out(expected, '\0');
    uLongf size = static_cast<uLongf>(expected);
    // Longer data fails with Z_BUF_ERROR; shorter data succeeds but lowers size, which the second
    // test catches.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        size != expected)
        return std::nullopt;
    return out;
}

}  // namespace Orlu
