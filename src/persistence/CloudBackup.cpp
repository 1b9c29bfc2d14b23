/*
 * Packs a save's text into checksummed chunks with a manifest, and rebuilds the text from them.
 * Pack deflates, encodes and cuts; Unpack finds the chunks through the same ChunkKey, checks them,
 * joins them and reverses the two conversions. ManifestText and ReadManifest carry the manifest
 * across as JSON, and ReadManifest applies the limits that Unpack's caller relies on before
 * fetching.
 */
#include "src/persistence/CloudBackup.h"

#include <fmt/format.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "src/persistence/Base64.h"
#include "src/persistence/SaveFileFormat.h"

namespace Orlu {
namespace {

std::string Deflate(std::string_view text) {
    // compressBound gives the worst case; compress2 then overwrites size with the length really
    // used, which the resize below needs.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> Inflate(std::string_view bytes, std::size_t expected) {
    // The expected size comes from the manifest, so it is bounded before memory is reserved for
    // it.
    if (expected > CloudBackup::kMaxSaveBytes) return std::nullopt;
    std::string out(expected, '\0');
    uLongf size = static_cast<uLongf>(expected);
    // Longer data does not fit the buffer and fails in uncompress; shorter data is caught by the
    // size comparison.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                   static_cast<uLong>(bytes.size())) != Z_OK ||
        size != expected)
        return std::nullopt;
    return out;
}

// Leaves value untouched when the key is absent or has the wrong type. A double takes any JSON
// number, the integer types refuse a fraction.
template <class T>
bool Read(const nlohmann::json& json, const char* key, T& value) {
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if constexpr (std::is_same_v<T, double>) {
        if (!it->is_number()) return false;
    } else if (!it->is_number_integer()) {
        return false;
    }
    value = it->get<T>();
    return true;
}

}  // namespace

// The slot must already be chosen by the caller, since it becomes part of the chunk keys.
CloudBackup::Packed CloudBackup::Pack(std::string_view saveText, Manifest manifest) {
    const std::string encoded = Base64::Encode(Deflate(saveText));
    Packed packed;
    manifest.saveBytes = saveText.size();
    // Taken over the encoded text, so Unpack can detect damage before decoding or inflating
    // anything.
    manifest.crc = SaveFileFormat::Crc32(encoded);
    manifest.chunkCrcs.clear();
    // An encoded text of 20,000 characters becomes chunks of 9000, 9000 and 2000.
    for (std::size_t at = 0; at < encoded.size(); at += kChunkChars) {
        std::string chunk = encoded.substr(at, kChunkChars);
        manifest.chunkCrcs.push_back(SaveFileFormat::Crc32(chunk));
        packed.chunks.emplace_back(ChunkKey(manifest.slot, packed.chunks.size()), std::move(chunk));
    }
    packed.manifest = std::move(manifest);
    return packed;
}

std::string CloudBackup::ManifestText(const Manifest& manifest) {
    return nlohmann::json{{"format", kFormat},
                          {"saveVersion", manifest.saveVersion},
                          {"playTime", manifest.playTime},
                          {"saveCounter", manifest.saveCounter},
                          {"contract", manifest.contractIndex},
                          {"createdUtc", manifest.createdUtc},
                          {"slot", std::string(1, manifest.slot)},
                          {"saveBytes", manifest.saveBytes},
                          {"crc", manifest.crc},
                          {"chunks", manifest.chunkCrcs}}
        .dump();
}

std::optional<CloudBackup::Manifest> CloudBackup::ReadManifest(std::string_view text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // Set ahead of the checks as the answer for the plain early returns; success clears it at the
    // end.
    error = "the backup's description cannot be read";
    if (!json.is_object()) return std::nullopt;
    int format = 0;
    // The format is judged before the other members, whose meaning depends on it. A missing one is
    // reported as 0.
    if (!Read(json, "format", format) || format != kFormat) {
        error = fmt::format("the backup was made by another version of the game (format {})", format);
        return std::nullopt;
    }
    Manifest manifest;
    const auto slot = json.find("slot");
    const auto chunks = json.find("chunks");
    if (!Read(json, "saveVersion", manifest.saveVersion) || !Read(json, "playTime", manifest.playTime) ||
        !Read(json, "saveCounter", manifest.saveCounter) || !Read(json, "contract", manifest.contractIndex) ||
        !Read(json, "createdUtc", manifest.createdUtc) || !Read(json, "saveBytes", manifest.saveBytes) ||
        !Read(json, "crc", manifest.crc) || slot == json.end() || !slot->is_string() ||
        chunks == json.end() || !chunks->is_array() || chunks->empty() || chunks->size() > kMaxChunks ||
        manifest.saveBytes > kMaxSaveBytes)
        return std::nullopt;
    const std::string& slotName = slot->get_ref<const std::string&>();
    // OtherSlot alternates between these two names, and the chunk keys are built from them.
    if (slotName != "A" && slotName != "B") return std::nullopt;
    manifest.slot = slotName[0];
    for (const auto& crc : *chunks) {
        if (!crc.is_number_unsigned()) return std::nullopt;
        manifest.chunkCrcs.push_back(crc.get<std::uint32_t>());
    }
    error.clear();
    return manifest;
}

// Slot B's first chunk has the key CLOUD_SAVE_B_0.
std::string CloudBackup::ChunkKey(char slot, std::size_t index) {
    return fmt::format("CLOUD_SAVE_{}_{}", slot, index);
}

std::vector<std::string> CloudBackup::ChunkKeys(const Manifest& manifest) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < manifest.chunkCrcs.size(); ++i) keys.push_back(ChunkKey(manifest.slot, i));
    return keys;
}

std::optional<std::string> CloudBackup::Unpack(const Manifest& manifest,
                                               const std::map<std::string, std::string>& values,
                                               std::string& error) {
    std::string encoded;
    // Goes by the manifest's order, not the map's, where the key ending in 10 sorts before the one
    // ending in 2.
    for (std::size_t i = 0; i < manifest.chunkCrcs.size(); ++i) {
        const auto it = values.find(ChunkKey(manifest.slot, i));
        if (it == values.end()) {
            error = fmt::format("part {} of the backup is missing", i + 1);
            return std::nullopt;
        }
        // The message counts from one, so damage in the chunk with index 2 is reported as part 3.
        if (it->second.size() > kChunkChars || SaveFileFormat::Crc32(it->second) != manifest.chunkCrcs[i]) {
            error = fmt::format("part {} of the backup is damaged", i + 1);
            return std::nullopt;
        }
        encoded += it->second;
    }
    if (SaveFileFormat::Crc32(encoded) != manifest.crc) {
        error = "the backup's parts do not belong together";
        return std::nullopt;
    }
    // A failure in decoding and one in inflating both leave text absent and share one message.
    const auto bytes = Base64::Decode(encoded);
    std::optional<std::string> text = bytes ? Inflate(*bytes, manifest.saveBytes) : std::nullopt;
    if (!text) error = "the backup does not unpack";
    return text;
}

}  // namespace Orlu
