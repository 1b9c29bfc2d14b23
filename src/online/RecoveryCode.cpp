#include "src/online/RecoveryCode.h"

#include <random>

namespace Caramora {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kGroup = 4;

std::string Grouped(const std::string& characters) {
    std::string code;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // 32 characters get seven dashes, 39 in all.
        if (i != 0 && i % kGroup == 0) code += '-';
        code += characters[i];
    }
    return code;
}

}  // namespace

std::string RecoveryCode::Generate() {
    // Not the game's seeded generator: the code is a credential and must not be predictable.
    std::random_device entropy;
    std::string characters;
    while (characters.size() < kCharacters) {
        unsigned bits = entropy();
        // A draw serves six characters of 5 bits; five draws give 30 and the sixth gives the last
        // two.
        for (int i = 0; i < 6 && characters.size() < kCharacters; ++i, bits >>= 5)
            characters += kAlphabet[bits & 31u];
    }
    return Grouped(characters);
}

std::optional<std::string> RecoveryCode::Normalise(std::string_view typed) {
    std::string characters;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        if (kAlphabet.find(c) == std::string_view::npos || characters.size() == kCharacters)
            return std::nullopt;
        characters += c;
    }
    if (characters.size() != kCharacters) return std::nullopt;
    return Grouped(characters);
}

}  // namespace Caramora
