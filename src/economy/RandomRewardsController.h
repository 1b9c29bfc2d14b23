#pragma once
// Pays the money earned while the game was closed through a popup on return, and every few minutes
// of play raises a money reward as an in-game notification whose popup pays a multiple of the bare
// factory's income per second.

#include "engine/core/Component.h"
#include "src/core/IEventManager.h"
#include "src/data/CaramoraRewardCurrency.h"

namespace Caramora {

class IInGameNotifier;

class RandomRewardsController : public eng::Component {
public:
    // Spelled so in every save.
    static constexpr const char* kNextRewardTimerKey = "NEXT_REWARED_SOFT_CURRENCY_TIMER";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ShowOnlineEarningPopup();
    static void ShowOfflineEarningPopup();
    void ShowRewardSoftCurrencyNotification();
    int GenerateNewSoftCurrencyTimer() const;
    void ReloadTimerAndInvokeNotification();
    void SaveData(const Orlu::Events::EventArg& evt);
    void DebugSetSoftCurrencyTimerToZero();

    // Where the money reward is raised; without one it waits unseen.
    void SetNotifier(IInGameNotifier* notifier) { m_notifier = notifier; }
    int GetNextRewardDelay() const { return m_NextRewardSoftCurrencyTime; }
    // The reward of the last notification raised (0 before any).
    double GetPendingReward() const { return m_pendingReward; }
    // The popup of the money reward, as pressing its notification opens it.
    void OpenRewardPopup();

private:
    void ScheduleNotification();

    CaramoraRewardCurrency m_RewardCurrencyData;
    int m_NextRewardSoftCurrencyTime = 0;
    double m_pendingReward = 0;
    IInGameNotifier* m_notifier = nullptr;
};

}  // namespace Caramora
