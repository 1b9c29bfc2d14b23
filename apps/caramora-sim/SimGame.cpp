#include "apps/caramora-sim/SimGame.h"

#include <algorithm>

#include "apps/caramora-sim/SimBackend.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "src/boot/Game.h"
#include "src/competition/EfficiencyManager.h"
#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/ProductionModel.h"
#include "src/interaction/TapController.h"
#include "src/interaction/TapProductionAction.h"
#include "src/online/BaaSManager.h"
#include "src/online/BackendSettings.h"
#include "src/persistence/ProfileManager.h"
#include "src/tutorial/FTUEManager.h"

namespace Caramora::Sim {
namespace {

// Every run starts on the same Monday morning, so runs of the same tables are the same game.
constexpr std::int64_t kStartUnixSeconds = 1799049600;  // 2027-01-04 08:00 UTC
// Boot frames before the factory is looked for, and the most spent waiting for the backend's login.
constexpr double kBootSeconds = 3;
constexpr double kLoginDeadlineSeconds = 30;

}  // namespace

SimGame::SimGame(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    BackendSettings::OwnServer(SimBackend::kBaseUrl).Apply();
    eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
    eng::RuntimeOptions options;
    options.dataDir = dataDir;
    options.contentRoot = contentDir.empty() ? eng::Resources::DefaultContentRoot() : contentDir;
    auto clock = std::make_unique<eng::ManualClock>(
        eng::DateTime::FromUnixSeconds(kStartUnixSeconds, eng::DateTimeKind::Utc));
    m_clock = clock.get();
    options.http = std::make_unique<SimBackend>(*m_clock);
    options.clock = std::move(clock);
    m_runtime = std::make_unique<eng::Runtime>(std::move(options));
}

SimGame::~SimGame() {
    m_runtime->Quit();
    m_runtime.reset();
}

bool SimGame::Boot() {
    // The bots play the economy; the tutorial's guided steps wait for presses on its interface.
    FTUEManager::SkipTutorial(true);
    Game::Boot(*m_runtime);
    while (m_playSeconds < kBootSeconds) Frame(kFrameSeconds);
    const BaaSManager* backend = GlobalController::BaaSManager();
    while (backend && !backend->IsClientLoggedIn() && m_playSeconds < kBootSeconds + kLoginDeadlineSeconds)
        Frame(kFrameSeconds);
    return GlobalController::ProfileManager() && GlobalController::CurrencyManager() &&
           m_runtime->Find(TapController::kObjectName);
}

void SimGame::Frame(double seconds, int taps) {
    for (int i = 0; i < taps; ++i) TapProductionAction().Run();
    m_clock->Advance(seconds);
    m_runtime->Tick(seconds);
    eng::Input::Get().EndFrame();
    const bool early = m_playSeconds < kEarlySeconds;
    m_playSeconds += seconds;
    m_wallSeconds += seconds;
    const double paid = CurrentIncomePerSecond() * seconds;
    const double tapped = std::max(0.0, paid - IdleIncomePerSecond() * seconds);
    m_income += paid;
    m_tapIncome += tapped;
    if (!early) return;
    m_earlyIncome += paid;
    m_earlyTapIncome += tapped;
}

void SimGame::Away(double seconds) {
    m_runtime->Pause(true);
    m_clock->Advance(seconds);
    m_wallSeconds += seconds;
    m_runtime->Pause(false);
}

double SimGame::Money() {
    const CurrencyManager* wallet = GlobalController::CurrencyManager();
    return wallet ? wallet->GetCurrentStandardCurrencyAmount() : 0;
}

double SimGame::CurrentIncomePerSecond() {
    return TapController::GetCurrentCashRatePerSecond();
}

double SimGame::IdleIncomePerSecond() {
    return ProductionModel::Earned(Inputs(), 1.0f, 1.0f, false);
}

double SimGame::SweetValue() {
    return ProductionModel::FinalSweetValue(Inputs());
}

double SimGame::Efficiency() {
    const eng::Runtime* runtime = eng::Runtime::Current();
    const EfficiencyManager* efficiency = runtime ? runtime->FindObjectOfType<EfficiencyManager>() : nullptr;
    return efficiency ? efficiency->GetCurrentEfficiencyValue() : 0;
}

}  // namespace Caramora::Sim
