#include "src/persistence/ProfileManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/SessionValue.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/core/TimeUtils.h"
#include "src/data/DataManager.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/PreferencesManager.h"

namespace Caramora {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

namespace {
// Shared by registration and removal, which must use the same name.
constexpr const char* kStateReportName = "profile";
}

ProfileManager::ProfileManager() = default;

namespace {
using Hooks =
    std::array<ProfileManager::ListenerHooks, static_cast<std::size_t>(ProfileManager::Listener::Count)>;
Hooks& ListenerTable() {
    static eng::SessionValue<Hooks> table;
    return table.Get();
}
}  // namespace

// Each slot holds one set of hooks, so listening again replaces the earlier set. The table is
// class-wide, so a manager can hand itself in whether or not a profile exists yet.
void ProfileManager::Listen(Listener slot, ListenerHooks hooks) {
    ListenerTable()[static_cast<std::size_t>(slot)] = std::move(hooks);
}

// Takes a pointer to the hook member, so one loop serves both boot and resume. Table order is the
// order of the Listener enum, so reordering the enum changes the call order. Slots without a live
// owner or without this hook are passed over.
void ProfileManager::CallListeners(std::function<void()> ListenerHooks::*hook) {
    for (const ListenerHooks& hooks : ListenerTable())
        if (hooks.owner && hooks.*hook) (hooks.*hook)();
}

// Goes through int, so the countdown starts from a whole number of seconds.
float ProfileManager::QuoteRefreshTime() const {
    return static_cast<float>(
        static_cast<int>(GlobalController::DataManager()->GetGameVar("UID_QUOTE_REFRESH_TIME")));
}

void ProfileManager::Awake() {
    GlobalController::Register(*this);
    LoadLocalProfileData();
    ReCalculateContractROPandSV();
    m_startCalled = true;
    // While saves fail, the retry (every kSaveRetrySeconds) takes over from the timed save.
    InvokeRepeating(
        "SaveLocalProfileData",
        [this] {
            if (!m_savesFailing) SaveLocalProfileData();
        },
        kProfileSaveTimer, kProfileSaveTimer);
    if (BaaSManager* backend = GlobalController::BaaSManager()) {
        backend->m_OnPlayFabServerTimeReturned.Add({this, &ProfileManager::PlayfabServerTimeReturned});
        backend->m_OnPlayFabLoginFailed.Add({this, &ProfileManager::PlayfabLoginFailed});
        backend->m_OnDisplayNameChanged.Add({this, &ProfileManager::DisplayNameChanged});
    }
    EventManager::Instance().RegisterListener(EventNames::m_PreloaderFinished,
                                              EventCallback(this, &ProfileManager::PreloaderFinished));
    RegisterStateReport();
}

// Each removal names the same object and method pair that Awake added. The state report goes too,
// because its callback captures this object.
void ProfileManager::OnDestroy() {
    if (BaaSManager* backend = GlobalController::BaaSManager()) {
        backend->m_OnPlayFabServerTimeReturned.Remove({this, &ProfileManager::PlayfabServerTimeReturned});
        backend->m_OnPlayFabLoginFailed.Remove({this, &ProfileManager::PlayfabLoginFailed});
        backend->m_OnDisplayNameChanged.Remove({this, &ProfileManager::DisplayNameChanged});
    }
    EventManager::Instance().UnregisterListener(EventNames::m_PreloaderFinished,
                                                EventCallback(this, &ProfileManager::PreloaderFinished));
    StateReport::RemoveProvider(kStateReportName);
}

void ProfileManager::DisplayNameChanged() {
    m_state.changedName = true;
}

void ProfileManager::SetNotificationAnswer(bool allowed) {
    m_state.notificationUserResponded = true;
    m_state.notificationAllowed = allowed;
}

// The quote timer is not stopped at zero here; it runs on below it until RestartQuoteRefreshTimer
// sets it again.
void ProfileManager::Update() {
    const double dt = eng::Runtime::Get().DeltaTime();
    m_state.inAppPlayTime += dt;
    m_state.quoteRefreshTimer -= static_cast<float>(dt);
    UpdateTransportExpiryTimers();
}

// Removes at most one expired hire per call, so several that run out together leave on successive
// frames, each with its own event.
void ProfileManager::UpdateTransportExpiryTimers() {
    const std::int64_t now = Orlu::TimeUtils::CurrentTimeInSeconds();
    auto& hires = m_state.transportHires;
    const auto expired = std::find_if(hires.begin(), hires.end(), [&](const SerializedTransportData& t) {
        // A hire ends in the very second of its expiry: one expiring at 100 is gone when the clock
        // reads 100.
        return static_cast<std::int64_t>(t.expiryTime.ToUnixSeconds()) <= now;
    });
    if (expired == hires.end()) return;
    // Erased before the event is sent, so listeners that read the hires or the export limit no
    // longer find it.
    hires.erase(expired);
    EventManager::Instance().SendEvent(EventNames::m_TransportUpgradeStatusChanged);
}

bool ProfileManager::IsPlayerFirstRun() const {
    return !Orlu::PlayerStorage::HasKey(k_FirstRunKey);
}

void ProfileManager::PreloaderFinished(const Orlu::Events::EventArg&) {
    m_preloaderFinished = true;
    // The worker moods start here too, before the staff, once they exist.
    CallListeners(&ListenerHooks::bootFinished);
    CheckCurrencyEarnedOffline();
    if (PreferencesManager* preferences = PreferencesManager::Current()) preferences->ApplyGraphicsSettings();
    // Saved once as play begins, so that a folder that cannot be written is told now, not at the first
    // timed save a minute in.
    SaveLocalProfileData();
}

void ProfileManager::PauseFlow(bool pauseStatus) {
    if (!m_preloaderFinished) return;
    m_pauseCalled = false;
    if (!m_startCalled) return;
    if (!pauseStatus) {
        // The live state stands (it is what the pause saved, and reading the file back could roll
        // progress back when that save failed); only the time away is measured afresh.
        eng::Log::Info("RESUME called, LOAD PROFILE");
        MeasureTimeAway();
        ++m_loadCount;
        EventManager::Instance().SendEvent(EventNames::m_LoadingProfileData);
        CallListeners(&ListenerHooks::resumed);
        CheckCurrencyEarnedOffline();
        return;
    }
    eng::Log::Info("PAUSE called, SAVE PROFILE");
    EventManager::Instance().SendEvent(EventNames::m_GamePaused);
    SaveLocalProfileData();
    m_HasShownOfflineEarningsPopup = false;
    m_pauseCalled = true;
    if (!m_ApplicationQuitting && m_leaving) m_leaving();
}

void ProfileManager::OnApplicationQuit() {
    m_ApplicationQuitting = true;
    if (m_pauseCalled) return;
    eng::Log::Info("QUIT called, SAVE PROFILE");
    SaveLocalProfileData();
    if (m_leaving) m_leaving();
}

// An absence of exactly 60 seconds shows nothing; 61 can. When the backend has neither logged in
// and returned its time nor failed, nothing is shown yet and the next backend callback tries
// again.
void ProfileManager::CheckCurrencyEarnedOffline() {
    if (m_timeElapsedFromLastSave <= kTimeInSecondsToDelayMoneyEarnedPopup || IsPlayerFirstRun() ||
        m_HasShownOfflineEarningsPopup || !m_preloaderFinished)
        return;
    const BaaSManager* backend = GlobalController::BaaSManager();
    if (backend && backend->IsClientLoggedIn() && m_PlayfabTitleReturned)
        ShowOfflineEarningsPopup(OfflineEarningsPopup::Online);
    else if (m_PlayfabLoginFailure)
        ShowOfflineEarningsPopup(OfflineEarningsPopup::Offline);
}

void ProfileManager::ShowOfflineEarningsPopup(OfflineEarningsPopup popup) {
    m_lastOfflineEarningsPopup = popup;
    // Set before the handler runs, so a check made from inside it cannot open the popup twice. The
    // popup counts as shown even with no handler installed.
    m_HasShownOfflineEarningsPopup = true;
    if (m_showOfflineEarningsPopup) m_showOfflineEarningsPopup(popup);
}

void ProfileManager::PlayfabServerTimeReturned() {
    m_PlayfabTitleReturned = true;
    CheckCurrencyEarnedOffline();
}

void ProfileManager::PlayfabLoginFailed() {
    m_PlayfabLoginFailure = true;
    CheckCurrencyEarnedOffline();
}

bool ProfileManager::HasShownFirstTimePopup(const std::string& uid) const {
    return std::find(m_state.firstTimePopupsShown.begin(), m_state.firstTimePopupsShown.end(), uid) !=
           m_state.firstTimePopupsShown.end();
}

void ProfileManager::SetShownFirstTimePopup(const std::string& uid) {
    // Keeps each uid in the list once, however often its popup is reported.
    if (!HasShownFirstTimePopup(uid)) m_state.firstTimePopupsShown.push_back(uid);
}

void ProfileManager::RegisterStateReport() {
    // The values are read when a report is asked for, not at registration, so the report follows
    // the live state.
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        state["firstRun"] = m_startedAsFirstRun;
        state["contractIndex"] = m_state.contractIndex;
        state["currentSweet"] = m_state.currentSweetUid;
        state["netWorth"] = m_FactoryNetworth;
        state["upgradeROP"] = m_UpgradeROP;
        state["upgradeSV"] = m_UpgradeSV;
        state["contractROP"] = m_ContractROP;
        state["contractSV"] = m_ContractSV;
        state["exportLimit"] = GetTransportExportLimit();
        state["playTime"] = m_state.inAppPlayTime;
        state["timeAway"] = m_timeElapsedFromLastSave;
        state["saveFile"] = Orlu::PlayerStorage::GetSaveFilePath();
    });
}

}  // namespace Caramora
