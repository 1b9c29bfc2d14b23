#pragma once
// Everything the money formulas read, gathered into one value: the factory's totals from the
// player's state, the base values and tax from the game variables, the staff modifiers, the
// workers' moods, the export capacity and the accident. The formulas (ProductionModel) are pure
// functions of it, so a reader can follow the money flow and a test needs no running game.

#include <vector>

namespace Caramora {

// One worker's mood as the production formula sees it.
struct EmoteRopEffect {
    enum class Emotion { Happy = 0, Angry = 1, ReadyToGo = 2, Cooldown = 3 };
    bool m_isBeingUsed = false;
    Emotion m_emotion = Emotion::ReadyToGo;
    float m_ropGainPercent = 0;
};

struct ProductionInputs {
    double contractRop = 0;
    double upgradeRop = 0;
    double baseRop = 0;
    double contractSv = 0;
    double upgradeSv = 0;
    double baseSv = 0;
    // The staff settings' modifiers (fractions).
    float staffRop = 0;
    float staffSv = 0;
    float staffTapBonusStrength = 0;
    float staffRecoveryCooldown = 0;
    // The workers' moods; empty while no one works.
    std::vector<EmoteRopEffect> emotes;
    // Without a profile nothing is exported and nothing taxed.
    bool hasExportLimit = false;
    double exportLimit = 0;
    float exportTax = 0;
    bool accidentActive = false;
    double accidentModifierPercent = 0;
    // The share of production that runs while the game is closed.
    float awayRopRatio = 0;

    // Reads today's values from the running game (absent managers read as zero).
    static ProductionInputs Gather();
    // The workers' moods, kept class-wide by the emote manager.
    static std::vector<EmoteRopEffect>& Emotes();
};

}  // namespace Caramora
