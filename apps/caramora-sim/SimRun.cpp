#include "apps/caramora-sim/SimRun.h"

#include <algorithm>
#include <cmath>

#include "apps/caramora-sim/SimGame.h"
#include "src/core/GlobalController.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora::Sim {
namespace {

constexpr double kDay = 86400;

}  // namespace

std::optional<SimRecord> SimRun::Play(const SimProfile& profile, const SimRunOptions& options,
                                      std::string& error) {
    SimGame game(options.dataDir, options.contentDir);
    if (!game.Boot()) {
        error = "the game did not come up";
        return std::nullopt;
    }
    SimRun run(profile, options, game);
    run.Run();
    return std::move(run.m_record);
}

SimRun::SimRun(const SimProfile& profile, const SimRunOptions& options, SimGame& game)
    : m_profile(profile),
      m_options(options),
      m_game(game),
      m_bot(profile, [this](SimMilestone::Kind kind, const std::string& what,
                            double price) { Note(kind, what, price); }),
      m_tapping(profile.tapsPerSecond > 0) {
    m_record.profile = profile.name;
}

void SimRun::Run() {
    // The boot is the first session's start; the others follow the clock from there.
    const double firstHour = m_profile.sessionStartHours.front();
    Sample();
    for (int day = 0; day < m_profile.days && !m_bot.Done(); ++day) {
        for (const double hour : m_profile.sessionStartHours) {
            const double start = day * kDay + (hour - firstHour) * 3600;
            if (start > m_game.WallSeconds()) m_game.Away(start - m_game.WallSeconds());
            PlaySession(m_game.PlaySeconds() + m_profile.sessionSeconds);
            Sample();
            if (m_bot.Done()) break;
        }
        if (m_options.progress) m_options.progress((day + 1.0) / m_profile.days);
    }
}

void SimRun::PlaySession(double end) {
    while (m_game.PlaySeconds() < end - 1e-9 && !m_bot.Done()) {
        m_bot.Act();
        if (m_game.PlaySeconds() >= m_nextSample) Sample();
        if (WantsToTap())
            TapStep();
        else
            WaitStep(WaitSeconds(end));
    }
}

bool SimRun::WantsToTap() {
    if (m_profile.tapsPerSecond <= 0) return false;
    const float capacity = TapController::GetTapsRemaining() + TapController::GetTapTotalAmount();
    if (TapController::GetTapsRemaining() <= 0) m_tapping = false;
    if (!m_tapping && capacity > 0 && TapController::GetTapsRemaining() >= m_profile.tapResumeFill * capacity)
        m_tapping = true;
    return m_tapping;
}

// One tap and the gap to the next. Skipping frames, the gap takes a few frames: the tap's drain and
// the power's pull towards its target follow frame time, and only the tap's own frame must be short;
// the power's fall between taps is paid at the end of each frame, so too few would underpay it.
void SimRun::TapStep() {
    if (m_tapBurstStart < 0) m_tapBurstStart = m_game.PlaySeconds();
    NoteTapDoubling();
    const double gap = 1.0 / m_profile.tapsPerSecond;
    if (!m_options.everyFrame) {
        m_game.Frame(SimGame::kFrameSeconds, 1);
        const double rest = gap - SimGame::kFrameSeconds;
        const int frames =
            std::clamp(static_cast<int>(std::ceil(rest / SimGame::kFrameSeconds)), 0, kTapGapFrames);
        for (int i = 0; i < frames; ++i) m_game.Frame(rest / frames);
        return;
    }
    m_tapClock += SimGame::kFrameSeconds * m_profile.tapsPerSecond;
    const int taps = static_cast<int>(std::floor(m_tapClock));
    m_tapClock -= taps;
    m_game.Frame(SimGame::kFrameSeconds, taps);
}

void SimRun::WaitStep(double seconds) {
    if (m_options.everyFrame || seconds <= SimGame::kFrameSeconds)
        return m_game.Frame(SimGame::kFrameSeconds);
    m_game.Frame(seconds);
}

double SimRun::WaitSeconds(double sessionEnd) const {
    double wait =
        std::min({kMaxStepSeconds, sessionEnd - m_game.PlaySeconds(), m_nextSample - m_game.PlaySeconds()});
    const double income = std::max(SimGame::CurrentIncomePerSecond(), 1e-9);
    if (m_bot.MoneyWanted() > 0) wait = std::min(wait, m_bot.MoneyWanted() / income);
    if (m_profile.tapsPerSecond > 0 && !m_tapping) {
        const float capacity = TapController::GetTapsRemaining() + TapController::GetTapTotalAmount();
        const double missing = m_profile.tapResumeFill * capacity - TapController::GetTapsRemaining();
        const double full = TapController::GetTimeUntilFull();
        // Until the storage is as full as the bot waits for, refilling at its steady rate.
        if (TapController::GetTapTotalAmount() > 0)
            wait = std::min(
                wait, std::max(SimGame::kFrameSeconds, full * missing / TapController::GetTapTotalAmount()));
    }
    return std::max(wait, SimGame::kFrameSeconds);
}

// How long the first burst of taps takes to double the factory's income.
void SimRun::NoteTapDoubling() {
    if (m_record.tapDoublingSeconds >= 0 || !m_tapping) return;
    if (SimGame::CurrentIncomePerSecond() >= 2 * SimGame::IdleIncomePerSecond())
        m_record.tapDoublingSeconds = m_game.PlaySeconds() - m_tapBurstStart;
}

SimPoint SimRun::Now() const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    SimPoint p;
    p.wallSeconds = m_game.WallSeconds();
    p.playSeconds = m_game.PlaySeconds();
    p.contract = profile ? profile->GetContractIndex() + 1 : 1;
    p.factory = ProfileManager::CurrentContractFactoryIndex() + 1;
    p.money = SimGame::Money();
    p.netWorth = profile ? profile->GetFactoryNetworth() : 0;
    p.incomePerSecond = SimGame::CurrentIncomePerSecond();
    p.idleIncomePerSecond = SimGame::IdleIncomePerSecond();
    p.sweetValue = SimGame::SweetValue();
    p.efficiency = SimGame::Efficiency();
    return p;
}

void SimRun::Sample() {
    SimPoint p = Now();
    const double income = m_game.IncomeEarned() - m_sampleIncome;
    const double taps = m_game.TapIncomeEarned() - m_sampleTapIncome;
    p.tapShare = income > 0 ? taps / income : 0;
    m_sampleIncome = m_game.IncomeEarned();
    m_sampleTapIncome = m_game.TapIncomeEarned();
    m_record.firstTenMinutesIncome = m_game.EarlyIncome();
    m_record.firstTenMinutesTapIncome = m_game.EarlyTapIncome();
    m_record.samples.push_back(p);
    m_nextSample = m_game.PlaySeconds() + m_profile.sampleSeconds;
}

void SimRun::Note(SimMilestone::Kind kind, const std::string& what, double price) {
    m_record.milestones.push_back({kind, what, price, Now()});
}

}  // namespace Caramora::Sim
