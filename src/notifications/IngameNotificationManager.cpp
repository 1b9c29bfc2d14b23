#include "src/notifications/IngameNotificationManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "src/core/ConnectionManager.h"
#include "src/core/EventNames.h"
#include "src/core/StateReport.h"
#include "src/notifications/IngameNotificationPool.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
constexpr const char* kStateReportName = "IngameNotificationManager";

}  // namespace

IngameNotificationManager::IngameNotificationManager(IngameNotificationServices services)
    : m_services(std::move(services)) {}

IngameNotificationManager* IngameNotificationManager::Instance() {
    return s_instance.Get().Get();
}

void IngameNotificationManager::Awake() {
    s_instance = eng::Handle<IngameNotificationManager>(this);
    if (auto* events = m_services.events) {
        events->RegisterListener(EventNames::m_PreloaderFinished,
                                 EventCallback(this, &IngameNotificationManager::PreloaderFinished));
        events->RegisterListener(EventNames::m_ContractUpgraded,
                                 EventCallback(this, &IngameNotificationManager::ContractPurchased));
        events->RegisterListener(EventNames::m_UpdateInGameNotifications,
                                 EventCallback(this, &IngameNotificationManager::UIScreenOpened));
    }
    Orlu::ConnectionManager::OnConnectionUpdate().Add(
        {this, &IngameNotificationManager::OnInternetConnectionUpdate});
    RegisterStateReport();
}

void IngameNotificationManager::OnDestroy() {
    if (auto* events = m_services.events) {
        events->UnregisterListener(EventNames::m_PreloaderFinished,
                                   EventCallback(this, &IngameNotificationManager::PreloaderFinished));
        events->UnregisterListener(EventNames::m_ContractUpgraded,
                                   EventCallback(this, &IngameNotificationManager::ContractPurchased));
        events->UnregisterListener(EventNames::m_UpdateInGameNotifications,
                                   EventCallback(this, &IngameNotificationManager::UIScreenOpened));
    }
    Orlu::ConnectionManager::OnConnectionUpdate().Remove(
        {this, &IngameNotificationManager::OnInternetConnectionUpdate});
    StateReport::RemoveProvider(kStateReportName);
    if (s_instance.Get().Get() == this) s_instance = eng::Handle<IngameNotificationManager>();
}

void IngameNotificationManager::RegisterStateReport() {
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        nlohmann::json shown = nlohmann::json::array();
        for (const IngameNotificationEntry* entry : Shown())
            shown.push_back(
                {{"type", Orlu::EnumName(entry->GetEntryNotificationType())}, {"count", entry->Counter()}});
        state["notifications"] = shown;
    });
}

void IngameNotificationManager::PreloaderFinished(const Orlu::Events::EventArg&) {
    InvokeRepeating(
        "CheckTransportLimitNotification", [this] { CheckTransportLimitNotification(); }, 0,
        kTransportWatchSeconds);
    InvokeRepeating(
        "CheckCanAffordContract", [this] { CheckCanAffordContract(); }, 0, kContractWatchSeconds);
    InvokeRepeating(
        "CheckIfSugarReserveEmpty", [this] { CheckIfSugarReserveEmpty(); }, 0, kSugarWatchSeconds);
    // Before the first check has answered, "not connected" only means "not known yet".
    if (Orlu::ConnectionManager::HasChecked())
        OnInternetConnectionUpdate(Orlu::ConnectionManager::IsConnected(),
                                   Orlu::ConnectionManager::PreviouslyConnected());
}

void IngameNotificationManager::ContractPurchased(const Orlu::Events::EventArg&) {
    m_CanAffordNextContract = false;
    RemoveNotificationsOfTypeIfShowing(Type::eSugarOverdriveReached);
}

void IngameNotificationManager::UIScreenOpened(const Orlu::Events::EventArg& evt) {
    if (const auto* type = std::any_cast<Type>(&evt)) RemoveNotificationsOfTypeIfShowing(*type);
}

void IngameNotificationManager::PlayRaiseSound(Type type) const {
    if (!m_services.playSound || (m_services.fullScreenMenuOpen && m_services.fullScreenMenuOpen())) return;
    switch (type) {
        case Type::eSugarOverdriveReached:
            return m_services.playSound(SoundClips::EventsSugarEmpty);
        case Type::eSoftCurrencyEarnedPopup:
            return m_services.playSound(SoundClips::EventsSugarReady);
        case Type::eQuestComplete:
            return m_services.playSound(SoundClips::EventsQuestComplete);
        case Type::eCheckinComplete:
            return m_services.playSound(SoundClips::EventsJobComplete);
        case Type::eCheckinTimerReset:
            return m_services.playSound(SoundClips::EventsJobRefreshed);
        case Type::eContractAfford:
            return;
        default:
            return m_services.playSound(SoundClips::EventsAlertNotificaton);
    }
}

void IngameNotificationManager::ShowNotificationByType(Type type, std::function<void()> pressed) {
    IngameNotificationPool* pool = m_services.pool;
    if (!pool) return;
    PlayRaiseSound(type);
    if (IsNotificationOfTypeShowing(type)) {
        // The button keeps the action of its first raising.
        if (IngameNotificationEntry* shown = GetFirstEntryOfType(type))
            shown->IncrementCount();
        else
            eng::Log::Error("There is a notification, but didn't managed to recover it");
        return;
    }
    IngameNotificationEntry* entry = pool->Get();
    if (!entry) {
        eng::Log::Info("IngameNotificationManager Couldn't get a free notification");
        return;
    }
    eng::Object& button = entry->gameObject();
    if (m_services.column) button.SetParent(m_services.column, false);
    button.SetActive(true);
    entry->SetType(type);
    if (type == Type::eDefault) {
        eng::Log::Error("Notification Type Not Implemented");
        return;
    }
    // The transport notice stays through presses: it goes when production is back within the limit.
    if (type == Type::eTransportLimitReached)
        entry->SetCallback(std::move(pressed), {});
    else
        entry->SetCallback(std::move(pressed),
                           [this](IngameNotificationEntry& self) { RemoveNotificationFromPool(&self); });
}

std::vector<IngameNotificationEntry*> IngameNotificationManager::Shown() const {
    return m_services.pool ? m_services.pool->GetUsedList() : std::vector<IngameNotificationEntry*>{};
}

bool IngameNotificationManager::IsNotificationOfTypeShowing(Type type) const {
    return GetFirstEntryOfType(type) != nullptr;
}

IngameNotificationEntry* IngameNotificationManager::GetFirstEntryOfType(Type type) const {
    for (IngameNotificationEntry* entry : Shown())
        if (entry->GetEntryNotificationType() == type) return entry;
    return nullptr;
}

void IngameNotificationManager::RemoveNotificationsOfTypeIfShowing(Type type) {
    // A copy of the list: each return shrinks the pool's own.
    for (IngameNotificationEntry* entry : Shown())
        if (entry->GetEntryNotificationType() == type) RemoveNotificationFromPool(entry);
}

void IngameNotificationManager::RemoveNotificationFromPool(IngameNotificationEntry* button) {
    if (m_services.pool) m_services.pool->ReturnObject(button);
}

}  // namespace Caramora
