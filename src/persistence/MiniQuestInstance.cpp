/*
 * Draws a job's rewards and running time from its rarity's balance and then measures its progress
 * against the device clock. No countdown is stored: SetStatus stamps the start, and the time left
 * is worked out from that stamp at each call.
 */
#include "src/persistence/MiniQuestInstance.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/Utils.h"

namespace Caramora {
namespace {

// A rarity without a balance is logged and gets the default entry, which is static so that the
// returned reference outlives the call.
const MiniQuest::BalanceData& BalanceOf(const MiniQuest& base) {
    static const MiniQuest::BalanceData kNone;
    if (const MiniQuest::BalanceData* entry = MiniQuest::GetBalanceEntry(base.m_rareness)) return *entry;
    eng::Log::Error("Job " + base.m_uid + " has no balance for its rarity " +
                    Orlu::EnumName(base.m_rareness));
    return kNone;
}

}  // namespace

MiniQuestInstance::MiniQuestInstance(const MiniQuest& base, double baseMoneyPerSecond) : m_baseQuest(base) {
    const MiniQuest::BalanceData& balance = BalanceOf(base);
    m_hcReward = eng::Random::Range(balance.m_rewardHcMin, balance.m_rewardHcMax);
    CalculateSoftCurrencyReward(baseMoneyPerSecond);
    m_completeTime = eng::Random::Range(balance.m_completeTimeMin, balance.m_completeTimeMax);
    m_status = Status::eAvailable;
    m_icon = base.m_iconPath;
}

void MiniQuestInstance::CalculateSoftCurrencyReward(double baseMoneyPerSecond) {
    const MiniQuest::BalanceData& balance = BalanceOf(m_baseQuest);
    // The shared generator is put back after the seeded draw. Otherwise the running time, drawn
    // next in the constructor, would also be fixed by the uid.
    const eng::Random::State saved = eng::Random::GetState();
    eng::Random::InitState(static_cast<std::int32_t>(Orlu::Utils::TextHash(m_baseQuest.m_uid)));
    const float multiplier = eng::Random::Range(balance.m_rewardScMinMul, balance.m_rewardScMaxMul);
    eng::Random::SetState(saved);
    m_scReward = baseMoneyPerSecond * static_cast<double>(multiplier);
}

void MiniQuestInstance::SetStatus(Status status) {
    if (status == Status::eActive) m_startTimeStamp = eng::Runtime::Get().GetClock().LocalNow();
    m_status = status;
}

double MiniQuestInstance::SecondsSinceStart() const {
    return eng::Runtime::Get().GetClock().LocalNow().SecondsSince(m_startTimeStamp);
}

double MiniQuestInstance::GetTimeRemaining() const {
    if (m_status != Status::eActive) return m_completeTime;
    return m_completeTime - SecondsSinceStart();
}

// An active 100-second job started 30 seconds ago gives 0.3, an overdue one more than 1, and one
// not active 0. A job without a running time counts as fully elapsed, which also avoids dividing
// by zero.
double MiniQuestInstance::GetTimeRemainPercentage() const {
    if (m_completeTime <= 0) return 1.0;
    return (m_completeTime - GetTimeRemaining()) / m_completeTime;
}

// Goes by the start stamp alone and does not look at the status.
bool MiniQuestInstance::IsComplete() const {
    return SecondsSinceStart() > m_completeTime;
}

}  // namespace Caramora
