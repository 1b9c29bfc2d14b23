#pragma once
// The chart of time to contract: for each run, the contract held against the time since the first
// start on a log axis, with the bands the tables aim at, axes, labels and a legend; written as SVG.

#include <string>
#include <vector>

#include "apps/caramora-sim/SimCsv.h"

namespace Caramora::Sim {

class SimChart {
public:
    static std::string Svg(const std::vector<LabelledRecord>& runs);
};

}  // namespace Caramora::Sim
