#pragma once
// The saved forms of state that other subsystems keep in the profile: the jobs board, quest states,
// worker moods, golden-ram timers and the efficiency window. Their managers read and write these records; the
// profile only stores them.

#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"
#include "src/persistence/MiniQuestInstance.h"
#include "src/persistence/SaveCodec.h"

namespace Caramora {

// Saved as its number.
enum class QuestStatus : std::int32_t {
    Collected = 0,
    Achieved = 1,
    MetPreRequirements = 2,
    NotMetPreRequirements = 3
};

enum class Emotion : std::int32_t { Happy = 0, Angry = 1, ReadyToGo = 2, Cooldown = 3 };

// One worker's mood.
struct EmoteStatusContainer {
    Emotion m_emotion = Emotion::ReadyToGo;
    float m_effectTimer = 0;
    float m_boostCooldownTimer = 0;
    bool m_isBeingUsed = false;
    bool m_requiresVisualUpdate = true;
    float m_varianceMultiplier = 1;

    static constexpr const char* kSaveName = "EmoteStatusContainer";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("m_emotion", s.m_emotion);
        visit("m_effectTimer", s.m_effectTimer);
        visit("m_boostCooldownTimer", s.m_boostCooldownTimer);
        visit("m_isBeingUsed", s.m_isBeingUsed);
        visit("m_requiresVisualUpdate", s.m_requiresVisualUpdate);
        visit("m_varianceMultiplier", s.m_varianceMultiplier);
    }
    friend bool operator==(const EmoteStatusContainer&, const EmoteStatusContainer&) = default;
};

// A golden ram's schedule; a lifetime of -1 marks a free record.
struct RamData {
    eng::DateTime spawnTime;
    float m_maxLifeTime = -1;

    static constexpr const char* kSaveName = "RamData";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("spawnTime", s.spawnTime);
        visit("m_maxLifeTime", s.m_maxLifeTime);
    }
    friend bool operator==(const RamData&, const RamData&) = default;
};

// A run of the efficiency window's one-per-second samples that share a score: the first taken at
// DateTime (UTC), the next each Step seconds later (0 for the samples of a time away, all stamped
// alike). Runs keep a day of samples to a few records.
struct PastEarningScores {
    eng::DateTime DateTime;
    double EarningScore = 0;
    std::int32_t Count = 1;
    std::int32_t Step = 1;

    static constexpr const char* kSaveName = "PastEarningScores";
    template <class Self, class Visit>
    static void SaveFields(Self& s, Visit& visit) {
        visit("DateTime", s.DateTime);
        visit("EarningScore", s.EarningScore);
        visit("Count", s.Count);
        visit("Step", s.Step);
    }
    friend bool operator==(const PastEarningScores&, const PastEarningScores&) = default;
};

}  // namespace Caramora
