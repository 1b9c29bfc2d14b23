#pragma once
// Numbers the runs of the game within one process (each Runtime starts a new one), so class-wide
// state can tell a relaunch the way static fields do when a player restarts the app.

#include <cstdint>

namespace eng {

class Session {
public:
    static std::uint64_t Current();
    // Starts the next run and returns its number.
    static std::uint64_t Begin();
};

}  // namespace eng
