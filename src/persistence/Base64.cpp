/*
 * Converts bytes to Base64 text and back. Both directions work on groups of 24 bits, three bytes
 * against four characters, and share one alphabet, from which the reverse table is built at
 * compile time. Decode finishes by encoding its result again and comparing, so it accepts exactly
 * the texts Encode can produce.
 */
#include "src/persistence/Base64.h"

#include <array>
#include <cstdint>

namespace Orlu {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeReverse() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned bytes keep a char above 127 from being sign-extended over its
        // neighbours' bits.
        const std::uint32_t n = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16 |
                                std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(n >> shift) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return out;
    // One byte left over gives two characters and "==", two bytes give three characters and "=".
    std::uint32_t n = std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << 16;
    if (rest == 2) n |= std::uint32_t{static_cast<std::uint8_t>(bytes[i + 1])} << 8;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
    out.push_back('=');
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A non-empty text has at least four characters here, so reading the second last is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padding counts as zero bits in the last group; an "=" elsewhere hits kInvalid.
            const bool pad = last && k >= 4 - padding;
            const std::uint8_t v = pad ? 0 : kReverse[static_cast<std::uint8_t>(text[i + k])];
            if (v == kInvalid) return std::nullopt;
            n = n << 6 | v;
        }
        out.push_back(static_cast<char>(n >> 16));
        // "TWE=" has one padding character, so "M" and "a" are kept and the third byte is dropped.
        if (!last || padding < 2) out.push_back(static_cast<char>(n >> 8 & 0xFF));
        if (!last || padding < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    // Padding bits must be zero, or two different texts would decode to the same bytes.
    const std::string again = Encode(out);
    // "TWF=" also yields "Ma", but that encodes to "TWE=", so it is refused.
    if (again != text) return std::nullopt;
    return out;
}

}  // namespace Orlu
