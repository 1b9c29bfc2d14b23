/*
 * Holds counters that start at zero, together with one list of their names that visitors walk.
 * SaveFields hands the visitor each field's name and a reference to it, so the same list can serve
 * reading, writing and reporting; StatsManager uses it for its state report.
 */
#pragma once
// The player's lifetime statistics, a value record copied whole when assigned.

#include "src/persistence/SaveCodec.h"

namespace Caramora {

// A new field needs a zero initialiser here and a matching visit line in SaveFields. Without that
// line it would still count in memory and take part in ==, but visitors would miss it.
struct Stats {
    double m_lifeTimeStandardCurrencyEarned = 0;
    double m_lifeTimePremiumCurrencyEarned = 0;
    double m_lifeTimeStandardCurrencySpent = 0;
    // Grows by a small step each frame; a double still registers such steps once the total is
    // large.
    double m_timeActivelyPlayed = 0;
    int m_lifeTimeNumberOfTouches = 0;
    int m_lifeTimeNumberOfCollectTasks = 0;
    // Spelled "lifetime" unlike its neighbours, and the visited name repeats that spelling, so a
    // visitor keyed by name depends on it.
    int m_lifetimeNumberOfStartedTasks = 0;
    int m_lifeTimeStaffMotivationTaps = 0;
    // From here on only m_highestEarningBonus has its own StatsManager method; the rest are
    // changed through the reference that Values() returns.
    int m_goldenSweetTaps = 0;
    int m_goldenRamTaps = 0;
    int m_planeTaps = 0;
    int m_chargedTreeTaps = 0;
    int m_chargedCarTaps = 0;
    int m_chargedPeopleTaps = 0;
    int m_chargedDuckTaps = 0;
    int m_chargedSheepTaps = 0;
    int m_legendaryChargedObjectTaps = 0;
    int m_epicChargedObjectTaps = 0;
    int m_rareChargedObjectTaps = 0;
    int m_commonChargedObjectTaps = 0;
    // Whole percent, not a fraction: a bonus of 0.25 is kept as 25, and RecordEarningBonus only
    // ever raises it.
    int m_highestEarningBonus = 0;
    int m_legendaryUpgradesCount = 0;
    int m_epicUpgradesCount = 0;
    int m_rareUpgradesCount = 0;

    static constexpr const char* kSaveName = "Stats";
    // Self is deduced, so a const record can be visited for writing and a mutable one for reading.
    // The visitor binds to a non-const reference, so pass a named object rather than a temporary
    // lambda.
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("m_lifeTimeStandardCurrencyEarned", s.m_lifeTimeStandardCurrencyEarned);
        visit("m_lifeTimePremiumCurrencyEarned", s.m_lifeTimePremiumCurrencyEarned);
        visit("m_lifeTimeStandardCurrencySpent", s.m_lifeTimeStandardCurrencySpent);
        visit("m_timeActivelyPlayed", s.m_timeActivelyPlayed);
        visit("m_lifeTimeNumberOfTouches", s.m_lifeTimeNumberOfTouches);
        visit("m_lifeTimeNumberOfCollectTasks", s.m_lifeTimeNumberOfCollectTasks);
        visit("m_lifetimeNumberOfStartedTasks", s.m_lifetimeNumberOfStartedTasks);
        visit("m_lifeTimeStaffMotivationTaps", s.m_lifeTimeStaffMotivationTaps);
        visit("m_goldenSweetTaps", s.m_goldenSweetTaps);
        visit("m_goldenRamTaps", s.m_goldenRamTaps);
        visit("m_planeTaps", s.m_planeTaps);
        visit("m_chargedTreeTaps", s.m_chargedTreeTaps);
        visit("m_chargedCarTaps", s.m_chargedCarTaps);
        visit("m_chargedPeopleTaps", s.m_chargedPeopleTaps);
        visit("m_chargedDuckTaps", s.m_chargedDuckTaps);
        visit("m_chargedSheepTaps", s.m_chargedSheepTaps);
        visit("m_legendaryChargedObjectTaps", s.m_legendaryChargedObjectTaps);
        visit("m_epicChargedObjectTaps", s.m_epicChargedObjectTaps);
        visit("m_rareChargedObjectTaps", s.m_rareChargedObjectTaps);
        visit("m_commonChargedObjectTaps", s.m_commonChargedObjectTaps);
        visit("m_highestEarningBonus", s.m_highestEarningBonus);
        visit("m_legendaryUpgradesCount", s.m_legendaryUpgradesCount);
        visit("m_epicUpgradesCount", s.m_epicUpgradesCount);
        visit("m_rareUpgradesCount", s.m_rareUpgradesCount);
    }
    // Compares all fields, the doubles exactly and without tolerance.
    friend bool operator==(const Stats&, const Stats&) = default;
};

}  // namespace Caramora
