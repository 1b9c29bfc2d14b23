#pragma once
// The curve the shipped tables aim at, as bands the simulator's runs are held against (written out
// for designers in content/README.md).

#include <string>
#include <vector>

#include "apps/caramora-sim/SimRecord.h"

namespace Caramora::Sim {

struct BandResult {
    std::string profile;
    std::string name;
    // The band, in `unit`s; a band open at one end has ±infinity there.
    double low = 0;
    double high = 0;
    std::string unit;
    // Absent measurements (a contract never reached) read as NaN and fail.
    double measured = 0;
    bool ok = false;
};

class SimBands {
public:
    // Every band whose profile is among `records`.
    static std::vector<BandResult> Check(const std::vector<SimRecord>& records);
    // "active: second contract 3-6 min: 4.2 min ok", one line each.
    static std::string Text(const std::vector<BandResult>& results);
};

}  // namespace Caramora::Sim
