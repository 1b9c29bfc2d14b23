/*
 * Turns a map of strings into Base64 text and back. Encode writes the body first because the
 * header needs its length, then appends a checksum taken over header and body together. Decode
 * goes through size and magic, length, checksum, version and body in that order, each step relying
 * on the ones before it.
 */
#include "src/persistence/SaveFileFormat.h"

#include <array>

#include "src/persistence/Base64.h"
#include "src/persistence/SaveCodec.h"

namespace Orlu {
namespace {

constexpr std::string_view kMagic = "CRSV";

// Byte-indexed table for the reflected CRC-32, built at compile time. Entry 128 shifts right seven
// times to reach 1, so its eighth step yields 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t SaveFileFormat::Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string SaveFileFormat::Encode(const Map& map) {
    SaveWriter body;
    SaveCodec<Map>::Write(body, map);
    SaveWriter frame;
    for (char ch : kMagic) frame.U8(static_cast<std::uint8_t>(ch));
    // Low byte first, so version 1 is stored as 01 00; Decode joins the two bytes in the same
    // order.
    frame.U8(static_cast<std::uint8_t>(kCurrentVersion & 0xFF));
    frame.U8(static_cast<std::uint8_t>(kCurrentVersion >> 8));
    frame.U32(static_cast<std::uint32_t>(body.Bytes().size()));
    std::string bytes = frame.Take() + body.Bytes();
    SaveWriter crc;
    crc.U32(Crc32(bytes));
    return Base64::Encode(bytes + crc.Bytes());
}

SaveFileFormat::Status SaveFileFormat::Decode(std::string_view text, Map& map) {
    const auto bytes = Base64::Decode(text);
    constexpr std::size_t kHeader = 4 + 2 + 4, kTrailer = 4;
    // Requiring 14 bytes here keeps the length subtraction below from wrapping and the substr
    // offsets in range.
    if (!bytes || bytes->size() < kHeader + kTrailer || std::string_view(*bytes).substr(0, 4) != kMagic)
        return Status::Damaged;
    SaveReader header(std::string_view(*bytes).substr(4));
    std::uint8_t lo = 0, hi = 0;
    std::uint32_t length = 0;
    header.U8(lo);
    header.U8(hi);
    header.U32(length);
    // The match is exact, so surplus bytes fail as well as missing ones: a 20-byte frame must
    // declare a body of 6.
    if (length != bytes->size() - kHeader - kTrailer) return Status::Damaged;
    const std::string_view checked = std::string_view(*bytes).substr(0, kHeader + length);
    SaveReader trailer(std::string_view(*bytes).substr(kHeader + length));
    std::uint32_t crc = 0;
    if (!trailer.U32(crc) || crc != Crc32(checked)) return Status::Damaged;
    const std::uint16_t version = static_cast<std::uint16_t>(lo | hi << 8);
    // Tested after the checksum, so UnknownVersion means an intact frame of another version.
    if (version < kMinimumReadableVersion || version > kCurrentVersion) return Status::UnknownVersion;
    SaveReader body(checked.substr(kHeader));
    // Decoding into a local leaves the caller's map untouched on failure.
    Map decoded;
    if (!SaveCodec<Map>::Read(body, decoded) || !body.AtEnd()) return Status::Damaged;
    map = std::move(decoded);
    return Status::Ok;
}

}  // namespace Orlu
