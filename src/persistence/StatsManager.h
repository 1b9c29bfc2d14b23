#pragma once
// Keeps the player's lifetime statistics and mirrors them into the profile, which saves them: at
// once after every change made through it, and every frame for counts other subsystems add directly.

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/persistence/Stats.h"

namespace Caramora {

class ProfileManager;

class StatsManager : public eng::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void ModifyLifeTimeStandardCurrencyEarned(double val) {
        m_stats.m_lifeTimeStandardCurrencyEarned += val;
        MirrorToProfile();
    }
    // Spending counts its magnitude, whatever the sign it arrives with.
    void ModifyLifeTimeStandardCurrencySpent(double val) {
        m_stats.m_lifeTimeStandardCurrencySpent += std::fabs(val);
        MirrorToProfile();
    }
    void ModifyLifeTimePremiumCurrencyEarned(double val) {
        m_stats.m_lifeTimePremiumCurrencyEarned += val;
        MirrorToProfile();
    }
    void ModifyTimeActivelyPlayed(double val) {
        m_stats.m_timeActivelyPlayed += val;
        MirrorToProfile();
    }
    void ModifyLifeTimeNumberOfTouches(int val) {
        m_stats.m_lifeTimeNumberOfTouches += val;
        MirrorToProfile();
    }
    void SetLifeTimeStandardCurrencyEarned(double val) {
        m_stats.m_lifeTimeStandardCurrencyEarned = val;
        MirrorToProfile();
    }
    void SetLifeTimePremiumCurrencyEarned(double val) {
        m_stats.m_lifeTimePremiumCurrencyEarned = val;
        MirrorToProfile();
    }
    void SetTimeActivelyPlayed(double val) {
        m_stats.m_timeActivelyPlayed = val;
        MirrorToProfile();
    }
    void SetLifeTimeNumberOfTouches(int val) {
        m_stats.m_lifeTimeNumberOfTouches = val;
        MirrorToProfile();
    }
    void IncrementLifeTimeNumberOfTasksCollected() {
        ++m_stats.m_lifeTimeNumberOfCollectTasks;
        MirrorToProfile();
    }
    void IncrementLifeTimeNumberOfTasksStarted() {
        ++m_stats.m_lifetimeNumberOfStartedTasks;
        MirrorToProfile();
    }
    void IncrementLifeTimeStaffMotivations() {
        ++m_stats.m_lifeTimeStaffMotivationTaps;
        MirrorToProfile();
    }

    double GetLifeTimeStandardCurrencyEarned() const { return m_stats.m_lifeTimeStandardCurrencyEarned; }
    double GetLifeTimeStandardCurrencySpent() const { return m_stats.m_lifeTimeStandardCurrencySpent; }
    double GetLifeTimePremiumCurrencyEarned() const { return m_stats.m_lifeTimePremiumCurrencyEarned; }
    int GetLifeTimeStaffMotiviations() const { return m_stats.m_lifeTimeStaffMotivationTaps; }
    double GetTimeActivePlayed() const { return m_stats.m_timeActivelyPlayed; }
    int GetLifeTimeNumberOfTouches() const { return m_stats.m_lifeTimeNumberOfTouches; }
    int GetLifeTimeNumberOfTasksCollected() const { return m_stats.m_lifeTimeNumberOfCollectTasks; }
    int GetLifeTimeNumberOfTasksStarted() const { return m_stats.m_lifetimeNumberOfStartedTasks; }
    void DebugReset();

    // Records the tap bonus (a fraction) as whole percent when it is the highest so far.
    void RecordEarningBonus(double bonus);

    // The live record; the subsystems that count taps add to its fields directly.
    Stats m_stats;

private:
    void MirrorToProfile();

    eng::Handle<ProfileManager> m_crProfileManager;
};

}  // namespace Caramora
