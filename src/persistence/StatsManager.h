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
        Values().m_lifeTimeStandardCurrencyEarned += val;
    }
    // Spending counts its magnitude, whatever the sign it arrives with.
    void ModifyLifeTimeStandardCurrencySpent(double val) {
        Values().m_lifeTimeStandardCurrencySpent += std::fabs(val);
    }
    void ModifyLifeTimePremiumCurrencyEarned(double val) { Values().m_lifeTimePremiumCurrencyEarned += val; }
    void ModifyTimeActivelyPlayed(double val) { Values().m_timeActivelyPlayed += val; }
    void ModifyLifeTimeNumberOfTouches(int val) { Values().m_lifeTimeNumberOfTouches += val; }
    void SetLifeTimeStandardCurrencyEarned(double val) { Values().m_lifeTimeStandardCurrencyEarned = val; }
    void SetLifeTimePremiumCurrencyEarned(double val) { Values().m_lifeTimePremiumCurrencyEarned = val; }
    void SetTimeActivelyPlayed(double val) { Values().m_timeActivelyPlayed = val; }
    void SetLifeTimeNumberOfTouches(int val) { Values().m_lifeTimeNumberOfTouches = val; }
    void IncrementLifeTimeNumberOfTasksCollected() { ++Values().m_lifeTimeNumberOfCollectTasks; }
    void IncrementLifeTimeNumberOfTasksStarted() { ++Values().m_lifetimeNumberOfStartedTasks; }
    void IncrementLifeTimeStaffMotivations() { ++Values().m_lifeTimeStaffMotivationTaps; }

    double GetLifeTimeStandardCurrencyEarned() const { return Values().m_lifeTimeStandardCurrencyEarned; }
    double GetLifeTimeStandardCurrencySpent() const { return Values().m_lifeTimeStandardCurrencySpent; }
    double GetLifeTimePremiumCurrencyEarned() const { return Values().m_lifeTimePremiumCurrencyEarned; }
    int GetLifeTimeStaffMotiviations() const { return Values().m_lifeTimeStaffMotivationTaps; }
    double GetTimeActivePlayed() const { return Values().m_timeActivelyPlayed; }
    int GetLifeTimeNumberOfTouches() const { return Values().m_lifeTimeNumberOfTouches; }
    int GetLifeTimeNumberOfTasksCollected() const { return Values().m_lifeTimeNumberOfCollectTasks; }
    int GetLifeTimeNumberOfTasksStarted() const { return Values().m_lifetimeNumberOfStartedTasks; }

    // Records the tap bonus (a fraction) as whole percent when it is the highest so far.
    void RecordEarningBonus(double bonus);

    // The live record, the profile's: the subsystems that count taps add to its fields directly.
    Stats& Values();
    const Stats& Values() const { return const_cast<StatsManager*>(this)->Values(); }

private:
    eng::Handle<ProfileManager> m_crProfileManager;
    // Stands in while no profile exists, so counting never reaches nothing.
    Stats m_unsaved;
};

}  // namespace Caramora
