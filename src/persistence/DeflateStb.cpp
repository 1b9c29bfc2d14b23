/*
 * Backs the Deflate class with stb's zlib codec. The macros below compile both stb headers into
 * this unit as static functions without file access, so their symbols cannot clash with another
 * copy elsewhere in the program.
 */
#include <cstdlib>

#include "src/persistence/Deflate.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace Orlu {
namespace {

// stb's best compression level.
constexpr int kQuality = 8;

}  // namespace

std::string Deflate::Compress(std::string_view bytes) {
    int size = 0;
    unsigned char* packed =
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data())),
                           static_cast<int>(bytes.size()), &size, kQuality);
    if (!packed) return {};
    std::string out(reinterpret_cast<const char*>(packed), static_cast<std::size_t>(size));
    std::free(packed);
    return out;
}

std::optional<std::string> Deflate::Expand(std::string_view compressed, std::size_t expected) {
    std::string out(expected, '\0');
    const int size = stbi_zlib_decode_buffer(out.data(), static_cast<int>(out.size()), compressed.data(),
                                             static_cast<int>(compressed.size()));
    // The sign is tested first, since a failed decode returns -1, which the cast would turn into a
    // huge size. Output longer than expected fails in stb, because this buffer cannot grow.
    if (size < 0 || static_cast<std::size_t>(size) != expected) return std::nullopt;
    return out;
}

}  // namespace Orlu
