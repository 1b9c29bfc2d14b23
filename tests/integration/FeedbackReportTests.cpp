// A bug report sent from the settings by the real binary to the embedded backend: the form and the
// save's copy arrive, the copy is stored in the backend's upload folder under its cleaned name, and
// the feedback quest is achieved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "GameProcess.h"

using integration::GameProcess;
using integration::GameRun;

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(dir, missing)) files.push_back(entry.path());
    return files;
}

// The feedback quest asks for the fifth contract first; here it is open from the first.
void OpenTheFeedbackQuest(const fs::path& dataDir) {
    std::ifstream in(std::string(CARAMORA_SOURCE_DIR) + "/content/JsonData/Quests.json");
    nlohmann::json quests = nlohmann::json::parse(in);
    for (nlohmann::json& quest : quests)
        if (quest["QUEST_ID"] == "UID_QUEST_023") quest["PRQ_1_DELTA"] = 1;
    fs::create_directories(dataDir / "JsonData");
    std::ofstream(dataDir / "JsonData" / "Quests.json") << quests.dump(1);
}

TEST(FeedbackReport, ABugReportUploadsTheSaveAndAchievesTheFeedbackQuest) {
    GameProcess game("feedback-bug-report");
    const fs::path data = game.Work() / "data";
    OpenTheFeedbackQuest(data);
    const GameRun run = game.Headless(GameProcess::Script("feedback-bug-report.script"));
    ASSERT_EQ(run.exitCode, 0) << run.LogText(3000);
    EXPECT_EQ(run.state["quests"]["UID_QUEST_023"]["status"], "Achieved");

    const std::vector<fs::path> reports = FilesIn(data / "backend" / "feedback");
    ASSERT_EQ(reports.size(), 1u);
    std::ifstream in(reports[0]);
    const nlohmann::json fields = nlohmann::json::parse(in)["fields"];
    EXPECT_EQ(fields["tag"], "Bug");
    EXPECT_EQ(fields["happiness"], "1");
    EXPECT_EQ(fields["feedback"], "The truck stopped at the depot");
    EXPECT_EQ(fields["build_id"].get<std::string>().rfind("Build Number : ", 0), 0u) << fields["build_id"];

    const std::string name = fields["save_file_name"];
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(cr_sv_[A-Za-z0-9_.@-]+\d{8}T\d{6}\.bin)"))) << name;
    const std::vector<fs::path> uploads = FilesIn(data / "backend" / "uploads");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].filename().string(), name);
    EXPECT_GT(fs::file_size(uploads[0]), 0u);
    // The game's own copy is gone once sent.
    EXPECT_FALSE(fs::exists(data / name));
}

}  // namespace
