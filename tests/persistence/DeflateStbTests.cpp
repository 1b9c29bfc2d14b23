/*
 * Runs the same texts through Orlu::Deflate and through zlib, each expanding what the other
 * compressed, and checks that Expand refuses damaged data and wrong lengths. ZlibCompress and
 * ZlibExpand play the other side, and SaveLike supplies long, repetitive text. The expanded length
 * is passed in separately because the compressed bytes do not state it.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "src/persistence/Deflate.h"

// The browser build packs backups with stb's codec: a backup made by the desktop's zlib must restore
// in the browser, and one made in the browser on the desktop.
namespace {

std::string ZlibCompress(const std::string& bytes) {
    // compressBound gives the worst-case size, so the buffer is large enough even for text that
    // grows. compress2 then overwrites size with the length really used, and the string is cut to
    // it.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::string ZlibExpand(const std::string& compressed, std::size_t expected) {
    std::string out(expected, '\0');
    uLongf size = static_cast<uLongf>(expected);
    // An expected size that is too small also ends here, as zlib then reports a full buffer.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK)
        return "<damaged>";
    out.resize(size);
    return out;
}

std::string SaveLike() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "{\"UID_DISPENSER\":" + std::to_string(i % 37) + ",\"money\":1.5e3}";
    return text;
}

TEST(DeflateStb, BackupsCrossBetweenZlibAndTheBrowsersCodec) {
    // A save is never empty; the shortest has one byte.
    for (const std::string& text : {std::string("a"), SaveLike()}) {
        const std::string packed = Orlu::Deflate::Compress(text);
        EXPECT_EQ(ZlibExpand(packed, text.size()), text) << text.size();
        EXPECT_EQ(Orlu::Deflate::Expand(ZlibCompress(text), text.size()), text) << text.size();
    }
    EXPECT_LT(Orlu::Deflate::Compress(SaveLike()).size(), SaveLike().size() / 4);
}

TEST(DeflateStb, DamagedOrMislabelledBackupsAreRefused) {
    const std::string text = SaveLike();
    std::string damaged = ZlibCompress(text);
    // XOR with a non-zero mask changes the byte whatever it was, so the damage is certain.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    EXPECT_FALSE(Orlu::Deflate::Expand(damaged, text.size()));
    // The length must match exactly: one byte too few or too many is refused even though the data
    // itself is intact.
    EXPECT_FALSE(Orlu::Deflate::Expand(ZlibCompress(text), text.size() - 1));
    EXPECT_FALSE(Orlu::Deflate::Expand(ZlibCompress(text), text.size() + 1));
    EXPECT_FALSE(Orlu::Deflate::Expand("not zlib at all", 10));
}

}  // namespace
