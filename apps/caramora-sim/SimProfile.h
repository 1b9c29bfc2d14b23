#pragma once
// A kind of player the balance simulator plays, read from a JSON file under content/Sim/ so that
// designers can add their own: when they play (sessions a day, at which hours, for how long), how
// they tap, and which of the player's actions they take.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Caramora::Sim {

struct SimProfile {
    std::string name;
    // Hours of the day (0..24) at which a session starts, in order; one session a day by default.
    std::vector<double> sessionStartHours{8};
    double sessionSeconds = 600;
    int days = 1;
    // Taps on the production control per second while the sugar lasts; 0 never taps.
    double tapsPerSecond = 0;
    // Once the storage is empty, tapping starts again when it is this full (0..1).
    double tapResumeFill = 1;
    bool buysQuotes = true;
    bool hiresTransport = true;
    bool takesContracts = true;
    bool collectsQuestsAndJobs = true;
    // Contract numbers count from 1; the run ends when this one is taken.
    int stopAtContract = 21;
    // Seconds of play between two samples of the curve.
    double sampleSeconds = 60;

    // Absent, with `error` set, when the file cannot be read or a field is out of range.
    static std::optional<SimProfile> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<SimProfile> FromJsonText(const std::string& text, std::string& error);
    // The profiles of a folder's *.json files, by name.
    static std::vector<SimProfile> LoadFolder(const std::filesystem::path& folder, std::string& error);
};

}  // namespace Caramora::Sim
