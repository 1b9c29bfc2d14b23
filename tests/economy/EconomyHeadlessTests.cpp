#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/common/HeadlessRun.h"
#include "tests/common/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

// The shipped tables, read directly, not through the game.
nlohmann::json Table(const std::string& name) {
    const char* root = std::getenv("CARAMORA_CONTENT_DIR");
    std::ifstream in(fs::path(root ? root : "content") / "JsonData" / (name + ".json"));
    return nlohmann::json::parse(in);
}

double GameVar(const std::string& uid) {
    for (const auto& row : Table("GameVars"))
        if (row["UID"] == uid) return row["VALUE"].get<double>();
    ADD_FAILURE() << uid;
    return 0;
}

class HeadlessEconomy : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("caramora-economy-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json Run(double seconds, double clockOffset = 0, const std::string& fps = "30") {
        return testing_support::RunHeadless({"--headless", "--seconds", std::to_string(seconds), "--fps", fps,
                                             "--clock-offset-seconds", std::to_string(clockOffset)},
                                            dir);
    }
};

TEST_F(HeadlessEconomy, AMinuteIdleFromAFirstRunEarnsWhatTheTablesGive) {
    const auto state = Run(60);
    ASSERT_TRUE(state.is_object());
    // A new player: no upgrades, no contract sweets, no staff, the start-up export capacity.
    const double rop = GameVar("UID_BASE_RATE_OF_PRODUCTION");
    const double sv = GameVar("UID_BASE_SWEET_VALUE");
    const double limit = GameVar("UID_DEFAULT_EXPORT_LIMIT");
    const double paid =
        std::max(1.0, rop > limit ? rop - (rop - limit) * GameVar("UID_TRANSPORT_EXPORT_LIMIT_TAX") : rop);
    const double perSecond = paid * sv;
    EXPECT_DOUBLE_EQ(state["moneyPerSecond"].get<double>(), perSecond);
    EXPECT_DOUBLE_EQ(state["absoluteBaseMoney"].get<double>(), rop * sv);
    EXPECT_DOUBLE_EQ(state["ropFactory"].get<double>(), rop);
    EXPECT_DOUBLE_EQ(state["svCombined"].get<double>(), sv);
    EXPECT_EQ(state["accidentActive"], false);
    EXPECT_DOUBLE_EQ(state["tapUsed"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(state["tapPower"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(state["tapCapacity"].get<double>(),
                     Table("TierUnlocks")[0]["MAX_TAPS_CONTAINER"].get<double>());
    // Income is paid from the end of the boot on, one frame's share at a time.
    const double earned = state["money"].get<double>() - 500.0;
    const double frames = earned / (perSecond / 30.0);
    EXPECT_NEAR(frames, std::round(frames), 1e-6);
    EXPECT_GT(frames, 30 * 55);
    EXPECT_LE(frames, 30 * 60);
    EXPECT_DOUBLE_EQ(state["moneyEarnedWhileAway"].get<double>(), 0);
}

TEST_F(HeadlessEconomy, TwoHoursAwayWithoutABackendShowsTheNoConnectionPopupAndPaysNothing) {
    const auto first = Run(65, 0, "10");
    ASSERT_TRUE(first.is_object());
    const double saved = first["money"].get<double>();
    const auto second = Run(1, 7200);
    ASSERT_TRUE(second.is_object());
    EXPECT_GT(second["moneyEarnedWhileAway"].get<double>(), 0);
    EXPECT_EQ(second["offlineEarningsPopup"], "Offline");
    // The quit save of the first run holds the money of its last frames too; nothing of the absence
    // is added, only the second of play.
    EXPECT_LT(second["money"].get<double>() - saved, second["moneyPerSecond"].get<double>() * 1.01 + 1e-9);
}

}  // namespace
