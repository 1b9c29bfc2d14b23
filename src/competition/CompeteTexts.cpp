#include "src/competition/CompeteTexts.h"

#include <fmt/format.h>

#include "src/core/Utils.h"

namespace Caramora {

std::string CompeteTexts::Countdown(int seconds) {
    // A time already past shows as 00:00:00; 3725 seconds give 01:02:05.
    if (seconds < 0) seconds = 0;
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

std::string CompeteTexts::ClaimLine(int seconds) {
    return "Claim Trophies: " + (seconds > 0 ? Countdown(seconds) : std::string("--:--:--"));
}

std::string CompeteTexts::RankLine(const std::optional<std::string>& title, float threshold) {
    const std::string name = title ? Orlu::Utils::TranslationOrKey(*title) : "";
    return fmt::format("{}\n{}%", name, threshold);
}

std::string CompeteTexts::Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Going right to left keeps the remaining insert positions valid: 1234567 becomes 1234,567,
    // then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace Caramora
