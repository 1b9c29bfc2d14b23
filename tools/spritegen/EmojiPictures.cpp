#include "tools/spritegen/EmojiPictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

namespace spritegen {
namespace {

struct Choice {
    char32_t glyph;
    // Zero means no badge.
    char32_t badge = 0;  // drawn small in the lower right corner
    bool grey = false;   // tinted by the interface
};

// The last part of a sprite path picks the picture.
const std::map<std::string, Choice>& Choices() {
    static const std::map<std::string, Choice> choices = {
        // the premium currency (the coin stays ours: the emoji coin reads as a building when small)
        {"gem", {U'\U0001F48E'}},
        {"trophy", {U'\U0001F3C6'}},
        // machine lines
        {"DISPENSER", {U'\U0001F9C2'}},    // shaker
        {"CONVEYER", {U'\U0001F6DE'}},     // wheel
        {"MIXER", {U'\U0001F963'}},        // bowl and spoon
        {"BOILER", {U'\U0001F525'}},       // fire
        {"WRAPPER", {U'\U0001F381'}},      // wrapped present
        {"PACKER", {U'\U0001F4E6'}},       // parcel
        {"COOLING_TUNNEL", {U'\u2744'}},   // snowflake
        {"FLAVOUR_LAB", {U'\U0001F9EA'}},  // test tube
        {"QUALITY_LAB", {U'\U0001F52C'}},  // microscope
        {"GLAZER", {U'\U0001FAD7'}},       // pouring
        {"ROBOT_ARM", {U'\U0001F9BE'}},    // mechanical arm
        // vehicles and depots
        {"TRUCK1", {U'\U0001F69A'}},
        {"TRUCK2", {U'\U0001F69B'}},
        {"TRAIN1", {U'\U0001F682'}},
        {"TRAIN2", {U'\U0001F684'}},
        {"BOAT1", {U'\U0001F6A4'}},
        {"BOAT2", {U'\U0001F6A2'}},
        {"RAIL", {U'\U0001F6E4'}},
        {"DOCK", {U'\u2693'}},
        // staff settings
        {"ADDITIONAL_STAFF", {U'\U0001F477'}},  // worker
        {"SHIFT_PATTERN", {U'\u23F0'}},         // alarm clock
        {"SUGAR_RATIONS", {U'\U0001F36C'}},     // a sweet
        {"SAFETY_DRILLS", {U'\u26D1'}},         // helmet with a cross
        {"TEA_BREAKS", {U'\u2615'}},            // hot drink
        {"PEP_TALKS", {U'\U0001F4E3'}},         // megaphone
        {"FARM_VISITS", {U'\U0001F69C'}},       // tractor
        {"AIRFIELD", {U'\u2708'}},              // aeroplane
        {"GOLDEN_RECIPE", {U'\U0001F4DC'}},     // scroll
        // factories: the hall with the sweet it is known for
        {"Factory01", {U'\U0001F3ED', U'\U0001F36C'}},
        {"Factory02", {U'\U0001F3ED', U'\U0001F36D'}},
        {"Factory03", {U'\U0001F3ED', U'\U0001F36B'}},
        {"Factory04", {U'\U0001F3ED', U'\U0001F369'}},
        {"Factory05", {U'\U0001F3ED', U'\U0001F9C1'}},
        {"Factory06", {U'\U0001F3ED', U'\U0001F36A'}},
        {"Factory07", {U'\U0001F3ED', U'\U0001F36F'}},
        // sweets
        {"APPLEBOILED", {U'\U0001F34F', 0, true}},
        {"STRAWBERRYCHEW", {U'\U0001F353', 0, true}},
        {"LEMONSHERBET", {U'\U0001F34B', 0, true}},
        {"TOFFEE", {U'\U0001F36C', 0, true}},
        {"FUDGE", {U'\U0001F9F1', 0, true}},
        {"MINTHUMBUG", {U'\U0001F33F', 0, true}},
        {"LIQUORICE", {U'\u27B0', 0, true}},
        {"MARSHMALLOW", {U'\U0001FAE7', 0, true}},
        {"JELLYBEAN", {U'\U0001FAD8', 0, true}},
        {"NOUGAT", {U'\U0001F370', 0, true}},
        {"GUMDROP", {U'\U0001F4A7', 0, true}},
        {"PEANUTBRITTLE", {U'\U0001F95C', 0, true}},
        {"CANDYCANE", {U'\U0001F9AF', 0, true}},
        {"BONBON", {U'\U0001F361', 0, true}},
        {"PEARDROP", {U'\U0001F350', 0, true}},
        {"CARAMEL", {U'\U0001F36E', 0, true}},
        {"ROCKCANDY", {U'\U0001FAA8', 0, true}},
        {"GOBSTOPPER", {U'\U0001F52E', 0, true}},
        {"TRUFFLE", {U'\U0001F330', 0, true}},
        {"PRALINE", {U'\U0001F96E', 0, true}},
        {"TURKISHDELIGHT", {U'\U0001F9CA', 0, true}},
        {"HONEYCOMB", {U'\U0001F36F', 0, true}},
        {"MACARON", {U'\U0001F36A', 0, true}},
        {"MARZIPAN", {U'\U0001F437', 0, true}},
        {"LOLLIPOP", {U'\U0001F36D', 0, true}},
        {"CANDYFLOSS", {U'\u2601', 0, true}},
        {"SOURWORM", {U'\U0001FAB1', 0, true}},
        {"CHOCOLATECHERRY", {U'\U0001F352', 0, true}},
        {"RAINBOWDROP", {U'\U0001F308', 0, true}},
        {"BUTTERSCOTCH", {U'\U0001F9C8', 0, true}},
        {"STARLIGHTMINT", {U'\u2B50', 0, true}},
        // premium packs: more gems, a bigger picture
        {"GEMS_SMALL", {U'\U0001F48E'}},
        {"GEMS_MEDIUM", {U'\U0001F48E', U'\U0001F48E'}},
        {"GEMS_LARGE", {U'\U0001F4B0', U'\U0001F48E'}},  // money bag
        {"GEMS_HUGE", {U'\U0001F451', U'\U0001F48E'}},   // crown
        {"SWEET_JAR", {U'\U0001FAD9', U'\U0001F36C'}},   // jar of sweets
        // island themes and the workers' outfits
        {"DEFAULT", {U'\U0001F3DD'}},                  // island
        {"LAVA", {U'\U0001F30B'}},                     // volcano
        {"TOXIC", {U'\u2622'}},                        // radioactive
        {"CHERRYBLOSSOM", {U'\U0001F338'}},            // blossom
        {"BLUEBERRY", {U'\U0001FAD0'}},                // blueberries
        {"SCIENTIST_THEME_DEFAULT", {U'\U0001F97C'}},  // lab coat
        {"SCIENTIST_THEME_CHEF", {U'\U0001F373'}},     // frying pan
        {"SCIENTIST_THEME_ASTRONAUT", {U'\U0001F680'}},
        {"SCIENTIST_THEME_ROYAL", {U'\U0001F451'}},
        // jobs
        {"sweep_floor", {U'\U0001F9F9'}},    // broom
        {"restock_sugar", {U'\U0001F9FA'}},  // basket
        {"oil_belts", {U'\U0001F6E2'}},      // oil drum
        {"sort_wrappers", {U'\U0001F36C'}},  // a wrapped sweet
        {"taste_test", {U'\U0001F60B'}},     // savouring face
        {"fix_boiler", {U'\U0001F527'}},     // spanner
        {"paint_sign", {U'\U0001F3A8'}},     // palette
        {"cater_fair", {U'\U0001F3AA'}},     // circus tent
        {"new_recipe", {U'\U0001F4D6'}},     // open book
        {"royal_order", {U'\U0001F451'}},    // crown
        // quests
        {"taps", {U'\U0001F446'}},
        {"upgrade_level", {U'\u2B06'}},
        {"transport_level", {U'\U0001F69A'}},
        {"contract_level", {U'\U0001F4DC'}},
    };
    return choices;
}

// Light enough to take the interface's tint: the brightest part becomes white.
void ToGrey(std::vector<unsigned char>& rgba) {
    float brightest = 0;
    std::vector<float> luma(rgba.size() / 4);
    for (std::size_t i = 0; i < luma.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        luma[i] = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
        // Only pixels more than half opaque set the white point, so a faint bright edge cannot
        // keep the picture dark.
        if (p[3] > 128) brightest = std::max(brightest, luma[i]);
    }
    // A brightest value of 200 gives a gain of 1.275, which lifts 100 to 127. A picture with no
    // opaque or only black pixels keeps its values.
    const float gain = brightest > 0 ? 255 / brightest : 1;
    for (std::size_t i = 0; i < luma.size(); ++i) {
        // Fainter pixels were left out of the maximum and may be brighter than it, so the product
        // can pass 255. Alpha stays as it was.
        const auto v = static_cast<unsigned char>(std::clamp(luma[i] * gain, 0.0f, 255.0f));
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = v;
    }
}

// Lays `badge` (half x half) over the lower right corner of `base` (size x size).
void Overlay(std::vector<unsigned char>& base, const std::vector<unsigned char>& badge, int size, int half) {
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x) {
            const unsigned char* b = &badge[static_cast<std::size_t>((y * half + x) * 4)];
            unsigned char* d =
                &base[static_cast<std::size_t>(((y + size - half) * size + x + size - half) * 4)];
            const float a = b[3] / 255.0f, da = d[3] / 255.0f;
            const float out = a + da * (1 - a);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>(
                    out > 0 ? std::lround((b[c] * a + d[c] * da * (1 - a)) / out) : 0);
            d[3] = static_cast<unsigned char>(std::lround(out * 255));
        }
}

}  // namespace

// Owns the library and the face. The face goes first, because closing the library also frees its
// faces. Null checks let a half opened pair be cleaned up, and a copy would free both twice.
struct EmojiPictures::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

EmojiPictures::EmojiPictures(std::unique_ptr<Face> face) : m_face(std::move(face)) {}
// Defined here, where Face is complete, since the unique_ptr needs that to delete it.
EmojiPictures::~EmojiPictures() = default;

std::unique_ptr<EmojiPictures> EmojiPictures::Open(const std::string& fontFile) {
    auto face = std::make_unique<Face>();
    // FreeType returns zero on success, so a failed start of the library stops before the font is
    // opened. On each early return, Face releases what was acquired.
    if (FT_Init_FreeType(&face->library) || FT_New_Face(face->library, fontFile.c_str(), 0, &face->face))
        return nullptr;
    // A colour bitmap font has fixed strikes; the first is the large one.
    if (face->face->num_fixed_sizes > 0 && FT_Select_Size(face->face, 0)) return nullptr;
    return std::unique_ptr<EmojiPictures>(new EmojiPictures(std::move(face)));
}

std::vector<unsigned char> EmojiPictures::Glyph(char32_t codepoint, int size) const {
    FT_Face face = m_face->face;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
        return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) return {};
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // The glyph's square, centred, averaged into the output pixels (premultiplied sums).
    const float side = static_cast<float>(std::max(w, h)) / static_cast<float>(size);
    const float ox = (static_cast<float>(w) - side * size) / 2,
                oy = (static_cast<float>(h) - side * size) / 2;
    std::vector<unsigned char> out(static_cast<std::size_t>(size * size * 4), 0);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float sum[4] = {0, 0, 0, 0};
            int n = 0;
            const int x0 = static_cast<int>(std::floor(ox + px * side)),
                      x1 = static_cast<int>(std::ceil(ox + (px + 1) * side));
            const int y0 = static_cast<int>(std::floor(oy + py * side)),
                      y1 = static_cast<int>(std::ceil(oy + (py + 1) * side));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x, ++n) {
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const unsigned char* p =
                        bitmap.buffer + y * bitmap.pitch + x * 4;  // B G R A, premultiplied
                    sum[0] += p[2];
                    sum[1] += p[1];
                    sum[2] += p[0];
                    sum[3] += p[3];
                }
            if (n == 0 || sum[3] <= 0) continue;
            unsigned char* d = &out[static_cast<std::size_t>((py * size + px) * 4)];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>(std::clamp(std::lround(sum[c] * 255 / sum[3]), 0L, 255L));
            d[3] = static_cast<unsigned char>(std::lround(sum[3] / static_cast<float>(n)));
        }
    return out;
}

// A folder's picture for a name of it that has none of its own.
const std::map<std::string, Choice>& FolderChoices() {
    static const std::map<std::string, Choice> choices = {
        {"Quests", {U'\U0001F4CB'}},  // clipboard
        {"JobIcons", {U'\U0001F4CB'}},
    };
    return choices;
}

std::vector<unsigned char> EmojiPictures::Paint(const std::string& path, int size) const {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    const Choice* chosen = nullptr;
    if (const auto own = Choices().find(name); own != Choices().end())
        chosen = &own->second;
    else if (const auto shared = FolderChoices().find(folder); shared != FolderChoices().end())
        chosen = &shared->second;
    if (!chosen) return {};
    const Choice& choice = *chosen;
    std::vector<unsigned char> picture = Glyph(choice.glyph, size);
    if (picture.empty()) return {};
    if (choice.badge)
        if (const auto badge = Glyph(choice.badge, size / 2); !badge.empty())
            Overlay(picture, badge, size, size / 2);
    if (choice.grey) ToGrey(picture);
    return picture;
}

}  // namespace spritegen
