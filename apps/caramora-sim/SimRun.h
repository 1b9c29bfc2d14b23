#pragma once
// Plays one profile through its days on the real game and records its curve. Between the bot's
// actions the game advances in large steps where nothing the bot waits for can change (the money
// it wants, the sugar refilling, the next sample, the session's end); with `everyFrame` it plays
// every frame instead, the yardstick the large steps are held against.

#include <filesystem>
#include <functional>

#include "apps/caramora-sim/SimBot.h"
#include "apps/caramora-sim/SimProfile.h"
#include "apps/caramora-sim/SimRecord.h"

namespace Caramora::Sim {

class SimGame;

struct SimRunOptions {
    std::filesystem::path dataDir;
    // Empty: the shipped content.
    std::filesystem::path contentDir;
    bool everyFrame = false;
    // Called now and then with the share of the run done (0..1).
    std::function<void(double)> progress;
};

class SimRun {
public:
    // The longest step taken while waiting: accidents, quote refreshes and rewards come on timers the
    // bot does not foresee, and a step this long shifts a purchase by little.
    static constexpr double kMaxStepSeconds = 10;
    // Frames between two taps when skipping frames (a player tapping every frame needs none).
    static constexpr int kTapGapFrames = 3;

    // Absent, with `error` set, when the game does not come up.
    static std::optional<SimRecord> Play(const SimProfile& profile, const SimRunOptions& options,
                                         std::string& error);

private:
    SimRun(const SimProfile& profile, const SimRunOptions& options, SimGame& game);
    void Run();
    void PlaySession(double end);
    void TapStep();
    void WaitStep(double seconds);
    // The time the bot waits at most: until the money it wants, the sugar it waits for, the next
    // sample or the session's end.
    double WaitSeconds(double sessionEnd) const;
    bool WantsToTap();
    void NoteTapDoubling();
    void Sample();
    SimPoint Now() const;
    void Note(SimMilestone::Kind kind, const std::string& what, double price);

    const SimProfile& m_profile;
    const SimRunOptions& m_options;
    SimGame& m_game;
    SimBot m_bot;
    SimRecord m_record;
    bool m_tapping = false;
    double m_nextSample = 0;
    double m_sampleIncome = 0;
    double m_sampleTapIncome = 0;
    // Taps owed to the frames played every frame: a tap is due each time it reaches 1.
    double m_tapClock = 0;
    double m_tapBurstStart = -1;
};

}  // namespace Caramora::Sim
