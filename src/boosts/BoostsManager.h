#pragma once
// Runs the three temporary boosts, each with its own timer and cooldown on the device's local clock:
// double production, auto-tap (the game taps for the player) and the warp (an instant payment of a
// stretch of income). Kept in memory only; a restart returns every boost to idle.

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/DateTime.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class CurrencyManager;

class BoostsManager : public eng::Component {
public:
    // How much the double-production boost multiplies the factory power while it runs.
    static constexpr float kDoubleProductionFactor = 2.0f;
    static constexpr int kBoostTapCost = 10;
    static constexpr int kBoostTapTotalTime = 300;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void BoostDoubleProductionForXSeconds(int secondsActive, int cooldown);
    void BoostAutoTapsForXSeconds(int tapsPerSecond, int xSeconds, int cooldown);
    void BoostWarpXSeconds(int secondsActive, int cooldown);
    void UpdateInformationFromSave() {}

    bool GetBoostDoubleProductionActive() const { return m_boostProductionActive; }
    bool GetProductionActive() const { return m_boostProductionActive; }
    bool GetAutoTapActive() const { return m_boostAutoTapActive; }
    bool GetAutoTapCooldownStatus() const { return m_boostAutoTapCooldown; }
    bool GetProductionCooldownStatus() const { return m_boostProductionCooldown; }
    bool GetWarpCooldownStatus() const { return m_boostWarpCooldown; }
    float GetAutoTapCountForFrame() const { return m_boostAutoTapThisFrame; }
    // The sweets the auto tap has sent down the line since the last call (the tap controller
    // spawns them).
    int TakeAutoTapSweetsDue() { return std::exchange(m_autoTapSweetsDue, 0); }
    double GetBoostProductionCurrentTime() const;
    double GetAutoTapCurrentTime() const;
    double GetBoostProductionMaxTimer() const { return m_boostProductionMaxTime; }
    double GetAutoTapMaxTimer() const { return m_boostAutoTapMaxTime; }
    double GetBoostProductionPercentageTimeRemaining() const;
    double GetAutoTapPercentageTimeRemaining() const;
    double GetAutoTapCooldownPercentageRemaining() const;
    double GetProductionCooldownPercentageRemainng() const;
    double GetWarpCooldownPercentageRemaining() const { return 0; }
    int GetBoostTapCost() const { return kBoostTapCost; }
    int GetBoostTapTotalTime() const { return kBoostTapTotalTime; }

private:
    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void UpdateDoubleProduction(const eng::DateTime& now);
    void UpdateAutoTap(const eng::DateTime& now, float frame);
    static double SecondsSince(const eng::DateTime& start);
    static eng::DateTime Now();

    eng::Handle<CurrencyManager> m_crCurrencyManager;
    int m_autoTapSweetsDue = 0;
    eng::DateTime m_boostDoubleProductionTimeStart;
    double m_boostProductionMaxTime = 0;
    bool m_boostProductionActive = false;
    bool m_boostProductionCooldown = false;
    eng::DateTime m_boostProductionCooldownTimeStart;
    double m_boostProductionCooldownMaxTime = 0;
    eng::DateTime m_boostAutoTapTimeStart;
    double m_boostAutoTapMaxTime = 0;
    bool m_boostAutoTapActive = false;
    int m_boostAutoTapPerSeconds = 0;
    float m_boostAutoTapThisFrame = 0;
    float m_boostAutoTapTimerASecond = 1;
    bool m_boostAutoTapCooldown = false;
    eng::DateTime m_boostAutoTapCooldownTimeStart;
    double m_boostAutoTapCooldownMaxTime = 0;
    bool m_boostWarpCooldown = false;
};

}  // namespace Caramora
