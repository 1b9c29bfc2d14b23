#pragma once
// Money as the player reads it: the amount scaled into a band of the "Currency" table and shown with
// that band's tag, cut to a number of characters ("1.235 M"). The wallet's short, long and compact
// forms are this with different lengths and formats.

#include <string>
#include <string_view>
#include <vector>

#include "src/economy/NumberFormat.h"

namespace Caramora {

class CashNotation {
public:
    // The band whose threshold the value reaches and the next does not; -1 below every threshold.
    static int BandOf(double value, const std::vector<double>& thresholds);
    static std::string ConvertCashToString(double value, int truncationLength,
                                           const std::vector<double>& thresholds,
                                           const std::vector<std::string>& tags, std::string_view format,
                                           const NumberCulture& culture = {});
    static std::string TruncateAndTag(double value, int index, int truncateLength,
                                      const std::vector<double>& thresholds,
                                      const std::vector<std::string>& tags, std::string_view format,
                                      const NumberCulture& culture = {});
};

}  // namespace Caramora
