#pragma once
// The simulator's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Caramora::Sim {

struct SimOptions {
    bool help = false;
    // Empty: the content folder's Sim/.
    std::filesystem::path profilesDir;
    // Only these profiles (by name); empty: every profile of the folder.
    std::vector<std::string> profiles;
    // Empty: the shipped content.
    std::filesystem::path contentDir;
    // A second table set, played by the same profiles and drawn beside the first.
    std::filesystem::path compareDir;
    std::filesystem::path outDir = "sim-out";
    bool everyFrame = false;
    int jobs = 2;
    bool check = false;
    bool quiet = false;

    static std::optional<SimOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string HelpText();
};

}  // namespace Caramora::Sim
