// caramora_spritegen: draws the interface icons (gem, coin, lock, arrows, clock), the rounded panel,
// the rarity trims of the jobs and one picture for every icon path the data tables in TABLES name
// (sweets, machines, vehicles, depots, factories, staff settings, jobs, premium packs, themes, quests) as
// PNG files under
// OUT/Sprites, so the game ships no downloaded pictures. With EMOJI, a colour emoji font, the premium gem and
// the data pictures are its glyphs (see EmojiPictures); a picture it has none for, or a build without it,
// gets a white shape of ours that the interface tints.
//   caramora_spritegen OUT TABLES [EMOJI]

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/spritegen/EmojiPictures.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr int kSize = 64;
// Subsamples per pixel side, for smooth edges.
constexpr int kSamples = 4;

struct Rgba {
    float r, g, b, a;
};

// Colour at a point of the unit square (0..1, y down), or transparent.
using Shader = std::function<Rgba(float x, float y)>;

constexpr Rgba kClear{0, 0, 0, 0};

bool InPolygon(const std::vector<std::array<float, 2>>& poly, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const auto& a = poly[i];
        const auto& b = poly[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0])
            inside = !inside;
    }
    return inside;
}

float Distance(float x, float y, float cx, float cy) {
    return std::hypot(x - cx, y - cy);
}

Rgba Gem(float x, float y) {
    const std::vector<std::array<float, 2>> outline{
        {0.2f, 0.35f}, {0.35f, 0.15f}, {0.65f, 0.15f}, {0.8f, 0.35f}, {0.5f, 0.88f}};
    if (!InPolygon(outline, x, y)) return kClear;
    const bool top = y < 0.35f;
    const bool left = x < 0.5f;
    return top ? Rgba{0.55f, 0.95f, 1, 1} : left ? Rgba{0.2f, 0.75f, 0.95f, 1} : Rgba{0.1f, 0.55f, 0.85f, 1};
}

Rgba Coin(float x, float y) {
    const float d = Distance(x, y, 0.5f, 0.5f);
    if (d > 0.42f) return kClear;
    if (d > 0.34f) return {0.85f, 0.6f, 0.1f, 1};
    const bool mark = std::fabs(x - 0.5f) < 0.06f && std::fabs(y - 0.5f) < 0.2f;
    return mark ? Rgba{0.85f, 0.6f, 0.1f, 1} : Rgba{1, 0.82f, 0.25f, 1};
}

Rgba Clock(float x, float y) {
    const float d = Distance(x, y, 0.5f, 0.5f);
    if (d > 0.42f) return kClear;
    if (d > 0.35f) return {0.25f, 0.3f, 0.4f, 1};
    const bool hourHand = std::fabs(x - 0.5f) < 0.04f && y > 0.22f && y < 0.52f;
    const bool minuteHand = std::fabs(y - 0.5f) < 0.04f && x > 0.48f && x < 0.75f;
    return hourHand || minuteHand ? Rgba{0.25f, 0.3f, 0.4f, 1} : Rgba{1, 1, 1, 1};
}

Rgba Lock(float x, float y) {
    const Rgba metal{0.95f, 0.75f, 0.3f, 1};
    if (x > 0.22f && x < 0.78f && y > 0.45f && y < 0.88f) {
        const bool hole =
            Distance(x, y, 0.5f, 0.62f) < 0.06f || (std::fabs(x - 0.5f) < 0.025f && y > 0.62f && y < 0.76f);
        return hole ? Rgba{0.4f, 0.3f, 0.1f, 1} : metal;
    }
    const float d = Distance(x, y, 0.5f, 0.45f);
    if (y < 0.45f && d < 0.24f && d > 0.15f) return {0.7f, 0.72f, 0.75f, 1};
    return kClear;
}

// An arrow pointing up, turned `quarterTurns` times clockwise.
Shader Arrow(int quarterTurns) {
    return [quarterTurns](float x, float y) {
        for (int i = 0; i < quarterTurns; ++i) {
            const float t = x;
            x = y;
            y = 1 - t;
        }
        const std::vector<std::array<float, 2>> shape{{0.5f, 0.12f},  {0.85f, 0.5f},  {0.62f, 0.5f},
                                                      {0.62f, 0.88f}, {0.38f, 0.88f}, {0.38f, 0.5f},
                                                      {0.15f, 0.5f}};
        return InPolygon(shape, x, y) ? Rgba{1, 1, 1, 1} : kClear;
    };
}

Rgba Rounded(float x, float y) {
    constexpr float r = 0.35f;
    const float cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
    return Distance(x, y, cx, cy) <= r ? Rgba{1, 1, 1, 1} : kClear;
}

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kShade{0.82f, 0.82f, 0.86f, 1};

bool InBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// A wrapped sweet: a round body between two twisted ends.
Rgba Sweet(float x, float y) {
    const float dx = (x - 0.5f) / 0.24f, dy = (y - 0.5f) / 0.2f;
    if (dx * dx + dy * dy <= 1) return dx + dy < -0.6f ? kWhite : kShade;
    const std::vector<std::array<float, 2>> left{{0.3f, 0.5f}, {0.08f, 0.3f}, {0.08f, 0.7f}};
    const std::vector<std::array<float, 2>> right{{0.7f, 0.5f}, {0.92f, 0.3f}, {0.92f, 0.7f}};
    return InPolygon(left, x, y) || InPolygon(right, x, y) ? kWhite : kClear;
}

// A cog wheel with a hole: the machine lines.
Rgba Gear(float x, float y) {
    const float d = Distance(x, y, 0.5f, 0.5f);
    const float angle = std::atan2(y - 0.5f, x - 0.5f);
    const float tooth = std::cos(angle * 8) > 0.2f ? 0.44f : 0.34f;
    if (d > tooth || d < 0.13f) return kClear;
    return d < 0.22f ? kShade : kWhite;
}

// A factory hall with a saw-tooth roof and a chimney.
Rgba Factory(float x, float y) {
    if (InBox(x, y, 0.12f, 0.55f, 0.88f, 0.88f))
        return InBox(x, y, 0.44f, 0.7f, 0.56f, 0.88f) ? kShade : kWhite;
    if (InBox(x, y, 0.7f, 0.12f, 0.8f, 0.55f)) return kWhite;
    for (int i = 0; i < 3; ++i) {
        const float x0 = 0.12f + 0.19f * static_cast<float>(i);
        if (InPolygon({{x0, 0.55f}, {x0, 0.35f}, {x0 + 0.19f, 0.55f}}, x, y)) return kWhite;
    }
    return kClear;
}

bool Wheel(float x, float y, float cx) {
    return Distance(x, y, cx, 0.74f) <= 0.08f;
}

Rgba Truck(float x, float y) {
    if (Wheel(x, y, 0.27f) || Wheel(x, y, 0.73f)) return kShade;
    if (InBox(x, y, 0.08f, 0.32f, 0.62f, 0.7f)) return kWhite;
    if (InBox(x, y, 0.64f, 0.45f, 0.92f, 0.7f))
        return InBox(x, y, 0.7f, 0.49f, 0.86f, 0.58f) ? kShade : kWhite;
    return kClear;
}

Rgba Train(float x, float y) {
    if (Wheel(x, y, 0.22f) || Wheel(x, y, 0.42f) || Wheel(x, y, 0.62f) || Wheel(x, y, 0.82f)) return kShade;
    if (InBox(x, y, 0.06f, 0.42f, 0.94f, 0.68f)) return kWhite;
    if (InBox(x, y, 0.66f, 0.24f, 0.9f, 0.42f) || InBox(x, y, 0.16f, 0.28f, 0.24f, 0.42f)) return kWhite;
    return kClear;
}

Rgba Boat(float x, float y) {
    if (InPolygon({{0.06f, 0.58f}, {0.94f, 0.58f}, {0.8f, 0.82f}, {0.18f, 0.82f}}, x, y)) return kWhite;
    if (InBox(x, y, 0.3f, 0.36f, 0.62f, 0.58f))
        return InBox(x, y, 0.36f, 0.41f, 0.56f, 0.49f) ? kShade : kWhite;
    if (InBox(x, y, 0.48f, 0.18f, 0.56f, 0.36f)) return kWhite;
    return kClear;
}

// Two rails on sleepers.
Rgba Rail(float x, float y) {
    if (InBox(x, y, 0.1f, 0.3f, 0.9f, 0.38f) || InBox(x, y, 0.1f, 0.62f, 0.9f, 0.7f)) return kWhite;
    for (int i = 0; i < 4; ++i) {
        const float x0 = 0.16f + 0.2f * static_cast<float>(i);
        if (InBox(x, y, x0, 0.22f, x0 + 0.08f, 0.78f)) return kShade;
    }
    return kClear;
}

// A pier on posts.
Rgba Dock(float x, float y) {
    if (InBox(x, y, 0.08f, 0.4f, 0.92f, 0.5f)) return kWhite;
    for (int i = 0; i < 4; ++i) {
        const float x0 = 0.14f + 0.22f * static_cast<float>(i);
        if (InBox(x, y, x0, 0.5f, x0 + 0.07f, 0.84f)) return kShade;
    }
    return kClear;
}

// A clipboard with its clip and lines of writing: every job.
Rgba Clipboard(float x, float y) {
    if (InBox(x, y, 0.36f, 0.08f, 0.64f, 0.2f)) return kShade;
    if (!InBox(x, y, 0.2f, 0.14f, 0.8f, 0.92f)) return kClear;
    const bool line = InBox(x, y, 0.3f, 0.3f, 0.7f, 0.82f) && std::fmod(y - 0.3f, 0.13f) < 0.05f;
    return line ? kShade : kWhite;
}

// A coloured frame around a job of a rarity above common.
Shader Trim(Rgba colour) {
    return [colour](float x, float y) {
        constexpr float r = 0.3f, width = 0.1f;
        const float cx = std::clamp(x, r, 1 - r), cy = std::clamp(y, r, 1 - r);
        const float d = Distance(x, y, cx, cy);
        return d <= r && d >= r - width ? colour : kClear;
    };
}

// The job icons the jobs table names, drawn under "JobIcons/"; withdrawn jobs have none.
std::vector<std::string> JobIconNames(const std::filesystem::path& tables) {
    std::ifstream in(tables / "MiniQuestsV2.json");
    const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!rows.is_array()) return names;
    for (const auto& row : rows) {
        const std::string name = row.is_object() ? row.value("ICON_PATH", "") : "";
        const bool plain =
            !name.empty() && name != "REMOVE" && name.find_first_of("./\\") == std::string::npos;
        if (plain && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

// A worker: a head over shoulders.
Rgba Worker(float x, float y) {
    if (Distance(x, y, 0.5f, 0.32f) < 0.16f) return kWhite;
    if (y > 0.54f && y < 0.86f && Distance(x, y, 0.5f, 0.86f) < 0.34f) return kWhite;
    return kClear;
}

// The picture for a data icon path, by its folder and name.
Shader DataPicture(const std::string& path) {
    const auto has = [&path](const char* part) { return path.find(part) != std::string::npos; };
    if (has("Sweets/")) return &Sweet;
    if (has("Factories/")) return &Factory;
    if (has("Staff/")) return &Worker;
    if (has("TRUCK")) return &Truck;
    if (has("TRAIN")) return &Train;
    if (has("BOAT")) return &Boat;
    if (has("RAIL")) return &Rail;
    if (has("DOCK")) return &Dock;
    if (has("Shop/")) return &Gem;
    if (has("Themes/")) return &Rounded;
    if (has("Quests/")) return &Clipboard;
    return &Gear;
}

// Every icon path named in the tables, without the "Sprites/" folder the data puts in front.
std::vector<std::string> DataIconPaths(const std::filesystem::path& tables) {
    const std::pair<const char*, const char*> columns[] = {{"Sweets.json", "ICON_PATH"},
                                                           {"FactoryUpgrades.json", "ICON_PATH"},
                                                           {"TransportUpgrades.json", "ICON_PATH"},
                                                           {"TransportSlotUpgrades.json", "ICON_PATH"},
                                                           {"TierUnlocks.json", "FACTORY_ICON_PATH"},
                                                           {"StaffManagement.json", "ICON_PATH"},
                                                           {"IAP.json", "ICON_PATH"},
                                                           {"Themes.json", "ICON_PATH"},
                                                           {"Quests.json", "ICON_PATH"}};
    std::vector<std::string> paths;
    for (const auto& [table, column] : columns) {
        std::ifstream in(tables / table);
        const nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
        if (!rows.is_array()) {
            std::fprintf(stderr, "caramora_spritegen: cannot read %s\n", (tables / table).c_str());
            continue;
        }
        for (const auto& row : rows) {
            std::string path = row.is_object() ? row.value(column, "") : "";
            if (path.rfind("Sprites/", 0) == 0) path = path.substr(8);
            // Only plain relative names: a path from the data never leaves the sprite folder.
            if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') continue;
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
        }
    }
    return paths;
}

std::vector<unsigned char> Rasterise(const Shader& shade) {
    std::vector<unsigned char> pixels(kSize * kSize * 4);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c =
                        shade((px + (sx + 0.5f) / kSamples) / kSize, (py + (sy + 0.5f) / kSamples) / kSize);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const float n = kSamples * kSamples;
            unsigned char* out = &pixels[static_cast<std::size_t>((py * kSize + px) * 4)];
            const float a = sum.a / n;
            const auto channel = [&](float premultiplied) {
                return static_cast<unsigned char>(
                    std::lround(std::clamp(a > 0 ? premultiplied / sum.a : 0.0f, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return pixels;
}

// The emoji picture for the path when there is one, else the shape of ours.
bool Write(const std::filesystem::path& file, const std::string& path, const Shader& shade,
           const spritegen::EmojiPictures* emoji) {
    std::vector<unsigned char> pixels = emoji ? emoji->Paint(path, kSize) : std::vector<unsigned char>();
    if (pixels.empty()) pixels = Rasterise(shade);
    std::filesystem::create_directories(file.parent_path());
    if (stbi_write_png(file.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) return true;
    std::fprintf(stderr, "caramora_spritegen: cannot write %s\n", file.c_str());
    return false;
}

// The browser tab's icon: an ICO file holding one PNG picture (as ICO files may since Windows Vista).
bool WriteIcon(const std::filesystem::path& file, const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    constexpr std::uint32_t kHeaderBytes = 6 + 16;
    const std::string header = le(0, 2) + le(1, 2) + le(1, 2) + le(kSize, 1) + le(kSize, 1) + le(0, 2) +
                               le(1, 2) + le(32, 2) + le(static_cast<std::uint32_t>(picture.size()), 4) +
                               le(kHeaderBytes, 4);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    if (!picture.empty() && out << header << picture) return true;
    std::fprintf(stderr, "caramora_spritegen: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: caramora_spritegen OUT TABLES [EMOJI]\n");
        return 2;
    }
    std::unique_ptr<spritegen::EmojiPictures> emoji;
    if (argc == 4 && !(emoji = spritegen::EmojiPictures::Open(argv[3])))
        std::fprintf(stderr, "caramora_spritegen: cannot read the emoji font %s; drawing shapes\n", argv[3]);
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Sprites";
    const std::vector<std::pair<const char*, Shader>> sprites{
        {"gem", &Gem},
        {"coin", &Coin},
        {"lock", &Lock},
        {"arrow_up", Arrow(0)},
        {"clock", &Clock},
        {"arrow_right", Arrow(1)},
        {"arrow_down", Arrow(2)},
        {"arrow_left", Arrow(3)},
        {"rounded", &Rounded},
        {"trophy", &Coin},
        {"trim_rare", Trim({0.3f, 0.55f, 0.95f, 1})},
        {"trim_epic", Trim({0.62f, 0.3f, 0.9f, 1})},
        {"trim_legendary", Trim({0.98f, 0.72f, 0.15f, 1})},
    };
    bool ok = true;
    for (const auto& [name, shade] : sprites)
        ok = Write(out / (std::string(name) + ".png"), name, shade, emoji.get()) && ok;
    for (const std::string& path : DataIconPaths(argv[2]))
        ok = Write(out / (path + ".png"), path, DataPicture(path), emoji.get()) && ok;
    for (const std::string& name : JobIconNames(argv[2]))
        ok = Write(out / "JobIcons" / (name + ".png"), "JobIcons/" + name, &Clipboard, emoji.get()) && ok;
    // The first sweet stands for the game in a browser's tab.
    ok = WriteIcon(std::filesystem::path(argv[1]) / "Site" / "favicon.ico",
                   out / "Sweets" / "APPLEBOILED.png") &&
         ok;
    return ok ? 0 : 1;
}
