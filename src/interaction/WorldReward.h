#pragma once
// What every reward won by tapping the world goes through: the money into the wallet, its amount in
// short notation floating over the object for two seconds in the reward's colour, the golden-tap
// sound, and the efficiency points of the tap.

#include "engine/math/Vec3.h"

namespace Caramora {

class StatsManager;
struct Stats;

class WorldReward {
public:
    static constexpr float kTextSeconds = 2;
    static constexpr eng::Color kOrange{1, 0.6f, 0.3f, 1};
    static constexpr eng::Color kWhite{1, 1, 1, 1};

    // The bare factory's money for one second: what rewards are quoted in.
    static double BaseMoney();
    // BaseMoney() times the game variable `multiplierUid`.
    static double BaseReward(const char* multiplierUid);
    static void Pay(double amount, eng::Vec3 at, eng::Color colour);
    // A golden visitor's reward (a ram, a plane): its statistic and efficiency points, the base
    // reward of its game variable times `spread`, and a burst of gold where it was.
    static void PayVisitor(int Stats::*statistic, const char* efficiencyUid, const char* multiplierUid,
                           double spread, eng::Vec3 at, eng::Color colour);
    // Adds 1 to a lifetime statistic (none without a statistics manager).
    static void Count(int Stats::*statistic);
    // Hands the efficiency points of one tap (the game variable `efficiencyUid`) to the efficiency
    // score through the one tap-points channel.
    static void CountEfficiency(const char* efficiencyUid);
    static float GameVar(const char* uid);
};

}  // namespace Caramora
