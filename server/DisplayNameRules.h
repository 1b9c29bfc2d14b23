#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Caramora::Server {

// What a player may call themselves on a board every other player reads: 3 to 25 characters of
// well-formed UTF-8 that show as themselves. Refused: markup ("<", ">"), control and format characters,
// line and paragraph separators, characters that draw nothing, names that show blank, a letter piled with
// combining marks, and a name that reads like one of the bots'.
class DisplayNameRules {
public:
    static constexpr size_t kMinCharacters = 3;  // PlayFab: "must be between 3 and 25 characters"
    static constexpr size_t kMaxCharacters = 25;
    static constexpr int kMaxMarksPerLetter = 4;

    // `reserved`: names no player may take (the bots'), compared as they read, not as they are spelt.
    explicit DisplayNameRules(const std::vector<std::string>& reserved);

    // Why `name` is refused, "" when it is not.
    std::string Problem(const std::string& name) const;
    // Whether `name` reads like a reserved one (same letters up to case and look-alike characters).
    bool Reserved(const std::string& name) const;

    // The form two names share when a reader cannot tell them apart.
    static std::string Skeleton(std::string_view name);

private:
    std::vector<std::string> m_reservedSkeletons;
};

}  // namespace Caramora::Server
