#pragma once
// The simulator's table: one row per milestone and per sample of every run, ordered by run and time.

#include <ostream>
#include <string>
#include <vector>

#include "apps/caramora-sim/SimRecord.h"

namespace Caramora::Sim {

struct LabelledRecord {
    // Which table set the run played ("shipped", or the folder given to --compare).
    std::string tables;
    SimRecord record;
};

class SimCsv {
public:
    static void Write(std::ostream& out, const std::vector<LabelledRecord>& runs);
};

}  // namespace Caramora::Sim
