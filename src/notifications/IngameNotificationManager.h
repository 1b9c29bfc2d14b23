#pragma once
// The column of in-game notices on the heads-up display. Other systems raise a notice of a kind
// with the action its press runs; a kind already shown counts up on its button instead (the first
// raiser's action stays). The manager also watches, on timers, whether production runs above the
// export limit, whether the next contract has become affordable and whether the sugar storage ran
// dry, and raises a notice when the connection is lost. Screens that show what a notice points at
// take it away ("UpdateInGameNotifications").

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/platform/SessionValue.h"
#include "src/economy/IInGameNotifier.h"
#include "src/notifications/IngameNotificationEntry.h"
#include "src/notifications/IngameNotificationServices.h"

namespace Caramora {

class IngameNotificationManager : public eng::Component, public IInGameNotifier {
public:
    using Type = CRDataTypes::eIngameNotificationTypes;
    // The watches' periods: the export limit and the contract change with purchases, which come
    // seconds apart; the storage drains by the tap, so it is looked at every second.
    static constexpr const char* kPoolObjectName = "IngameNotificationPoolContent";
    static constexpr double kTransportWatchSeconds = 2;
    static constexpr double kContractWatchSeconds = 2;
    static constexpr double kSugarWatchSeconds = 1;
    // Between this used share and full, a shown sugar notice stays.
    static constexpr float kSugarNoticeKeepRatio = 0.95f;
    // Up to this contract level the sugar popup points at the storage.
    static constexpr int kSugarHintMaxContractLevel = 8;

    explicit IngameNotificationManager(IngameNotificationServices services);

    // The one in play (registry view); null before the global scene is built.
    static IngameNotificationManager* Instance();

    void ShowNotification(Type type, std::function<void()> onPressed) override {
        ShowNotificationByType(type, std::move(onPressed));
    }
    void ShowNotificationByType(Type type, std::function<void()> notificationPressedCallback);
    bool IsNotificationOfTypeShowing(Type type) const;
    IngameNotificationEntry* GetFirstEntryOfType(Type type) const;
    void RemoveNotificationsOfTypeIfShowing(Type type);
    void RemoveNotificationFromPool(IngameNotificationEntry* button);
    // The shown buttons, oldest first.
    std::vector<IngameNotificationEntry*> Shown() const;

    void CheckTransportLimitNotification();
    void CheckCanAffordContract();
    void CheckIfSugarReserveEmpty();
    void OnInternetConnectionUpdate(bool isConnected, bool wasConnected);

    // Starts the watches; run when the boot has finished.
    void PreloaderFinished(const Orlu::Events::EventArg& evt);
    void ContractPurchased(const Orlu::Events::EventArg& evt);
    void UIScreenOpened(const Orlu::Events::EventArg& evt);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayRaiseSound(Type type) const;
    void RegisterStateReport();
    void ShowSugarPopup() const;

    IngameNotificationServices m_services;
    bool m_CanAffordNextContract = false;
    static inline eng::SessionValue<eng::Handle<IngameNotificationManager>> s_instance;
};

}  // namespace Caramora
