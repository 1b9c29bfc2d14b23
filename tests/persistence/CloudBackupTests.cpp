// The save backup's packing: what a damaged, missing or half-written backup looks like when read back.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "src/persistence/CloudBackup.h"

using Orlu::CloudBackup;

namespace {

// A save text that deflates poorly, so it needs several chunks.
std::string NoisySave(std::size_t bytes, unsigned seed) {
    // The engine's output is fixed by the C++ standard, and the plain remainder below avoids
    // library-specific distributions, so one seed gives the same text on each platform.
    std::mt19937 random(seed);
    std::string text(bytes, '\0');
    // There are 64 possible values, about 6 bits of information in each 8-bit character. Deflate
    // can therefore save only about a quarter: 40,000 characters still need roughly 30,000 bytes.
    // The values run from 65 to 128, so the highest is byte 0x80, outside ASCII.
    for (char& c : text) c = static_cast<char>('A' + random() % 64);
    return text;
}

// Sets only what the caller knows about a save. The size is left to Pack, which works it out from
// the text: packing "save" yields "saveBytes":4, which the refusal test below relies on.
CloudBackup::Manifest Described(char slot) {
    CloudBackup::Manifest manifest;
    manifest.saveVersion = 3;
    manifest.playTime = 612.5;
    manifest.saveCounter = 9;
    manifest.contractIndex = 2;
    manifest.createdUtc = 1'800'000'000;
    manifest.slot = slot;
    return manifest;
}

// Lays a packed backup over the values already there. Chunk keys contain the slot, but the
// manifest key is the same for both slots, so the manifest written last decides which slot is
// read.
std::map<std::string, std::string> Stored(const CloudBackup::Packed& packed,
                                          std::map<std::string, std::string> values = {}) {
    for (const auto& [key, value] : packed.chunks) values[key] = value;
    values[CloudBackup::kManifestKey] = CloudBackup::ManifestText(packed.manifest);
    return values;
}

// The manifest as the backend gives it back.
CloudBackup::Manifest ReadBack(const std::map<std::string, std::string>& values) {
    // Going through the text rather than reusing packed.manifest makes the tests cover writing and
    // parsing as well. A refused manifest is recorded as a failure and replaced by a default one,
    // so the caller carries on; a missing manifest key makes at() throw.
    std::string error;
    const auto manifest = CloudBackup::ReadManifest(values.at(CloudBackup::kManifestKey), error);
    EXPECT_TRUE(manifest) << error;
    return manifest.value_or(CloudBackup::Manifest{});
}

}  // namespace

TEST(CloudBackup, ASaveComesBackWholeFromSeveralChunksUnderTheValueLimit) {
    const std::string save = NoisySave(40'000, 1);
    const CloudBackup::Packed packed = CloudBackup::Pack(save, Described('B'));
    // With fewer chunks the test would say nothing about joining parts in order, so it stops here
    // rather than going on.
    ASSERT_GT(packed.chunks.size(), 2u);
    for (const auto& [key, value] : packed.chunks) {
        EXPECT_LE(value.size(), CloudBackup::kChunkChars) << key;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the slot given to Described must end up in each key.
        EXPECT_EQ(key.rfind("CLOUD_SAVE_B_", 0), 0u) << key;
    }
    const auto values = Stored(packed);
    const CloudBackup::Manifest manifest = ReadBack(values);
    EXPECT_EQ(manifest.saveCounter, 9);
    EXPECT_EQ(manifest.contractIndex, 2);
    EXPECT_DOUBLE_EQ(manifest.playTime, 612.5);
    std::string error;
    EXPECT_EQ(CloudBackup::Unpack(manifest, values, error), save) << error;
}

TEST(CloudBackup, DamageIsFoundAndNamed) {
    const CloudBackup::Packed packed = CloudBackup::Pack(NoisySave(30'000, 2), Described('A'));
    // Chunk keys count from 0 while the messages count from 1, so index 1 is the "part 2" expected
    // below.
    const std::string second = CloudBackup::ChunkKey('A', 1);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; the key
        // to spoil is handed in as an argument.
        void (*spoil)(std::map<std::string, std::string>&, const std::string& key);
        const char* error;
    };
    const Case cases[] = {
        {"one byte changed", [](auto& v, const std::string& key) { v[key][10] ^= 1; },
         "part 2 of the backup is damaged"},
        {"a chunk missing", [](auto& v, const std::string& key) { v.erase(key); },
         "part 2 of the backup is missing"},
        {"a chunk cut short", [](auto& v, const std::string& key) { v[key].pop_back(); },
         "part 2 of the backup is damaged"},
    };
    for (const Case& c : cases) {
        // Each case starts from an undamaged copy, and the manifest is read before the damage is
        // done. Unpack therefore has a good manifest to hold against one bad chunk.
        auto values = Stored(packed);
        const CloudBackup::Manifest manifest = ReadBack(values);
        c.spoil(values, second);
        std::string error;
        EXPECT_FALSE(CloudBackup::Unpack(manifest, values, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(CloudBackup, ABackupCutOffBeforeItsManifestLeavesThePreviousOneWhole) {
    const std::string first = NoisySave(25'000, 3);
    const CloudBackup::Packed earlier = CloudBackup::Pack(first, Described('A'));
    auto values = Stored(earlier);
    // The next backup goes to the other slot; its chunks land, the manifest never does.
    const CloudBackup::Packed later =
        CloudBackup::Pack(NoisySave(27'000, 4), Described(CloudBackup::OtherSlot(earlier.manifest.slot)));
    for (const auto& [key, value] : later.chunks) values[key] = value;
    std::string error;
    // The manifest found is still the earlier one, naming slot A, whose chunks were not touched
    // because the later keys carry the other slot. Had both backups shared a slot, the new chunks
    // would have replaced those this manifest describes.
    EXPECT_EQ(CloudBackup::Unpack(ReadBack(values), values, error), first) << error;
}

TEST(CloudBackup, AManifestThatIsNotOursIsRefusedBeforeAnythingIsFetched) {
    const std::string good = CloudBackup::ManifestText(CloudBackup::Pack("save", Described('A')).manifest);
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string manyChunks =
        R"({"format":1,"saveVersion":3,"playTime":1,"saveCounter":1,"contract":0,"createdUtc":1,"slot":"A",)"
        R"("saveBytes":4,"crc":1,"chunks":[)" +
        [] {
            std::string list;
            for (std::size_t i = 0; i <= CloudBackup::kMaxChunks; ++i) list += (i ? ",1" : "1");
            return list;
        }() +
        "]}";
    const Case cases[] = {
        {"not JSON", "{\"format\":"},
        {"another format", R"({"format":2})"},
        {"a third slot", std::string(good).replace(good.find("\"slot\":\"A\""), 10, "\"slot\":\"C\"")},
        {"a slot that names a path",
         std::string(good).replace(good.find("\"slot\":\"A\""), 10, "\"slot\":\"../\"")},
        {"more chunks than any save needs", manyChunks},
        {"a save larger than the limit",
         std::string(good).replace(good.find("\"saveBytes\":4"), 13, "\"saveBytes\":99999999999")},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CloudBackup::ReadManifest(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_TRUE(CloudBackup::ReadManifest(good, error)) << error;
}
