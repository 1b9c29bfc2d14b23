// Reminders posted when the player leaves, played by the real binary against the embedded backend:
// the backend's own list of scheduled notifications is read from its database afterwards.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace {

namespace fs = std::filesystem;

struct Stored {
    nlohmann::json request;
    long long sendAfterMs = 0;
    long long createdMs = 0;
};

// Every notification the embedded backend keeps, oldest first.
std::vector<Stored> StoredNotifications(const fs::path& dataDir) {
    std::vector<Stored> out;
    sqlite3* db = nullptr;
    const fs::path file = dataDir / "backend" / "caramora.db";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return out;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT request, send_after_ms, created_ms FROM notifications ORDER BY created_ms",
                       -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out.push_back({nlohmann::json::parse(text ? text : "null", nullptr, false),
                       sqlite3_column_int64(statement, 1), sqlite3_column_int64(statement, 2)});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// "YYYY-MM-DDThh:mm:ssZ" as seconds since 1970.
double UtcSeconds(const nlohmann::json& iso) {
    std::tm tm{};
    const std::string text = iso.is_string() ? iso.get<std::string>() : "";
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec) != 6)
        return 0;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<double>(timegm(&tm));
}

// A player past the third contract (who said no to the question it brought), in a work folder of
// its own.
GameProcess PastTheThirdContract(const std::string& name) {
    GameProcess game(name);
    for (const char* script : {"first-contract.script", "second-factory.script"}) {
        const GameRun run = game.Headless(GameProcess::Script(script));
        EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.LogText(2000);
    }
    return game;
}

TEST(Reminders, LeavingWithRemindersAllowedPostsEachKindOnceAtItsMoment) {
    GameProcess game = PastTheThirdContract("reminders-allowed");
    const GameRun run = game.Headless(GameProcess::Script("reminders-allowed.script"));
    ASSERT_EQ(run.exitCode, 0) << run.LogText(3000);
    const nlohmann::json& posted = run.state["remindersPosted"];
    // Left three times (two pauses a few seconds apart, then the quit): each kind is stored once.
    const std::vector<Stored> stored = StoredNotifications(game.Work() / "data");
    ASSERT_FALSE(stored.empty());
    // The trophy reminder comes ten minutes before the hourly competition's real end, so only when
    // the player left earlier than that.
    const double resetSeconds = UtcSeconds(run.state["efficiencyReset"]);
    const bool trophyDue = resetSeconds - stored[0].createdMs / 1000.0 > 600;
    std::vector<std::string> kinds{"ACCIDENT_REPORT", "SUGAR_OVERDRIVE"};
    if (trophyDue) kinds.push_back("TROPHY_REWARD");
    ASSERT_EQ(posted.size(), kinds.size()) << posted.dump();
    ASSERT_EQ(stored.size(), kinds.size());
    for (const std::string& kind : kinds) EXPECT_TRUE(posted.contains(kind)) << kind;

    std::map<std::string, const Stored*> bySendAfter;
    for (const Stored& s : stored) bySendAfter[s.request.value("send_after", "")] = &s;
    for (const auto& [kind, sendAfter] : posted.items()) {
        ASSERT_TRUE(bySendAfter.count(sendAfter.get<std::string>())) << kind << " " << sendAfter;
        const Stored& s = *bySendAfter[sendAfter.get<std::string>()];
        EXPECT_EQ(s.request["include_player_ids"].size(), 1u);
        EXPECT_FALSE(s.request["contents"].value("en", "").empty()) << kind;
        EXPECT_GT(s.sendAfterMs, s.createdMs) << kind;
        if (kind == "TROPHY_REWARD") {
            EXPECT_NEAR(s.sendAfterMs / 1000.0, resetSeconds - 600, 1.0);
        }
    }
    // The fixed form, whatever the device's language: "YYYY-MM-DD hh:mm:ss GMT+0000".
    for (const auto& [kind, sendAfter] : posted.items()) {
        const std::string text = sendAfter.get<std::string>();
        EXPECT_EQ(text.size(), 28u) << text;
        EXPECT_EQ(text.substr(19), " GMT+0000") << text;
    }
}

TEST(Reminders, RefusedRemindersPostNothing) {
    GameProcess game = PastTheThirdContract("reminders-refused");
    const GameRun run = game.Headless(GameProcess::Script("reminders-refused.script"));
    ASSERT_EQ(run.exitCode, 0) << run.LogText(3000);
    EXPECT_EQ(run.state["remindersPosted"], nlohmann::json::object());
    EXPECT_EQ(run.state["notificationAllowed"], false);
    EXPECT_TRUE(StoredNotifications(game.Work() / "data").empty());
}

}  // namespace
