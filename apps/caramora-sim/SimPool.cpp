#include "apps/caramora-sim/SimPool.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/caramora-sim/SimRun.h"

namespace Caramora::Sim {
namespace {

struct Child {
    pid_t pid = -1;
    int pipe = -1;
    std::size_t job = 0;
};

std::filesystem::path ResultFile(const std::filesystem::path& workDir, std::size_t job) {
    return workDir / fmt::format("run-{}.json", job);
}

// In the child: plays the run, reports its progress as one byte per percent, writes the record.
[[noreturn]] void PlayChild(const SimJob& job, const std::filesystem::path& workDir, std::size_t index,
                            bool everyFrame, int pipe) {
    int reported = 0;
    SimRunOptions options;
    options.dataDir = workDir / fmt::format("data-{}", index);
    options.contentDir = job.contentDir;
    options.everyFrame = everyFrame;
    options.progress = [&](double done) {
        const int percent = static_cast<int>(done * 100);
        for (; reported < percent; ++reported)
            if (write(pipe, "#", 1) != 1) break;
    };
    std::string error;
    const auto record = SimRun::Play(job.profile, options, error);
    std::filesystem::remove_all(options.dataDir);
    if (!record) {
        std::cerr << "caramora-sim: " << job.profile.name << ": " << error << '\n';
        _exit(1);
    }
    std::ofstream(ResultFile(workDir, index)) << record->ToJson().dump();
    _exit(0);
}

void DrawBar(const std::vector<SimJob>& jobs, const std::vector<int>& percent) {
    std::string line = "\r";
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const int filled = percent[i] / 10;
        line += fmt::format("{} [{}{}] {:3}%  ", jobs[i].profile.name,
                            std::string(static_cast<std::size_t>(filled), '#'),
                            std::string(static_cast<std::size_t>(10 - filled), '.'), percent[i]);
    }
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::optional<std::vector<LabelledRecord>> SimPool::Play(const std::vector<SimJob>& jobs,
                                                         const std::filesystem::path& workDir, int parallel,
                                                         bool everyFrame, bool progressBar,
                                                         std::string& error) {
    std::filesystem::create_directories(workDir);
    std::vector<int> percent(jobs.size(), 0);
    std::vector<Child> running;
    std::size_t next = 0;
    bool failed = false;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            int fds[2];
            if (pipe(fds) != 0) return error = "cannot make a pipe", std::nullopt;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) return error = "cannot start a run", std::nullopt;
            if (pid == 0) {
                close(fds[0]);
                PlayChild(jobs[next], workDir, next, everyFrame, fds[1]);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        std::vector<pollfd> polls;
        for (const Child& c : running) polls.push_back({c.pipe, POLLIN, 0});
        poll(polls.data(), polls.size(), 1000);
        for (std::size_t i = running.size(); i-- > 0;) {
            char buffer[128];
            const ssize_t n =
                (polls[i].revents & (POLLIN | POLLHUP)) ? read(running[i].pipe, buffer, sizeof buffer) : -1;
            if (n > 0) percent[running[i].job] = std::min(100, percent[running[i].job] + static_cast<int>(n));
            if (n != 0) continue;
            int status = 0;
            waitpid(running[i].pid, &status, 0);
            close(running[i].pipe);
            failed |= !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            percent[running[i].job] = 100;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (progressBar) DrawBar(jobs, percent);
    }
    if (progressBar) std::fputs("\n", stderr);
    if (failed) return error = "a run failed", std::nullopt;
    std::vector<LabelledRecord> records;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        std::ifstream in(ResultFile(workDir, i));
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) return error = "a run left no record", std::nullopt;
        records.push_back({jobs[i].tables, SimRecord::FromJson(j)});
        std::filesystem::remove(ResultFile(workDir, i));
    }
    return records;
}

}  // namespace Caramora::Sim
