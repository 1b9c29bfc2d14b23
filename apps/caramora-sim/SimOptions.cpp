#include "apps/caramora-sim/SimOptions.h"

namespace Caramora::Sim {

std::optional<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--every-frame") {
            o.everyFrame = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--profiles" || a == "--profile" || a == "--content" || a == "--compare" ||
                   a == "--out" || a == "--jobs") {
            if (!(v = value())) return std::nullopt;
            if (a == "--profiles") o.profilesDir = *v;
            if (a == "--profile") o.profiles.push_back(*v);
            if (a == "--content") o.contentDir = *v;
            if (a == "--compare") o.compareDir = *v;
            if (a == "--out") o.outDir = *v;
            if (a == "--jobs") {
                try {
                    o.jobs = std::stoi(*v);
                } catch (const std::exception&) {
                    o.jobs = 0;
                }
                if (o.jobs < 1 || o.jobs > 64) {
                    error = "--jobs must be a number within 1..64";
                    return std::nullopt;
                }
            }
        } else {
            error = "unknown argument " + a + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string SimOptions::HelpText() {
    return R"(caramora-sim: plays the real game headless with bot players and measures the balance curve.

usage: caramora-sim [options]
  --profiles DIR    the player profiles (*.json); default: the content folder's Sim/
  --profile NAME    play only this profile (may be given more than once)
  --content DIR     the content folder whose tables are played; default: the shipped one
  --compare DIR     also play this content folder's tables and draw both
  --out DIR         where curve.csv and time-to-contract.svg go; default: sim-out
  --every-frame     play every frame instead of skipping where nothing changes (slow)
  --jobs N          runs played at once, each in a process of its own; default: 2
  --check           hold the runs against the bands the tables aim at; exit 1 when one is missed
  --quiet           no progress bar
  --help            this text
)";
}

}  // namespace Caramora::Sim
