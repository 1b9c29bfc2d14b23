#pragma once
// The save's backup in the player's private user data on the backend: the save file's text, deflated,
// Base64-encoded and cut into chunks that fit the backend's value limit, described by a manifest (save
// version, play time, save counter, contract, a CRC-32 per chunk and one over them all). Backups
// alternate between two chunk slots and the manifest is written last, so a backup cut off half way
// leaves the previous manifest pointing at chunks that are still whole.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orlu {

class CloudBackup {
public:
    static constexpr const char* kManifestKey = "CLOUD_SAVE_MANIFEST";
    static constexpr int kFormat = 1;
    // Under the backend's 10,000-byte value limit, with room for the key.
    static constexpr std::size_t kChunkChars = 9000;
    // A manifest naming more chunks than this is refused before anything is fetched.
    static constexpr std::size_t kMaxChunks = 64;
    // The largest save text a backup may inflate to.
    static constexpr std::size_t kMaxSaveBytes = 16u << 20;

    struct Manifest {
        int saveVersion = 0;
        double playTime = 0;
        std::int64_t saveCounter = 0;
        int contractIndex = 0;
        std::int64_t createdUtc = 0;
        char slot = 'A';
        std::size_t saveBytes = 0;
        std::uint32_t crc = 0;               // over the chunks' text, in order
        std::vector<std::uint32_t> chunkCrcs;
    };
    struct Packed {
        Manifest manifest;
        std::vector<std::pair<std::string, std::string>> chunks;  // key, value
    };

    // `manifest` carries the save's description; its slot, sizes and checksums are filled in here.
    static Packed Pack(std::string_view saveText, Manifest manifest);
    static std::string ManifestText(const Manifest& manifest);
    // Absent (with `error`) when the text is not a manifest this game can read.
    static std::optional<Manifest> ReadManifest(std::string_view text, std::string& error);
    static std::string ChunkKey(char slot, std::size_t index);
    static std::vector<std::string> ChunkKeys(const Manifest& manifest);
    static char OtherSlot(char slot) { return slot == 'A' ? 'B' : 'A'; }
    // The save text, or absent with `error` naming what does not match the manifest.
    static std::optional<std::string> Unpack(const Manifest& manifest,
                                             const std::map<std::string, std::string>& values,
                                             std::string& error);
};

}  // namespace Orlu
