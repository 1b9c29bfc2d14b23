#pragma once
// The simulated player: it acts only through the player's actions (buying quotes, hiring transport,
// taking contracts, collecting quests and jobs) and chooses by the production model: of everything
// on offer it wants what pays itself back soonest, and the next contract before anything else once
// the factory is worth it.

#include <functional>
#include <string>

#include "apps/caramora-sim/SimProfile.h"
#include "apps/caramora-sim/SimRecord.h"

namespace Caramora::Sim {

class SimBot {
public:
    using Report = std::function<void(SimMilestone::Kind kind, const std::string& what, double price)>;

    SimBot(const SimProfile& profile, Report report) : m_profile(profile), m_report(std::move(report)) {}

    // Takes every action the profile takes that the wallet allows now.
    void Act();
    // The money the next wanted action still lacks; 0 when nothing is wanted.
    double MoneyWanted() const { return m_wanted; }
    // Whether the run has reached the contract the profile stops at.
    bool Done() const;

private:
    struct Want {
        enum class Kind { None, Quote, Hire, Contract } kind = Kind::None;
        std::string uid;
        int quote = 0;
        double price = 0;
        double payback = 0;
    };

    bool TakeContract(Want& saving);
    Want BestQuote() const;
    Want BestHire() const;
    void CollectQuestsAndJobs() const;
    bool Buy(const Want& want);

    const SimProfile& m_profile;
    Report m_report;
    double m_wanted = 0;
};

}  // namespace Caramora::Sim
