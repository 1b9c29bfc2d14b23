#pragma once
// Plays several runs at once, each in a process of its own (the game keeps class-wide state, so one
// process plays one game), and draws one progress bar for them all on the terminal.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/caramora-sim/SimCsv.h"
#include "apps/caramora-sim/SimProfile.h"

namespace Caramora::Sim {

struct SimJob {
    std::string tables;
    std::filesystem::path contentDir;
    SimProfile profile;
};

class SimPool {
public:
    // The records in the order of `jobs`; absent (with `error`) when a run failed.
    static std::optional<std::vector<LabelledRecord>> Play(const std::vector<SimJob>& jobs,
                                                           const std::filesystem::path& workDir, int parallel,
                                                           bool everyFrame, bool progressBar,
                                                           std::string& error);
};

}  // namespace Caramora::Sim
