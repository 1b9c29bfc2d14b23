/*
 * Double production and auto-tap move from idle to active to cooldown and back to idle. The Boost
 * methods start them by storing a start time and lengths, Update makes the later transitions, and
 * the getters work out elapsed times from the clock whenever they are asked. The warp has no
 * running phase: it pays its money inside the call that starts it. No countdown is stored, so a
 * jump of the local clock moves these timers with it.
 */
#include "src/boosts/BoostsManager.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/NumberFormat.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

// elapsed / length, with a length of 0 counting as already over.
double Fraction(double elapsed, double length) {
    // The guard avoids dividing by zero before a first boost has set a length; the remaining share
    // then comes out as 0. The result is not clamped and passes 1 once the length is exceeded.
    return length > 0 ? elapsed / length : 1.0;
}

}  // namespace

eng::DateTime BoostsManager::Now() {
    return eng::Runtime::Get().GetClock().LocalNow();
}

double BoostsManager::SecondsSince(const eng::DateTime& start) {
    return Now().SecondsSince(start);
}

void BoostsManager::Awake() {
    // Lets the timers and StartBoostAction find this manager through
    // GlobalController::BoostsManager().
    GlobalController::Register(*this);
    ProfileManager::Listen(ProfileManager::Listener::Boosts,
                           {this, {}, [this] { UpdateInformationFromSave(); }});
    EventManager::Instance().RegisterListener(EventNames::m_PreloaderFinished,
                                              EventCallback(this, &BoostsManager::PreloaderFinished));
}

void BoostsManager::OnDestroy() {
    // Names the same event, object and method as the registration in Awake, so that the event
    // manager does not keep a callback to a destroyed component.
    EventManager::Instance().UnregisterListener(EventNames::m_PreloaderFinished,
                                                EventCallback(this, &BoostsManager::PreloaderFinished));
}

void BoostsManager::PreloaderFinished(const Orlu::Events::EventArg&) {
    m_crCurrencyManager = GlobalController::CurrencyManager();
}

// Refuses to start while the boost runs or cools down, so a second call can neither extend nor
// restart it.
void BoostsManager::BoostDoubleProductionForXSeconds(int secondsActive, int cooldown) {
    if (m_boostProductionActive || m_boostProductionCooldown) {
        eng::Log::Error("Attempting to boost double production, shouldn't reach here");
        return;
    }
    m_boostProductionActive = true;
    // Only stored here; the cooldown starts counting when UpdateDoubleProduction ends the run.
    m_boostProductionCooldownMaxTime = cooldown;
    m_boostDoubleProductionTimeStart = Now();
    m_boostProductionMaxTime = secondsActive;
    eng::Log::Info(fmt::format("BOOST DOUBLE PRODUCTION RATE FOR {} seconds", secondsActive));
}

void BoostsManager::BoostAutoTapsForXSeconds(int tapsPerSecond, int xSeconds, int cooldown) {
    if (m_boostAutoTapActive || m_boostAutoTapCooldown) {
        eng::Log::Error("Attempting to boost auto tap, shouldn't reach here");
        return;
    }
    m_boostAutoTapActive = true;
    m_boostAutoTapCooldownMaxTime = cooldown;
    m_boostAutoTapTimeStart = Now();
    m_boostAutoTapPerSeconds = tapsPerSecond;
    m_boostAutoTapMaxTime = xSeconds;
    eng::Log::Info(fmt::format("BOOST AUTO TAP ACTIVATED. TPS: {}", tapsPerSecond));
}

void BoostsManager::BoostWarpXSeconds(int secondsActive, int /*cooldown*/) {
    if (m_boostWarpCooldown) {
        eng::Log::Error("Attempting to boost warp, shouldn't reach here");
        return;
    }
    // The income is worked out for the whole stretch at once, so a warp of 3600 seconds pays an
    // hour's earnings in a single change of the wallet.
    const double money =
        GameCalculations::CalculateMoneyEarnedWithTime(static_cast<float>(secondsActive), 1.0f, false);
    // Covers a warp started before PreloaderFinished has filled the handle.
    if (!m_crCurrencyManager) m_crCurrencyManager = GlobalController::CurrencyManager();
    if (CurrencyManager* wallet = m_crCurrencyManager.Get()) wallet->ModifyStandardCurrency(money);
    m_boostWarpCooldown = true;
    eng::Log::Info(fmt::format("BOOST WARP ACTIVATED. TIME {}s, resulting money earned is: {}", secondsActive,
                               NumberFormat::Format(money, "G")));
}

void BoostsManager::Update() {
    // One reading serves all checks of this frame, so a boost's end and its cooldown's start share
    // the same instant.
    const eng::DateTime now = Now();
    UpdateDoubleProduction(now);
    UpdateAutoTap(now, static_cast<float>(eng::Runtime::Get().DeltaTime()));
    // Runs after the boost updates, so a cooldown that began this frame is tested with 0 seconds
    // elapsed. A cooldown of length 0 therefore ends in the same Update.
    if (m_boostProductionCooldown &&
        now.SecondsSince(m_boostProductionCooldownTimeStart) >= m_boostProductionCooldownMaxTime)
        m_boostProductionCooldown = false;
    if (m_boostAutoTapCooldown &&
        now.SecondsSince(m_boostAutoTapCooldownTimeStart) >= m_boostAutoTapCooldownMaxTime)
        m_boostAutoTapCooldown = false;
}

void BoostsManager::UpdateDoubleProduction(const eng::DateTime& now) {
    // The comparison keeps the boost active at exactly its length: a 30-second boost ends on the
    // first frame that reads more than 30.
    if (!m_boostProductionActive ||
        now.SecondsSince(m_boostDoubleProductionTimeStart) <= m_boostProductionMaxTime)
        return;
    m_boostProductionCooldown = true;
    m_boostProductionActive = false;
    m_boostProductionCooldownTimeStart = now;
}

void BoostsManager::UpdateAutoTap(const eng::DateTime& now, float frame) {
    if (!m_boostAutoTapActive) return;
    // Cleared before the expiry test, so the frame that ends the boost reports no taps and the
    // count does not linger afterwards.
    m_boostAutoTapThisFrame = 0;
    if (now.SecondsSince(m_boostAutoTapTimeStart) > m_boostAutoTapMaxTime) {
        m_boostAutoTapCooldown = true;
        m_boostAutoTapActive = false;
        m_boostAutoTapCooldownTimeStart = now;
        return;
    }
    // A fractional count for this frame: 5 taps per second over a 0.02-second frame give 0.1. The
    // whole sweets are counted separately below.
    m_boostAutoTapThisFrame = frame * static_cast<float>(m_boostAutoTapPerSeconds);
    m_boostAutoTapTimerASecond += frame;
    // The first test keeps a rate of 0 from dividing by zero. The timer's initial value of 1 makes
    // the first boost send a sweet on its first frame at any rate of 1 or more.
    if (m_boostAutoTapPerSeconds > 0 &&
        m_boostAutoTapTimerASecond >= 1.0f / static_cast<float>(m_boostAutoTapPerSeconds)) {
        ++m_autoTapSweetsDue;
        // The overshoot is dropped, and a frame adds one sweet at most. At 4 taps per second with
        // 0.1-second frames the threshold is 0.25, so a sweet falls due on every third frame.
        m_boostAutoTapTimerASecond = 0;
    }
}

double BoostsManager::GetBoostProductionCurrentTime() const {
    return SecondsSince(m_boostDoubleProductionTimeStart);
}

double BoostsManager::GetAutoTapCurrentTime() const {
    return SecondsSince(m_boostAutoTapTimeStart);
}

double BoostsManager::GetBoostProductionPercentageTimeRemaining() const {
    return 1.0 - Fraction(GetBoostProductionCurrentTime(), m_boostProductionMaxTime);
}

// With 75 of 300 seconds gone this returns 0.75. It drops below 0 after the boost has run out, so
// callers need to handle negative values.
double BoostsManager::GetAutoTapPercentageTimeRemaining() const {
    return 1.0 - Fraction(GetAutoTapCurrentTime(), m_boostAutoTapMaxTime);
}

// Returns the share of the cooldown that has passed, not the share left: 15 seconds into a
// 60-second cooldown it gives 0.25.
double BoostsManager::GetAutoTapCooldownPercentageRemaining() const {
    return Fraction(SecondsSince(m_boostAutoTapCooldownTimeStart), m_boostAutoTapCooldownMaxTime);
}

double BoostsManager::GetProductionCooldownPercentageRemainng() const {
    return Fraction(SecondsSince(m_boostProductionCooldownTimeStart), m_boostProductionCooldownMaxTime);
}

}  // namespace Caramora
