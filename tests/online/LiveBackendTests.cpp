// The game's own client against the real backend, embedded on a free loopback port: accounts per
// device, the new player's name, title data, server time, statistics and leaderboards, the avatar
// record, and a restart of the embedded server on its data.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/persistence/ProfileManager.h"
#include "tests/online/LiveBackend.h"

using Caramora::BaaSManager;
using nlohmann::json;
using online_testing::GameRun;
using online_testing::TempFolder;

namespace {

class LiveBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder();
        s_server = new Caramora::Server::EmbeddedBackend(s_folder->Path() / "game",
                                                         eng::Resources::DefaultContentRoot());
        s_server->Start();
    }
    static void TearDownTestSuite() {
        delete s_server;
        delete s_folder;
    }

    std::filesystem::path Device(const std::string& name) const {
        return s_folder->Path() / "devices" / name;
    }
    static bool Online(GameRun& run) { return run.Backend().State() == BaaSManager::eOnline; }

    eng::CapturingLogSink log;  // keeps the runs' log out of the test output
    static inline TempFolder* s_folder = nullptr;
    static inline Caramora::Server::EmbeddedBackend* s_server = nullptr;
};

TEST_F(LiveBackend, OneAccountPerDeviceWithOneGeneratedNameThatSurvivesARestart) {
    std::string playFabId, name;
    {
        GameRun first(Device("phone"), *s_server);
        int renamed = 0;
        first.Backend().m_OnDisplayNameChanged.Add(
            Orlu::Delegate<>(std::function<void()>([&] { ++renamed; })));
        ASSERT_TRUE(first.PumpUntil([&] { return renamed == 1; }));
        playFabId = first.Backend().UserPlayfabId();
        name = first.Backend().PlayerDisplayName();
        EXPECT_FALSE(playFabId.empty());
        EXPECT_GE(name.size(), 6u);
        EXPECT_EQ(first.Backend().DeviceId().size(), 32u);
    }
    // The embedded server stops and starts again on its folder (a new port): the same device comes
    // back to the same account and keeps its name.
    s_server->Stop();
    s_server->Start();
    {
        GameRun again(Device("phone"), *s_server);
        int renamed = 0;
        again.Backend().m_OnDisplayNameChanged.Add(
            Orlu::Delegate<>(std::function<void()>([&] { ++renamed; })));
        ASSERT_TRUE(again.PumpUntil([&] { return Online(again); }));
        again.PumpUntil([&] { return again.Runtime().FrameCount() > 30; });
        EXPECT_EQ(again.Backend().UserPlayfabId(), playFabId);
        EXPECT_EQ(again.Backend().PlayerDisplayName(), name);
        EXPECT_EQ(renamed, 0);
    }
    GameRun other(Device("tablet"), *s_server);
    ASSERT_TRUE(other.PumpUntil([&] { return Online(other); }));
    EXPECT_NE(other.Backend().UserPlayfabId(), playFabId);
}

TEST_F(LiveBackend, TitleDataAndServerTimeArrive) {
    GameRun run(Device("title"), *s_server);
    int titleData = 0, serverTime = 0;
    run.Backend().m_OnPlayFabTitleDataReturned.Add(
        Orlu::Delegate<>(std::function<void()>([&] { ++titleData; })));
    run.Backend().m_OnPlayFabServerTimeReturned.Add(
        Orlu::Delegate<>(std::function<void()>([&] { ++serverTime; })));
    ASSERT_TRUE(run.PumpUntil([&] { return titleData > 0 && serverTime > 0; }));
    EXPECT_TRUE(run.Backend().IsCurrentTitleDataValid());
    EXPECT_EQ(run.Backend().GetTitleDataValue("EFFICIENCY_MAX_HOUR_INTERVALS"), "1");
    EXPECT_EQ(run.Backend().GetTitleDataValue("NO_SUCH_KEY"), "");
    const double skew = run.Backend().ServerDateTime().SecondsSince(eng::SystemClock().UtcNow());
    EXPECT_LT(std::abs(skew), 60.0);
}

TEST_F(LiveBackend, StatisticsPostedThroughTheClientComeBackOnTheLeaderboardWithTheRecord) {
    GameRun run(Device("stats"), *s_server);
    BaaSManager& backend = run.Backend();
    backend.SetAvatarValuesSource([] {
        return std::optional<Caramora::AvatarRecord::Values>({0, 3, 101012345, 87, 4, 2, 15, 0});
    });
    ASSERT_TRUE(run.PumpUntil([&] { return Online(run) && !backend.PlayerDisplayName().empty(); }));

    std::optional<bool> posted;
    backend.Client().Call(
        "UpdatePlayerStatistics",
        {{"Statistics",
          json::array({{{"StatisticName", "GLOBAL_TOTAL_TROPHIES"}, {"Value", 4242}, {"Version", 0}}})}},
        [&](const json&) { posted = true; }, [&](const Caramora::PlayFabError&) { posted = false; });
    ASSERT_TRUE(run.PumpUntil([&] { return posted.has_value(); }));
    ASSERT_TRUE(*posted);
    const std::string record =
        R"({"NET_RANK":0,"EFF_RANK":3,"NET_VAL":101012345,"EFF_VALUE":87,"CON":4,"T_ID":2,"T_NUM":15,"BAN":0})";
    backend.UpdateAvatarURL();
    ASSERT_TRUE(
        run.PumpUntil([&] { return log.Contains(eng::LogLevel::Info, "UpdateAvatarUrl : " + record); }));

    std::optional<json> board;
    backend.Client().Call(
        "GetLeaderboardAroundPlayer",
        {{"StatisticName", "GLOBAL_TOTAL_TROPHIES"},
         {"MaxResultsCount", 100},
         {"Version", 0},
         {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowAvatarUrl", true}}}},
        [&](const json& data) { board = data; }, [&](const Caramora::PlayFabError&) { board = json(); });
    ASSERT_TRUE(run.PumpUntil([&] { return board.has_value(); }));
    ASSERT_TRUE(board->contains("Leaderboard")) << board->dump();
    const json* own = nullptr;
    int previous = -1;
    for (const json& entry : (*board)["Leaderboard"]) {
        EXPECT_GT(entry["Position"].get<int>(), previous);  // in order
        previous = entry["Position"];
        if (entry["PlayFabId"] == backend.UserPlayfabId()) own = &entry;
    }
    ASSERT_NE(own, nullptr) << board->dump();
    EXPECT_EQ((*own)["StatValue"], 4242);
    const json profile = own->value("Profile", json::object());
    EXPECT_EQ(profile.value("DisplayName", ""), backend.PlayerDisplayName());
    EXPECT_EQ(profile.value("AvatarUrl", ""), record);
}

TEST_F(LiveBackend, TheBootedGameComesOnlineAndReportsItsSession) {
    Caramora::StateReport report;
    GameRun run(Device("booted"), *s_server, GameRun::Launch::WholeGame);
    const auto online = [&] {
        const BaaSManager* backend = Caramora::GlobalController::BaaSManager();
        return backend && backend->State() == BaaSManager::eOnline && !backend->PlayerDisplayName().empty();
    };
    ASSERT_TRUE(run.PumpUntil(online));
    report.CaptureProviders();
    const json state = report.ToJson(run.Runtime().FrameCount(), run.Runtime().GameTime());
    EXPECT_EQ(state["backendState"], "eOnline");
    EXPECT_EQ(state["displayName"], run.Backend().PlayerDisplayName());
    EXPECT_EQ(state["playFabId"], run.Backend().UserPlayfabId());
    // The name a new player is given counts as chosen: the leaderboard asks for none.
    const Caramora::ProfileManager* profile = Caramora::GlobalController::ProfileManager();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->GetChangedName());
}

TEST_F(LiveBackend, ABackendThatIsNotThereIsALoginFailure) {
    GameRun run(Device("unplugged"), *s_server);
    // Nobody listens on the discard port of the loopback address.
    Caramora::BackendSettings::OwnServer("https://127.0.0.1:9").Apply();
    int failures = 0;
    run.Backend().m_OnPlayFabLoginFailed.Add(Orlu::Delegate<>(std::function<void()>([&] { ++failures; })));
    ASSERT_TRUE(run.PumpUntil([&] { return failures == 1; }));
    EXPECT_EQ(run.Backend().State(), BaaSManager::eAuthenticating);
    EXPECT_FALSE(run.Backend().IsClientLoggedIn());
}

}  // namespace
