#pragma once
// What one simulated run measured: the milestones it reached (purchases, contracts, factories) and
// samples of its curve over time.

#include <string>

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Caramora::Sim {

struct SimPoint {
    // Seconds since the first start, time away included, and seconds actually played.
    double wallSeconds = 0;
    double playSeconds = 0;
    // The contract held (counting from 1) and its factory (from 1).
    int contract = 1;
    int factory = 1;
    double money = 0;
    double netWorth = 0;
    double incomePerSecond = 0;
    double idleIncomePerSecond = 0;
    double sweetValue = 0;
    double efficiency = 0;
    // The part of the money the factory paid since the previous sample that the taps added.
    double tapShare = 0;
};

struct SimMilestone {
    enum class Kind { Purchase, Hire, Contract, Factory };
    Kind kind = Kind::Purchase;
    // The upgrade line, transport kind or sweet.
    std::string what;
    double price = 0;
    SimPoint at;

    static const char* KindName(Kind kind);
};

struct SimRecord {
    std::string profile;
    std::vector<SimMilestone> milestones;
    std::vector<SimPoint> samples;
    // Money the factory paid while played, and what of it the taps added, over the first ten minutes.
    double firstTenMinutesIncome = 0;
    double firstTenMinutesTapIncome = 0;
    // Seconds from the first tap until the taps had doubled the income; negative when they never did.
    double tapDoublingSeconds = -1;

    // Seconds (wall clock) at which the contract with this number was taken; negative when never.
    double ContractWallSeconds(int contract) const;
    double FirstPurchasePlaySeconds() const;
    // The median gap between purchases (quotes, hires, contracts) within the first `playSeconds`.
    double MedianPurchaseGap(double playSeconds) const;
    int LastContract() const;

    // The record as the simulator hands it from a run's process to the one that reports.
    nlohmann::json ToJson() const;
    static SimRecord FromJson(const nlohmann::json& j);
};

}  // namespace Caramora::Sim
