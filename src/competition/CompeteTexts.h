#pragma once
// Texts the compete pages share: the countdown to the efficiency reset ("hh:mm:ss", whole days left
// out), a rank's line (its title's translation, a line break, its threshold and "%"), and whole
// numbers with thousands separators.

#include <optional>
#include <string>

namespace Caramora {

class CompeteTexts {
public:
    static std::string Countdown(int seconds);
    // "Claim Trophies: " and the countdown; a reset moment already past (the boards have not told the
    // next one yet) shows no time rather than a zero that never moves.
    static std::string ClaimLine(int seconds);
    static std::string RankLine(const std::optional<std::string>& title, float threshold);
    static std::string Grouped(long long value);
};

}  // namespace Caramora
