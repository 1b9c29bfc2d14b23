// Boot to the first frame, as a player starts the game: the headless binary launched plays one frame and
// quits. Counts the whole process (loading its libraries, the tables, the scenes), offline on a first
// start and on a returning one, and on a first start with the embedded backend (its keys made then).

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("caramora-boot-bench-" + std::to_string(::getpid()));
}

void RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string binary = CARAMORA_GAME_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> owned = args;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (failed || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the game did not run: " + binary);
}

std::vector<std::string> OneFrame() {
    return {"--headless", "--seconds", "0.0167", "--fps", "60", "--data-dir", DataDir().string()};
}

std::vector<std::string> OneFrameOffline() {
    std::vector<std::string> args = OneFrame();
    args.push_back("--offline");
    return args;
}

void BM_FirstStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(DataDir());
        state.ResumeTiming();
        RunGame(OneFrameOffline());
    }
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_FirstStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstStartWithEmbeddedBackendToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(DataDir());
        state.ResumeTiming();
        RunGame(OneFrame());
    }
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_FirstStartWithEmbeddedBackendToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReturningStartToFirstFrame(benchmark::State& state) {
    std::filesystem::remove_all(DataDir());
    RunGame(OneFrameOffline());
    for (auto _ : state) RunGame(OneFrameOffline());
    std::filesystem::remove_all(DataDir());
}
BENCHMARK(BM_ReturningStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Help(benchmark::State& state) {
    for (auto _ : state) RunGame({"--help"});
}
BENCHMARK(BM_Help)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
