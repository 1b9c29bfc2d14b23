#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

#include "engine/core/Runtime.h"
#include "engine/platform/SessionValue.h"

namespace eng {
namespace {

// Little-endian whatever the host's byte order: 44 AC 00 00 gives 0xAC44, or 44100. The top byte
// is widened first because shifting it as an int could reach the sign bit.
std::uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Folds the channels of 16-bit PCM frames into one.
std::vector<std::int16_t> Mono(const unsigned char* data, std::size_t bytes, int channels) {
    // Two bytes per sample, and an incomplete last frame is dropped: 10 bytes of stereo make 2
    // frames.
    const std::size_t frames = bytes / (2 * static_cast<std::size_t>(channels));
    std::vector<std::int16_t> out(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += static_cast<std::int16_t>(
                ReadU16(data + (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * 2));
        // The average can't leave the 16-bit range. It rounds toward zero: 1000 and 501 give 750.
        out[f] = static_cast<std::int16_t>(sum / channels);
    }
    return out;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

}  // namespace

// A rate of zero or less becomes 1, so Length never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_sampleRate(sampleRate > 0 ? sampleRate : 1) {}

float AudioClip::Length() const {
    return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadVorbis(const std::filesystem::path& file, std::string name) {
    const auto bytes = ReadBytes(file);
    if (!bytes || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes->data(), static_cast<int>(bytes->size()), &channels, &rate, &decoded);
    if (frames < 0 || channels < 1 || !decoded) {
        std::free(decoded);
        return nullptr;
    }
    auto samples = Mono(reinterpret_cast<const unsigned char*>(decoded),
                        static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * 2, channels);
    std::free(decoded);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), rate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    const auto read = ReadBytes(file);
    if (!read) return nullptr;
    const std::vector<unsigned char>& bytes = *read;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    WavFormat format;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(bytes.data() + at + 4);
        const unsigned char* body = bytes.data() + at + 8;
        if (size > bytes.size() - at - 8) return nullptr;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (ReadU16(body) != 1) return nullptr;  // PCM only
            format = {ReadU16(body + 2), static_cast<int>(ReadU32(body + 4)), ReadU16(body + 14)};
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (format.bits != 16 || format.channels < 1) return nullptr;
            return std::make_shared<AudioClip>(std::move(name), Mono(body, size, format.channels),
                                               format.sampleRate);
        }
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::LoadResource(const std::string& path) {
    static SessionValue<std::map<std::string, std::shared_ptr<const AudioClip>>> cache;
    if (path.empty() || path.find("..") != std::string::npos) return nullptr;
    auto& loaded = cache.Get();
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    // The browser's content carries its sounds compressed, the desktop's as they were made.
    const auto base = Runtime::Get().GetResources().ContentRoot() / path;
    const std::string name = path.substr(path.rfind('/') + 1);
    auto clip = LoadWav(base.string() + ".wav", name);
    if (!clip) clip = LoadVorbis(base.string() + ".ogg", name);
    if (clip) loaded[path] = clip;
    return clip;
}

}  // namespace eng
