#pragma once
// The factory's money formulas: rate of production (ROP), sweet value (SV) and what they earn. No
// state of its own: every call reads the game variables, the profile's cached totals, the staff
// modifiers, the workers' moods and the accident afresh, so a change counts in the next call.

#include <vector>

namespace Caramora {

// One worker's mood as the production formula sees it.
struct EmoteRopEffect {
    enum class Emotion { Happy = 0, Angry = 1, ReadyToGo = 2, Cooldown = 3 };
    bool m_isBeingUsed = false;
    Emotion m_emotion = Emotion::ReadyToGo;
    float m_ropGainPercent = 0;
};

class GameCalculations {
public:
    // Staff and emotes together never cut production by more than this.
    static constexpr float kMinRopModifier = -0.99f;
    static constexpr float kMinTapRecoveryPerSecond = 0.01f;

    static float CalculateTapRecoveryPerSecond(float base_tap_recover_per_second);
    static double CalculateFactoryROP(float factory_power_ratio);
    static double CalculateCombinedSweetValue();
    static double CalculateAbsoluteBaseMoney(float seconds);
    static double CalculateFinalSweetValue();
    static double CalculateFinalRateOfProduction(float factory_power_ratio, bool skip_staff);
    static double CalculateMoneyEarnedWithTime(float seconds, float factory_power_ratio, bool skip_staff);
    static double CalculateMoneyEarnedWhileAway(int time_elapsed_secs);
    // Production against what transport carries away: above zero the excess the export tax falls
    // on, below zero the room left. Every screen that shows the excess reads it here.
    static double CalculateExportExcess();

    // The staff ROP modifier folded with the workers' moods, in list order, held at -0.99.
    static float CombineRopModifier(float staffRop, float tapBonusStrength,
                                    const std::vector<EmoteRopEffect>& emotes);
    // The workers' moods, kept class-wide by the emote manager; empty while it is absent.
    static std::vector<EmoteRopEffect>& EmoteEffects();

private:
    static float StaffModifier(int type);
    static float GameVar(const char* uid);
};

}  // namespace Caramora
