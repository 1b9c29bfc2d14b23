#pragma once
// A TrueType font baked into one glyph atlas (stb_truetype), for drawing interface text: Latin
// letters, digits, punctuation and the Latin-1 supplement. Pure CPU; the GL renderer uploads the
// atlas as a texture.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Glyph {
    float u0, v0, u1, v1;    // atlas coordinates, 0..1
    float xOffset, yOffset;  // from the pen position to the glyph's top-left, in baked pixels (y down)
    float width, height;     // baked pixels
    float advance;           // baked pixels
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    // Glyphs are baked at this height and scaled for every size drawn.
    static constexpr float kBakedPixels = 40;
    // The faces the interface is drawn in, in the content's Fonts/ folder.
    static constexpr const char* kInterfaceFile = "DejaVuSans.ttf";
    static constexpr const char* kHeadingFile = "Comfortaa-Bold.ttf";

    // Absent when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);

    // Absent for a code point the atlas lacks.
    const Glyph* Find(char32_t codepoint) const;
    float Ascent() const { return m_ascent; }
    float LineHeight() const { return m_lineHeight; }
    const std::vector<unsigned char>& Atlas() const { return m_atlas; }

private:
    std::vector<unsigned char> m_atlas;
    std::vector<Glyph> m_glyphs;  // code points 32..255
    float m_ascent = 0;
    float m_lineHeight = 0;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace eng
