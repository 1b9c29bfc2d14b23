// caramora_spritegen: draws the interface icons (gem, coin, lock, arrows, clock) and the rounded
// panel as PNG files under OUT/Sprites, so the game ships no downloaded pictures.
//   caramora_spritegen OUT

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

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

bool Write(const std::filesystem::path& file, const Shader& shade) {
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
    std::filesystem::create_directories(file.parent_path());
    if (stbi_write_png(file.c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) return true;
    std::fprintf(stderr, "caramora_spritegen: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: caramora_spritegen OUT\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "Sprites";
    const std::vector<std::pair<const char*, Shader>> sprites{
        {"gem", &Gem},         {"coin", &Coin},           {"lock", &Lock},          {"arrow_up", Arrow(0)},
        {"clock", &Clock},     {"arrow_right", Arrow(1)}, {"arrow_down", Arrow(2)}, {"arrow_left", Arrow(3)},
        {"rounded", &Rounded},
    };
    bool ok = true;
    for (const auto& [name, shade] : sprites) ok = Write(out / (std::string(name) + ".png"), shade) && ok;
    return ok ? 0 : 1;
}
