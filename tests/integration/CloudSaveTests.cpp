// The save backup on the backend, played with the real binary: a game whose local save files are both
// lost comes back from the backup, a backup damaged on the backend is refused with a clear message
// instead of being loaded, and a recovery code takes the game to a second device (another data
// folder on a shared standalone server) and the newer game back to the first.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "GoldenState.h"
#include "tests/common/ServerProcess.h"

using integration::GameProcess;
using integration::GameRun;
using integration::GoldenState;

namespace {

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
        "substr(value, 1, 19) || (CASE substr(value, 20, 1) WHEN 'A' THEN 'B' ELSE 'A' END) || substr(value, "
        "21) "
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
    ASSERT_EQ(played.exitCode, 0) << played.LogText();
    ASSERT_GT(played.state["factoryUpgradesOwned"].size(), 0u);
    ASSERT_NO_FATAL_FAILURE(LoseBothLocalSaves(game));

    const GameRun restored = game.Headless(GameProcess::Script("cloud-restore.script"));
    ASSERT_EQ(restored.exitCode, 0) << restored.LogText();
    EXPECT_EQ(restored.state["cloudSave"]["state"], "ready");
    std::string report;
    for (const std::string& line : GoldenState::Differences(Progress(played.state), Progress(restored.state)))
        report += "  " + line + "\n";
    EXPECT_TRUE(report.empty()) << "the restored game differs from the one played:\n" << report;
}

TEST(CloudSave, ABackupDamagedOnTheBackendIsRefusedWithItsReason) {
    GameProcess game("cloud-damaged");
    const GameRun played = game.Headless(GameProcess::Script("cloud-first-session.script"));
    ASSERT_EQ(played.exitCode, 0) << played.LogText();
    ASSERT_NO_FATAL_FAILURE(LoseBothLocalSaves(game));
    ASSERT_NO_FATAL_FAILURE(DamageFirstChunks(game));

    const GameRun refused = game.Headless(GameProcess::Script("cloud-damaged.script"));
    ASSERT_EQ(refused.exitCode, 0) << refused.LogText();
    EXPECT_EQ(refused.state["cloudSave"]["problem"], "part 1 of the backup is damaged");
    EXPECT_EQ(refused.state["cloudSave"]["state"], "ready");
    EXPECT_TRUE(refused.state["firstRun"].get<bool>());
    EXPECT_EQ(refused.state["factoryUpgradesOwned"].size(), 0u);
}

namespace {

// The account's recovery code as the server holds it, read with device A's own login.
std::string RecoveryCodeOf(const std::string& baseUrl, const GameProcess& device) {
    std::ifstream in(device.Work() / "data" / "preferences.json");
    const nlohmann::json preferences = nlohmann::json::parse(in);
    httplib::Client server(baseUrl);
    const auto login = server.Post(
        "/Client/LoginWithAndroidDeviceID",
        nlohmann::json{
            {"TitleId", "CARA"}, {"AndroidDeviceId", preferences["DEVICE_ID"]["s"]}, {"CreateAccount", false}}
            .dump(),
        "application/json");
    if (!login || login->status != 200) return {};
    const std::string ticket = nlohmann::json::parse(login->body)["data"]["SessionTicket"];
    const auto info =
        server.Post("/Client/GetAccountInfo", {{"X-Authorization", ticket}}, "{}", "application/json");
    if (!info || info->status != 200) return {};
    return nlohmann::json::parse(info->body)["data"]["AccountInfo"]["CustomIdInfo"].value("CustomId", "");
}

// Device B's script: the recovery code typed in the settings, the offered backup restored, play on.
std::filesystem::path EnterCodeScript(const GameProcess& device, const std::string& code) {
    const std::filesystem::path script = device.Work() / "enter-code.script";
    std::ofstream(script) << "wait 6\n"
                             "press HUDCanvas/TopBarContainer/SettingsButton\n"
                             "press MenuManager/SettingsPopup/Panel/Rows/Content/EnterRecoveryCodeButton\n"
                             "press MenuManager/InputFieldPopup/Panel/InputField\n"
                             "type "
                          << code
                          << "\n"
                             "key enter\n"
                             "press MenuManager/InputFieldPopup/Panel/ConfirmButton\n"
                             "wait-for MenuManager/GenericPopup/Panel/ConfirmButton 20\n"
                             "press MenuManager/GenericPopup/Panel/ConfirmButton\n"
                             "press-if-shown MenuManager/SettingsPopup/Panel/ConfirmButton\n"
                             "wait-for MenuManager/GenericPopup/Panel/ConfirmButton 20\n"
                             "press MenuManager/GenericPopup/Panel/ConfirmButton\n"
                             "wait 30\n"
                             "quit\n";
    return script;
}

}  // namespace

TEST(CloudSave, ARecoveryCodeCarriesTheGameToAnotherDeviceAndBack) {
    const GameProcess serverHome("cloud-two-devices-server");
    Caramora::Testing::ServerProcess server(serverHome.Work() / "data", {"--plain-http"});
    const std::string backend = " --backend " + server.BaseUrl();
    GameProcess first("cloud-device-a");
    GameProcess second("cloud-device-b");

    const GameRun played = first.Headless(GameProcess::Script("cloud-show-recovery-code.script"), backend);
    ASSERT_EQ(played.exitCode, 0) << played.LogText();
    const std::string code = RecoveryCodeOf(server.BaseUrl(), first);
    ASSERT_EQ(code.size(), 39u) << "the settings linked no recovery code";

    const GameRun carried = second.Headless(EnterCodeScript(second, code), backend);
    ASSERT_EQ(carried.exitCode, 0) << carried.LogText();
    EXPECT_EQ(carried.state["factoryUpgradesOwned"], played.state["factoryUpgradesOwned"]);
    EXPECT_GT(carried.state["playTime"].get<double>(), played.state["playTime"].get<double>() + 20);

    // The first device, started again, finds the game played on the second and is offered it.
    const GameRun back = first.Headless(GameProcess::Script("cloud-restore.script"), backend);
    ASSERT_EQ(back.exitCode, 0) << back.LogText();
    EXPECT_EQ(back.state["cloudSave"]["state"], "ready");
    EXPECT_NEAR(back.state["playTime"].get<double>(), carried.state["playTime"].get<double>(), 1.0);
}
