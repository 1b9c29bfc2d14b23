#pragma once
// The real game, headless, with its clock in the simulator's hands: it boots logged in to a backend
// (the simulator's own, see SimBackend), advances by frames of any length the simulator asks for, taps the
// production control through the player's action, and spends time away between sessions (paused,
// the clock moved on, resumed), so the game itself pays what it pays for the absence.

#include <filesystem>
#include <memory>

#include "src/economy/ProductionInputs.h"

namespace eng {
class ManualClock;
class Runtime;
}  // namespace eng

namespace Caramora::Sim {

class SimGame {
public:
    // The frame length the game is played at when nothing is skipped.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `dataDir` is emptied first; `contentDir` empty: the shipped content.
    SimGame(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // False when the game did not come up (no profile or no factory after its boot frames).
    bool Boot();
    // One frame of `seconds`, with `taps` presses of the production control before it.
    void Frame(double seconds, int taps = 0);
    // The game goes to the background for `seconds` and comes back.
    void Away(double seconds);

    // Game time played, and the wall-clock seconds since the boot (time away included).
    double PlaySeconds() const { return m_playSeconds; }
    double WallSeconds() const { return m_wallSeconds; }
    // Money paid by the factory in the frames so far, and the part of it the taps added.
    double IncomeEarned() const { return m_income; }
    double TapIncomeEarned() const { return m_tapIncome; }
    // The same over the first ten minutes played.
    static constexpr double kEarlySeconds = 600;
    double EarlyIncome() const { return m_earlyIncome; }
    double EarlyTapIncome() const { return m_earlyTapIncome; }

    static double Money();
    // Money per second the last frame paid, and what the factory would pay untapped.
    static double CurrentIncomePerSecond();
    static double IdleIncomePerSecond();
    static double SweetValue();
    static double Efficiency();
    static ProductionInputs Inputs() { return ProductionInputs::Gather(); }

private:
    std::unique_ptr<eng::Runtime> m_runtime;
    eng::ManualClock* m_clock = nullptr;
    double m_playSeconds = 0;
    double m_wallSeconds = 0;
    double m_income = 0;
    double m_tapIncome = 0;
    double m_earlyIncome = 0;
    double m_earlyTapIncome = 0;
};

}  // namespace Caramora::Sim
