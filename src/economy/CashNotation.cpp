#include "src/economy/CashNotation.h"

#include <algorithm>

namespace Caramora {
namespace {

// The characters are cut, not rounded again, so a trailing separator can remain ("12. M").
std::string Cut(const std::string& text, int length) {
    return text.substr(0, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()))));
}

}  // namespace

int CashNotation::BandOf(double value, const std::vector<double>& thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const bool last = i + 1 == thresholds.size();
        if (value >= thresholds[i] && (last || value < thresholds[i + 1])) return static_cast<int>(i);
    }
    return -1;
}

std::string CashNotation::ConvertCashToString(double value, int truncationLength,
                                              const std::vector<double>& thresholds,
                                              const std::vector<std::string>& tags, std::string_view format,
                                              const NumberCulture& culture) {
    const int band = BandOf(value, thresholds);
    if (band < 0) return Cut(NumberFormat::Format(value, format, culture), truncationLength);
    return TruncateAndTag(value, band, truncationLength, thresholds, tags, format, culture);
}

std::string CashNotation::TruncateAndTag(double value, int index, int truncateLength,
                                         const std::vector<double>& thresholds,
                                         const std::vector<std::string>& tags, std::string_view format,
                                         const NumberCulture& culture) {
    const auto i = static_cast<std::size_t>(index);
    const std::string number =
        Cut(NumberFormat::Format(value / thresholds.at(i), format, culture), truncateLength);
    return number + " " + (i < tags.size() ? tags[i] : std::string());
}

}  // namespace Caramora
