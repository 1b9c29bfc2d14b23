// The save backup on the backend, played with the real binary and its embedded backend: a game whose
// local save files are both lost comes back from the backup, and a backup damaged on the backend is
// refused with a clear message instead of being loaded.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "GoldenState.h"

using integration::GameProcess;
using integration::GameRun;
using integration::GoldenState;

namespace {

std::string Log(const GameRun& run) {
    std::ifstream in(run.log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void LoseBothLocalSaves(const GameProcess& game) {
    for (const char* name : {"playerdataV2.bin", "playerdataV2.bin.bak"}) {
        const std::filesystem::path file = game.Work() / "data" / name;
        ASSERT_TRUE(std::filesystem::remove(file)) << file;
    }
}

// Changes one character of the first chunk in each slot, as damage on the backend would.
void DamageFirstChunks(const GameProcess& game) {
    const std::filesystem::path database = game.Work() / "data" / "backend" / "caramora.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK) << database;
    const char* spoil =
        "UPDATE user_data SET value = "
        "substr(value, 1, 19) || (CASE substr(value, 20, 1) WHEN 'A' THEN 'B' ELSE 'A' END) || substr(value, 21) "
        "WHERE key LIKE 'CLOUD\\_SAVE\\_%\\_0' ESCAPE '\\'";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, spoil, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    EXPECT_GE(sqlite3_changes(db), 1);
    sqlite3_free(error);
    sqlite3_close(db);
}

// The progress a save holds. Left out: the run's own clock and first-run flag, and what the game
// works out from the live production rate each frame (the restoring run quits before its next frame).
nlohmann::json Progress(const nlohmann::json& state) {
    nlohmann::json progress = GoldenState::Stable(state);
    for (const char* key : {"firstRun", "gameSeconds", "moneyPerSecond"}) progress.erase(key);
    for (auto& [uid, quest] : progress["quests"].items()) {
        quest.erase("progress");
        quest.erase("progressText");
    }
    return progress;
}

}  // namespace

TEST(CloudSave, BothLocalSavesLostTheBackupBringsTheGameBack) {
    GameProcess game("cloud-restore");
    const GameRun played = game.Headless(GameProcess::Script("cloud-first-session.script"));
    ASSERT_EQ(played.exitCode, 0) << Log(played);
    ASSERT_GT(played.state["factoryUpgradesOwned"].size(), 0u);
    LoseBothLocalSaves(game);

    const GameRun restored = game.Headless(GameProcess::Script("cloud-restore.script"));
    ASSERT_EQ(restored.exitCode, 0) << Log(restored);
    EXPECT_EQ(restored.state["cloudSave"]["state"], "ready");
    std::string report;
    for (const std::string& line :
         GoldenState::Differences(Progress(played.state), Progress(restored.state)))
        report += "  " + line + "\n";
    EXPECT_TRUE(report.empty()) << "the restored game differs from the one played:\n" << report;
}

TEST(CloudSave, ABackupDamagedOnTheBackendIsRefusedWithItsReason) {
    GameProcess game("cloud-damaged");
    const GameRun played = game.Headless(GameProcess::Script("cloud-first-session.script"));
    ASSERT_EQ(played.exitCode, 0) << Log(played);
    LoseBothLocalSaves(game);
    DamageFirstChunks(game);

    const GameRun refused = game.Headless(GameProcess::Script("cloud-damaged.script"));
    ASSERT_EQ(refused.exitCode, 0) << Log(refused);
    EXPECT_EQ(refused.state["cloudSave"]["problem"], "part 1 of the backup is damaged");
    EXPECT_EQ(refused.state["cloudSave"]["state"], "ready");
    EXPECT_TRUE(refused.state["firstRun"].get<bool>());
    EXPECT_EQ(refused.state["factoryUpgradesOwned"].size(), 0u);
}
