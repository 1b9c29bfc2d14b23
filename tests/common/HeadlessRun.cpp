#include "tests/common/HeadlessRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "src/boot/HeadlessRunner.h"

namespace testing_support {

nlohmann::json RunHeadless(std::vector<std::string> args, const std::filesystem::path& dataDir) {
    const auto stateFile = dataDir / "state.json";
    std::filesystem::create_directories(dataDir);
    std::filesystem::remove(stateFile);
    // The runs start without the first run's tutorial, as the tests written before it expect.
    for (const std::string& a : {std::string("--data-dir"), dataDir.string(), std::string("--state-out"),
                                 stateFile.string(), std::string("--skip-tutorial")})
        args.push_back(a);
    std::string error;
    const auto options = Caramora::LaunchOptions::Parse(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return nlohmann::json::value_t::discarded;
    std::atomic<bool> interrupted{false};
    EXPECT_EQ(Caramora::HeadlessRunner(*options).Run(interrupted), 0);
    std::ifstream in(stateFile);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace testing_support
