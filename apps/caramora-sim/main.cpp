// caramora-sim: the balance simulator.

#include <unistd.h>

#include <fstream>
#include <iostream>

#include "apps/caramora-sim/SimBands.h"
#include "apps/caramora-sim/SimChart.h"
#include "apps/caramora-sim/SimCsv.h"
#include "apps/caramora-sim/SimOptions.h"
#include "apps/caramora-sim/SimPool.h"
#include "engine/platform/Resources.h"

using namespace Caramora::Sim;

namespace {

std::vector<SimJob> Jobs(const SimOptions& o, const std::vector<SimProfile>& profiles) {
    std::vector<SimJob> jobs;
    for (const SimProfile& p : profiles) {
        jobs.push_back({"shipped", o.contentDir, p});
        if (!o.compareDir.empty()) jobs.push_back({o.compareDir.filename().string(), o.compareDir, p});
    }
    return jobs;
}

std::vector<SimProfile> ChosenProfiles(const SimOptions& o, std::string& error) {
    const auto content = o.contentDir.empty() ? eng::Resources::DefaultContentRoot() : o.contentDir;
    std::vector<SimProfile> all =
        SimProfile::LoadFolder(o.profilesDir.empty() ? content / "Sim" : o.profilesDir, error);
    if (o.profiles.empty() || !error.empty()) return all;
    std::vector<SimProfile> chosen;
    for (const std::string& name : o.profiles) {
        const auto it =
            std::find_if(all.begin(), all.end(), [&](const SimProfile& p) { return p.name == name; });
        if (it == all.end()) {
            error = "no profile named " + name;
            return {};
        }
        chosen.push_back(*it);
    }
    return chosen;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = SimOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "caramora-sim: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << SimOptions::HelpText();
        return 0;
    }
    const std::vector<SimProfile> profiles = ChosenProfiles(*options, error);
    if (profiles.empty()) {
        std::cerr << "caramora-sim: " << (error.empty() ? "no profiles to play" : error) << '\n';
        return 2;
    }
    const auto runs = SimPool::Play(Jobs(*options, profiles), options->outDir / "runs", options->jobs,
                                    options->everyFrame, !options->quiet && isatty(STDERR_FILENO), error);
    if (!runs) {
        std::cerr << "caramora-sim: " << error << '\n';
        return 1;
    }
    std::filesystem::remove_all(options->outDir / "runs");
    std::ofstream csv(options->outDir / "curve.csv");
    SimCsv::Write(csv, *runs);
    std::ofstream(options->outDir / "time-to-contract.svg") << SimChart::Svg(*runs);
    std::vector<SimRecord> shipped;
    for (const LabelledRecord& run : *runs)
        if (run.tables == "shipped") shipped.push_back(run.record);
    const auto bands = SimBands::Check(shipped);
    std::cout << SimBands::Text(bands);
    std::cout << "wrote " << (options->outDir / "curve.csv").string() << " and "
              << (options->outDir / "time-to-contract.svg").string() << '\n';
    if (!options->check) return 0;
    return std::all_of(bands.begin(), bands.end(), [](const BandResult& b) { return b.ok; }) ? 0 : 1;
}
