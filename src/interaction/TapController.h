#pragma once
// Turns the player's taps on the production control into extra factory power, drains and refills
// the sugar storage, and pays the factory's earnings into the wallet every frame. The storage and the
// earning rate are class-wide so any system can read them without holding the instance.

#include <limits>
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"

namespace eng {
class Material;
}

namespace Caramora {

class BoostsManager;
class CurrencyManager;
class ISweetSpawner;
struct ProductionInputs;
class StatsManager;

class TapController : public eng::Component {
public:
    static constexpr const char* kObjectName = "TapController";
    static constexpr const char* kSweetSpawnerName = "SpawnSweetManager";
    // One storage unit per tap at this frame rate.
    static constexpr float kTapDrainFrameRate = 60.0f;
    // Below this a frame's taps count as none.
    static constexpr float kIdleTapThreshold = 0.001f;
    // The decay's tail below the smallest normal float: denormals, which nothing shows or uses.
    static constexpr float kPowerSnap = std::numeric_limits<float>::min();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The production control's press handler: one tap.
    void ProductionButtonClicked();
    void AutoTapSpawnSweet();
    float GetFillRatio() const { return GetTapRatio(); }
    bool IsReserveEmpty() const { return Used() >= s_maxTapsContainer; }
    bool IsSugarStorageRecovering() const { return m_isRecovering; }
    float GetAdditionalPowerRatio() const { return m_additionalPowerRatio; }

    // Presses the production control `count` times, `perSecond` presses a second from the next
    // frame on (all in the next frame when `perSecond` is not positive). False without a controller.
    static bool ScriptTapProduction(int count, double perSecond);

    static float GetTapRatio();
    static float GetTapTotalAmount() { return Used(); }
    static float GetTapsRemaining() { return s_maxTapsContainer - Used(); }
    static float GetTimeUntilFull() { return s_estimateTimeUntilFull; }
    static double GetCurrentCashRatePerSecond() { return s_currentCashRatePerSecond; }
    static double GetHighestCurrentCashRatePerSecond() { return s_highestCurrentCashRatePerSecond; }
    static float GetFactoryVisualPowerRatio() { return s_factoryVisualPowerRatio; }
    static double GetBonus();
    // The money the tap power has added since the last call (what the taps earned over the bare
    // rate), and starts counting afresh.
    static double TakeTapEarnings();
    static void FTUERefillTaps() { Used() = 0; }
    static void FTUEUnlimitedTapsFlag(bool flag) { s_ftueUnlimitedTapsFlag = flag; }

    static inline double s_cashRateAbsoluteBase = 0;
    static inline double s_currentCashRatePerSecond = 0;
    static inline double s_highestCurrentCashRatePerSecond = 0;
    static inline float s_factoryVisualPowerRatio = 0;
    static inline float s_maxTapsContainer = 0;
    static inline float s_estimateTimeUntilFull = 0;
    static inline bool s_ftueUnlimitedTapsFlag = false;
    static inline bool s_tapsAllowed = true;
    static inline double s_tapEarnings = 0;

    // Set up in the scene: the production control's mask.
    eng::Material* m_maskMaterial = nullptr;

private:
    // The used part of the sugar storage: the player's state holds it.
    static float& Used();
    void TakeManagers();
    void UpdateTimers(const Orlu::Events::EventArg& evt);
    void AfterPreloaderFinished(const Orlu::Events::EventArg& evt);
    void FactoryLoaded(const Orlu::Events::EventArg& evt);
    void LoadSweetSpawnerGO();
    void RefreshCapacity();
    float RecoveryRate(const ProductionInputs& in) const;
    void PressScriptedTaps(double dt);
    void UpdateStorage(const ProductionInputs& in, double dt, float taps, bool& tapping, bool& empty);
    void UpdateEarnings(const ProductionInputs& in, double dt);
    void CountSweetTap();
    void RegisterStateReport();

    eng::Handle<CurrencyManager> m_currencyManager;
    eng::Handle<StatsManager> m_statsManager;
    eng::Handle<BoostsManager> m_boostsManager;
    ISweetSpawner* m_sweetSpawnerController = nullptr;
    eng::Handle<eng::Component> m_sweetSpawnerComponent;
    int m_tapsToTriggerSweetSpawnCounter = 0;
    float m_maxTapRopMultiplier = 1;
    float m_tapRecoveryPerSecond = 0;
    float m_tapRecoveryWaitTime = 0;
    float m_visualPowerModifier = 1;
    float m_additionalPowerRatio = 0;
    int m_tapsCount = 0;
    float m_currentWaitTime = 0;
    bool m_isRecovering = false;
    bool m_ready = false;
    // The profile load whose time away the storage has already recovered for.
    int m_recoveredForLoad = -1;
    int m_scriptedTapsLeft = 0;
    double m_scriptedTapsPerSecond = 0;
    double m_scriptedTapCredit = 0;
};

}  // namespace Caramora
