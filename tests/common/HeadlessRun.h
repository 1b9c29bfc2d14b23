#pragma once
// Runs the real game headless in-process, as the binary would with these arguments, with its data in
// `dataDir`, without the first run's tutorial, and returns what --state-out wrote (discarded JSON when
// the run failed).

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace testing_support {

nlohmann::json RunHeadless(std::vector<std::string> args, const std::filesystem::path& dataDir);

}  // namespace testing_support
