#pragma once
// The save file's framing around the store's map: a magic word, the file format version, the body's
// length, the body (the map in the save encoding) and a CRC-32 of everything before it, all
// Base64-encoded into the text the file holds. A flipped bit or a cut-off file fails the check.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Orlu {

class SaveFileFormat {
public:
    using Map = std::map<std::string, std::string>;

    // The framing's own layout version (the bytes around the map). What a save's keys mean is
    // versioned by SaveVersions, the one list of save versions. Append-only: add a constant with its
    // reason and raise kCurrentVersion only when the framing's bytes change.
    static constexpr std::uint16_t kVersionChecksummed = 1;  // framing with length and CRC-32
    static constexpr std::uint16_t kCurrentVersion = kVersionChecksummed;
    static constexpr std::uint16_t kMinimumReadableVersion = kVersionChecksummed;

    enum class Status { Ok, Damaged, UnknownVersion };

    static std::string Encode(const Map& map);
    static Status Decode(std::string_view text, Map& map);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace Orlu
