// The balance simulator: the shipped tables stay within the bands they aim at, skipping frames plays
// the same game as playing every frame, and a change to one table value moves the curve the way the
// formulas say.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/caramora-sim/SimBands.h"
#include "apps/caramora-sim/SimChart.h"
#include "apps/caramora-sim/SimCsv.h"
#include "apps/caramora-sim/SimPool.h"
#include "engine/platform/Resources.h"

using namespace Caramora::Sim;

namespace {

const std::filesystem::path kArtifacts = std::filesystem::path(CARAMORA_ARTIFACT_DIR) / "balance";

SimProfile Shipped(const std::string& name) {
    std::string error;
    auto p = SimProfile::Load(eng::Resources::DefaultContentRoot() / "Sim" / (name + ".json"), error);
    EXPECT_TRUE(p) << error;
    return p.value_or(SimProfile{});
}

std::vector<LabelledRecord> Play(const std::vector<SimJob>& jobs, const std::string& work,
                                 bool everyFrame = false) {
    std::string error;
    auto runs = SimPool::Play(jobs, kArtifacts / work, 2, everyFrame, false, error);
    EXPECT_TRUE(runs) << error;
    return runs.value_or(std::vector<LabelledRecord>{});
}

// A copy of the shipped content whose factory upgrades of `tier` cost `factor` times as much.
std::filesystem::path ContentWithTierCosts(int tier, double factor) {
    const auto dir = kArtifacts / "altered-content";
    std::filesystem::remove_all(dir);
    std::filesystem::copy(eng::Resources::DefaultContentRoot(), dir,
                          std::filesystem::copy_options::recursive);
    const auto table = dir / "JsonData" / "FactoryUpgrades.json";
    nlohmann::json rows = nlohmann::json::parse(std::ifstream(table));
    for (auto& row : rows)
        if (row["COST"].is_number() && row["TIER"] == tier) row["COST"] = row["COST"].get<double>() * factor;
    std::ofstream(table) << rows.dump();
    return dir;
}

}  // namespace

TEST(Balance, TheShippedTablesStayWithinTheirBands) {
    const auto runs = Play({{"shipped", {}, Shipped("active")},
                            {"shipped", {}, Shipped("casual")},
                            {"shipped", {}, Shipped("idle")}},
                           "bands");
    ASSERT_EQ(runs.size(), 3u);
    std::ofstream(kArtifacts / "time-to-contract.svg") << SimChart::Svg(runs);
    std::ofstream csv(kArtifacts / "curve.csv");
    SimCsv::Write(csv, runs);
    std::vector<SimRecord> records;
    for (const auto& run : runs) records.push_back(run.record);
    const auto bands = SimBands::Check(records);
    EXPECT_EQ(bands.size(), 8u);
    for (const BandResult& b : bands) EXPECT_TRUE(b.ok) << SimBands::Text({b});
}

// Two hours of the active player, once skipping frames and once playing each: every contract up to
// the second factory comes within 5 % of the same time. (Later, one hire taken a moment apart can
// send the two runs down different orders of purchases.)
TEST(Balance, SkippingFramesReachesTheSameMilestonesAsPlayingEveryFrame) {
    SimProfile active = Shipped("active");
    const auto stepped = Play({{"shipped", {}, active}}, "stepped");
    const auto everyFrame = Play({{"shipped", {}, active}}, "every-frame", true);
    ASSERT_EQ(stepped.size(), 1u);
    ASSERT_EQ(everyFrame.size(), 1u);
    const SimRecord& a = stepped[0].record;
    const SimRecord& b = everyFrame[0].record;
    ASSERT_GE(b.LastContract(), 4) << "two hours should reach the second factory";
    for (int c = 2; c <= 4; ++c) {
        const double ta = a.ContractWallSeconds(c), tb = b.ContractWallSeconds(c);
        EXPECT_NEAR(ta, tb, 0.05 * tb) << "contract " << c;
    }
}

// Halving the second tier's costs shortens the second tier and leaves the first as it was.
TEST(Balance, HalvingATiersCostsShortensThatTier) {
    SimProfile active = Shipped("active");
    active.stopAtContract = 3;
    const auto runs =
        Play({{"shipped", {}, active}, {"halved", ContentWithTierCosts(2, 0.5), active}}, "halved");
    ASSERT_EQ(runs.size(), 2u);
    const SimRecord& shipped = runs[0].record;
    const SimRecord& halved = runs[1].record;
    ASSERT_GT(shipped.ContractWallSeconds(3), 0);
    ASSERT_GT(halved.ContractWallSeconds(3), 0);
    EXPECT_DOUBLE_EQ(halved.ContractWallSeconds(2), shipped.ContractWallSeconds(2));
    const double tierShipped = shipped.ContractWallSeconds(3) - shipped.ContractWallSeconds(2);
    const double tierHalved = halved.ContractWallSeconds(3) - halved.ContractWallSeconds(2);
    EXPECT_LT(tierHalved, 0.8 * tierShipped);
}
