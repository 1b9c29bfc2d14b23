// caramora: the game.

#include <csignal>
#include <cstdio>
#include <iostream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Resources.h"
#include "src/core/HeadlessRunner.h"
#include "src/core/LaunchOptions.h"
#include "src/data/DataCheck.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Caramora::LaunchOptions::Parse({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "caramora: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << Caramora::LaunchOptions::HelpText();
        return 0;
    }
    if (options->checkData) {
        const auto dataDir = options->dataDir.empty() ? eng::DataFolder::DefaultRoot() : options->dataDir;
        return Caramora::DataCheck::Run(eng::Resources::DefaultContentRoot(), dataDir, std::cout);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options->headless) std::cerr << "caramora: this build has no window yet; running headless\n";
    return Caramora::HeadlessRunner(*options).Run(g_interrupted);
}
