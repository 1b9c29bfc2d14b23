#pragma once
// One job on the board, saved whole with the template it was drawn from: its drawn running time and
// rewards, its state, and the local time it was started. Running jobs use the device clock, so they
// go on while the game is closed.

#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"
#include "src/data/MiniQuest.h"
#include "src/persistence/SaveCodec.h"

// The job template lives with the tables; its saved form is described here.
template <>
struct Orlu::SaveRecord<Caramora::MiniQuest> {
    static constexpr std::string_view kName = "MiniQuest";
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& visit) {
        visit("m_uid", s.m_uid);
        visit("m_rareness", s.m_rareness);
        visit("m_locTitleId", s.m_locTitleId);
        visit("m_iconPath", s.m_iconPath);
    }
};

namespace Caramora {

class MiniQuestInstance {
public:
    enum class Status : std::int32_t { eActive = 0, eCollectReady = 1, eAvailable = 2, eLocked = 3 };
    static constexpr const char* kRemovedIcon = "REMOVE";

    MiniQuestInstance() = default;
    // Draws, in this order, the premium amount, the money multiplier and the running time from the
    // template's rarity balance; `baseMoneyPerSecond` is one second of the factory's earnings.
    MiniQuestInstance(const MiniQuest& base, double baseMoneyPerSecond);

    // The money reward: one second of earnings times a multiplier drawn from a generator seeded
    // with the job's uid, so a uid always gets the same multiplier; other draws are not disturbed.
    void CalculateSoftCurrencyReward(double baseMoneyPerSecond);
    // Starting a job stamps the local time.
    void SetStatus(Status status);
    // Seconds left of an active job (negative once overdue); the whole running time otherwise.
    double GetTimeRemaining() const;
    // The elapsed fraction of the running time.
    double GetTimeRemainPercentage() const;
    bool IsComplete() const;

    Status GetStatus() const { return m_status; }
    double GetSoftCurrencyReward() const { return m_scReward; }
    int GetHardCurrencyReward() const { return m_hcReward; }
    const std::string& GetLocTitleId() const { return m_baseQuest.m_locTitleId; }
    const std::string& GetIconPath() const { return m_icon; }
    Rarity GetRarity() const { return m_baseQuest.m_rareness; }
    const MiniQuest& GetBaseQuest() const { return m_baseQuest; }
    double GetCompleteTime() const { return m_completeTime; }
    const eng::DateTime& GetStartTimeStamp() const { return m_startTimeStamp; }

    static constexpr const char* kSaveName = "MiniQuestInstance";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("m_baseQuest", s.m_baseQuest);
        visit("m_completeTime", s.m_completeTime);
        visit("m_scReward", s.m_scReward);
        visit("m_hcReward", s.m_hcReward);
        visit("m_status", s.m_status);
        visit("m_icon", s.m_icon);
        visit("m_startTimeStamp", s.m_startTimeStamp);
    }

    MiniQuest m_baseQuest;
    double m_completeTime = 0;
    double m_scReward = 0;
    int m_hcReward = 0;
    Status m_status = Status::eAvailable;
    std::string m_icon;
    eng::DateTime m_startTimeStamp;

private:
    double SecondsSinceStart() const;
};

}  // namespace Caramora
