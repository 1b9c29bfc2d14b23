#pragma once
// The amount the money counter shows. It follows the wallet at once, except after a big gain (more
// than kBigGainSeconds of production arriving at once: a reward, the time away): then it counts up
// to the new amount over kSeconds, so the player sees the money come in.

namespace Caramora {

class CountUp {
public:
    static constexpr double kSeconds = 0.8;
    static constexpr double kBigGainSeconds = 5;

    // Moves the shown amount towards `target` after `dt` seconds; returns the gain when a big one
    // starts a count, else 0.
    double Follow(double target, double ratePerSecond, double dt);
    double Shown() const { return m_shown; }
    bool Counting() const { return m_counting; }

private:
    bool m_started = false;
    bool m_counting = false;
    double m_shown = 0, m_from = 0, m_seconds = 0;
};

}  // namespace Caramora
