// The manager's own watches: production over the export limit, an affordable next contract, an
// empty sugar storage and a lost connection.
#include "src/notifications/IngameNotificationManager.h"

namespace Caramora {

void IngameNotificationManager::CheckTransportLimitNotification() {
    const bool over = m_services.exportExcess && m_services.exportExcess() > 0;
    if (!over) {
        RemoveNotificationsOfTypeIfShowing(Type::eTransportLimitReached);
        return;
    }
    if (IsNotificationOfTypeShowing(Type::eTransportLimitReached)) return;
    ShowNotificationByType(Type::eTransportLimitReached, [this] {
        if (m_services.openUpgrades) m_services.openUpgrades(1);
    });
}

void IngameNotificationManager::CheckCanAffordContract() {
    // Once per contract: a notice taken away by opening the popup waits for the next contract.
    if (m_CanAffordNextContract || IsNotificationOfTypeShowing(Type::eContractAfford) ||
        !m_services.nextContractAffordable || !m_services.nextContractAffordable())
        return;
    if (m_services.playSound) m_services.playSound(SoundClips::UiContractReady);
    m_CanAffordNextContract = true;
    ShowNotificationByType(Type::eContractAfford, [this] {
        if (m_services.openContract) m_services.openContract();
    });
}

void IngameNotificationManager::CheckIfSugarReserveEmpty() {
    if (!m_services.sugarReserve) return;
    const SugarReserveState reserve = m_services.sugarReserve();
    if (reserve.empty && !reserve.recovering) {
        if (!IsNotificationOfTypeShowing(Type::eSugarOverdriveReached))
            ShowNotificationByType(Type::eSugarOverdriveReached, [this] { ShowSugarPopup(); });
        return;
    }
    if (reserve.fillRatio < kSugarNoticeKeepRatio)
        RemoveNotificationsOfTypeIfShowing(Type::eSugarOverdriveReached);
}

void IngameNotificationManager::ShowSugarPopup() const {
    if (!m_services.showPopup) return;
    NoticePopup popup{"POPUPS/DEPLETED_SUGUAR_STORAGE/TITLE",
                      "POPUPS/DEPLETED_SUGUAR_STORAGE/BODY",
                      "POPUPS/SHOW_ME",
                      "POPUPS/MAYBE_LATER",
                      nullptr,
                      nullptr,
                      false};
    popup.onConfirm = [this] {
        if (m_services.openUpgrades) m_services.openUpgrades(2);
    };
    popup.sugarStorageHint =
        m_services.contractLevel && m_services.contractLevel() <= kSugarHintMaxContractLevel;
    m_services.showPopup(std::move(popup));
}

void IngameNotificationManager::OnInternetConnectionUpdate(bool isConnected, bool) {
    // A returning connection leaves the notice for the player to dismiss.
    if (isConnected || IsNotificationOfTypeShowing(Type::eNoInternet)) return;
    ShowNotificationByType(Type::eNoInternet, [this] {
        if (m_services.showPopup)
            m_services.showPopup({"POPUPS/NO_CONNECTION/TITLE", "POPUPS/NO_CONNECTION/NOTIFICATION/BODY",
                                  "POPUPS/OK", "", nullptr, nullptr, false});
    });
}

}  // namespace Caramora
