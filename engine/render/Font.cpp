/*
 * Bakes code points 32 to 255 of a TrueType file into one 8-bit atlas, and decodes UTF-8 into the
 * code points to look up there. Load reads the file, packs the glyphs and scales the metrics to
 * the baked size, returning null when reading, parsing or packing fails. Find relies on Load
 * storing the glyphs in code point order from kFirst.
 */
#include "engine/render/Font.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace eng {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return nullptr;

    auto font = std::make_unique<Font>();
    font->m_atlas.assign(kAtlasSize * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // Stride 0 means rows without gaps; the padding of 1 keeps neighbouring glyphs apart when the
    // texture is filtered.
    if (!stbtt_PackBegin(&pack, font->m_atlas.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return nullptr;
    // Glyphs are twice as wide in the atlas as when drawn, so the width below comes from xoff2 -
    // xoff and not from the atlas box.
    stbtt_PackSetOversampling(&pack, 2, 1);
    const int ok = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakedPixels, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!ok) return nullptr;

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->m_ascent = static_cast<float>(ascent) * scale;
    // The descent is normally negative, so subtracting it adds the part below the baseline.
    font->m_lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    const float inv = 1.0f / kAtlasSize;
    for (const stbtt_packedchar& p : packed)
        font->m_glyphs.push_back({p.x0 * inv, p.y0 * inv, p.x1 * inv, p.y1 * inv, p.xoff, p.yoff,
                                  p.xoff2 - p.xoff, p.yoff2 - p.yoff, p.xadvance});
    return font;
}

const Glyph* Font::Find(char32_t c) const {
    // The range test must precede the unsigned subtraction, which would wrap below kFirst. 'A'
    // (65) is entry 33.
    if (c < static_cast<char32_t>(kFirst) || c >= static_cast<char32_t>(kFirst + kCount)) return nullptr;
    return &m_glyphs[c - kFirst];
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte, or a sequence cut off by the end of the text, costs one byte, and
        // decoding resumes at the next.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
        // 0xE9.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace eng
