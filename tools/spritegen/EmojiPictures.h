#pragma once
// The game's pictures for machines, vehicles, depots, sweets, staff settings, the premium currency
// and factories, drawn at build time from a colour emoji font (Noto Color Emoji, SIL Open Font
// License 1.1, from Debian's fonts-noto-color-emoji) through FreeType. Sweets come out in grey so the interface can tint each
// one with its own hue; a factory is the factory glyph with its sweet as a badge.

#include <memory>
#include <string>
#include <vector>

namespace spritegen {

class EmojiPictures {
public:
    // Absent when the font cannot be read.
    static std::unique_ptr<EmojiPictures> Open(const std::string& fontFile);
    ~EmojiPictures();
    EmojiPictures(const EmojiPictures&) = delete;
    EmojiPictures& operator=(const EmojiPictures&) = delete;

    // The picture for a sprite path ("Upgrades/MIXER", "gem"), size x size RGBA, straight alpha;
    // empty when the path has no emoji of its own.
    std::vector<unsigned char> Paint(const std::string& path, int size) const;

private:
    struct Face;
    explicit EmojiPictures(std::unique_ptr<Face> face);
    // One glyph, centred and box-filtered down to size x size; empty when the font lacks it.
    std::vector<unsigned char> Glyph(char32_t codepoint, int size) const;

    std::unique_ptr<Face> m_face;
};

}  // namespace spritegen
