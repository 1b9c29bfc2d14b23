#include "src/online/BaaSManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/core/Utils.h"
#include "src/online/DeviceIdService.h"
#include "src/online/DeviceInfo.h"
#include "src/online/IsoTime.h"
#include "src/online/NameGenerator.h"
#include "src/online/RecoveryCode.h"

namespace Caramora {
namespace {

// Absent and null members both give an empty text; other non-string values come back as JSON text,
// so the number 5 reads as "5".
std::string Text(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto value = object.find(key);
    if (value == object.end() || value->is_null()) return "";
    return value->is_string() ? value->get<std::string>() : value->dump();
}

// Returns a shared null for anything absent, which lets lookups be nested without checks between
// the levels. A found member is a reference into the object passed in and lives no longer than
// that object.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json kAbsent;
    if (!object.is_object()) return kAbsent;
    const auto value = object.find(key);
    return value == object.end() ? kAbsent : *value;
}

// The seed of a device's display name, so a device always gets the same name.
std::int32_t DeviceSeed(const std::string& deviceId) {
    return static_cast<std::int32_t>(Orlu::Utils::TextHash(deviceId));
}

// The identifier is all a login needs, so the log only shows enough of it to tell devices apart.
std::string Masked(const std::string& identifier) {
    return identifier.substr(0, 4) + "...";
}

// A failed conversion leaves the 0 in place, so an empty text counts as 0. Characters after the
// digits are ignored.
long long WholeNumber(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

const char* BaaSManager::StateName(STATE state) {
    switch (state) {
        case eNotInitialised:
            return "eNotInitialised";
        case eInitialise:
            return "eInitialise";
        case eAuthenticating:
            return "eAuthenticating";
        case eAuthenticated:
            return "eAuthenticated";
        case eRetrievingPlayerProfile:
            return "eRetrievingPlayerProfile";
        case eOnline:
            return "eOnline";
    }
    // Reached only by a value outside the enumeration.
    return "eNotInitialised";
}

void BaaSManager::Awake() {
    GlobalController::Register(*this);
    // The provider captures this object, so OnDestroy has to remove it again.
    StateReport::SetProvider(kStateProvider, [this](nlohmann::json& state) {
        state["backendState"] = StateName(m_State);
        state["displayName"] = m_displayName;
        state["playFabId"] = m_userPlayfabId;
    });
}

void BaaSManager::Start() {
    // Set before the first login so that a refused ticket has a handler from the start.
    m_client.SetSessionLostHandler([this] { OnSessionLost(); });
    // Desktop and web builds have no advertising identifier to ask for.
    eng::Log::Info("iOSAdvertisingID :  tracking enabled : False error : not available on this platform");
    // The refreshes run on game time, as a device plays it: a run that simulates its time sends what a
    // device would have sent over that time, whatever the machine's speed.
    InvokeRepeating(
        "GetPlayerProfileRequest", [this] { GetPlayerProfileRequest(); }, kPlayerProfileInterval,
        kPlayerProfileInterval);
    InvokeRepeating(
        "GetTitleDataRequest", [this] { GetTitleDataRequest(); }, kTitleDataInterval, kTitleDataInterval);
    DeviceIdService::Request(*this,
                             [this](const std::string& identifier) { OnDeviceIdentifier(identifier); });
}

void BaaSManager::Update() {
    m_client.Pump();
    if (m_State == eInitialise)
        LoginToPlayfab();
    else if (m_State == eAuthenticated)
        GetPlayerProfileRequest();
}

void BaaSManager::OnDestroy() {
    StateReport::RemoveProvider(kStateProvider);
}

void BaaSManager::OnApplicationQuit() {
    UpdateAvatarURL();
}

void BaaSManager::OnDeviceIdentifier(const std::string& identifier) {
    // An empty identifier leaves m_DeviceId as it was, but the login below is still started.
    if (!identifier.empty()) {
        m_DeviceId = identifier;
        eng::Log::Info("Device identifier received : " + Masked(identifier));
    }
    if (!IsClientLoggedIn()) m_State = eInitialise;
}

void BaaSManager::LoginToPlayfab() {
    eng::Log::Info("Authenticating with Playfab");
    // Leaves eInitialise before the request is sent; otherwise Update would send another login on
    // the next frame.
    m_State = eAuthenticating;
    eng::PreferenceStore& preferences = eng::Runtime::Get().Preferences();
    // A stored recovery code takes precedence over the device identifier, so the device returns to
    // the account it was switched to.
    if (const std::string code = preferences.GetString(kRecoveryLoginKey); !code.empty()) {
        m_client.LoginWithCustomID(
            code, [this](const nlohmann::json& data) { OnLoginSuccess(data); },
            [this](const PlayFabError& error) {
                // Only an unknown account gives up the code. Any other error, such as a lost
                // connection, keeps it for the retry.
                if (error.Error != "AccountNotFound") return OnLoginFailure(error);
                eng::Log::Warning(
                    "The recovery code this device used was renewed elsewhere: logging in as this device");
                // The key must be gone before LoginToPlayfab runs again, or it would pick the same
                // code and fail in the same way.
                eng::Runtime::Get().Preferences().DeleteKey(kRecoveryLoginKey);
                eng::Runtime::Get().Preferences().Save();
                LoginToPlayfab();
            });
        return;
    }
    m_client.LoginWithAndroidDeviceID(
        m_DeviceId, [this](const nlohmann::json& data) { OnLoginSuccess(data); },
        [this](const PlayFabError& error) { OnLoginFailure(error); });
}

void BaaSManager::OnLoginSuccess(const nlohmann::json& data) {
    m_State = eAuthenticated;
    m_lastLoginTime = eng::Runtime::Get().GameTime();
    m_loginFailures = 0;
    m_userTitleId = Text(data, "PlayFabId");
    GetTitleDataRequest();
    GetServerTimeRequest();
    GetUserDataRequest();
    RetrieveLeaderboardData();
    InvokeRepeating(
        "RetrieveLeaderboardData", [this] { RetrieveLeaderboardData(); }, kLeaderboardInterval,
        kLeaderboardInterval);
    InvokeRepeating(
        "UpdateAvatarURL", [this] { UpdateAvatarURL(); }, kAvatarUrlFirstDelay, kAvatarUrlInterval);
    OnPlayfabLoginReturned.Invoke();
}

void BaaSManager::OnSessionLost() {
    eng::Log::Warning("The backend refused the session ticket, logging in again");
    // OnLoginSuccess starts these two timers again, so they are stopped here to keep them from
    // running twice after the new login.
    CancelInvoke("RetrieveLeaderboardData");
    CancelInvoke("UpdateAvatarURL");
    m_OnSessionLost.Invoke();
    // A backend that refuses every new ticket is not asked again at once, frame after frame.
    const double now = eng::Runtime::Get().GameTime();
    // A session that lasted at least kLoginRetryDelay goes back to eInitialise and logs in on the
    // next Update. One refused sooner waits for the delay first.
    if (now - m_lastLoginTime >= kLoginRetryDelay) {
        m_State = eInitialise;
        return;
    }
    // Update does nothing in this state, which leaves the delayed call below as the one that logs
    // in.
    m_State = eAuthenticating;
    Invoke(
        "LoginToPlayfab", [this] { LoginToPlayfab(); }, kLoginRetryDelay);
}

double BaaSManager::LoginRetryDelay(int failures) {
    double delay = kLoginRetryDelay;
    for (int i = 1; i < failures && delay < kLoginRetryMaxDelay; ++i) delay *= 2;
    return std::min(delay, kLoginRetryMaxDelay);
}

void BaaSManager::OnLoginFailure(const PlayFabError& error) {
    ++m_loginFailures;
    const double delay = LoginRetryDelay(m_loginFailures);
    // The first failure is worth a warning; the same one again, while the backend stays away, is not.
    const std::string report = error.GenerateErrorReport() + fmt::format("; trying again in {:g} s", delay);
    if (m_loginFailures == 1)
        eng::Log::Warning(report);
    else
        eng::Log::Info(report);
    m_OnPlayFabLoginFailed.Invoke();
    Invoke(
        "LoginToPlayfab", [this] { LoginToPlayfab(); }, delay);
}

void BaaSManager::GetPlayerProfileRequest() {
    // Logged out, the call is refused locally; the state keeps saying that the login is under way.
    if (IsClientLoggedIn()) m_State = eRetrievingPlayerProfile;
    m_client.Call(
        "GetAccountInfo", nlohmann::ordered_json::object(),
        [this](const nlohmann::json& data) { OnAccountInfo(data); }, SharedFailure());
}

// Runs for the first profile request and for every repeat, so all of it has to bear repetition.
// The avatar record must be stored before the ban is written into it further down.
void BaaSManager::OnAccountInfo(const nlohmann::json& data) {
    const nlohmann::json& account = Member(data, "AccountInfo");
    const nlohmann::json& title = Member(account, "TitleInfo");
    m_State = eOnline;
    m_displayName = Text(title, "DisplayName");
    const std::string titlePlayerAccount = Text(Member(title, "TitlePlayerAccount"), "Id");
    // If the answer carries no title player account, the id taken from the login stays.
    if (!titlePlayerAccount.empty()) m_userTitleId = titlePlayerAccount;
    m_userPlayfabId = Text(account, "PlayFabId");
    m_PlayerAvatarURL = Text(title, "AvatarUrl");
    const nlohmann::json& banned = Member(title, "isBanned");
    // Three outcomes: banned, not banned, or unknown when the answer holds no boolean. Unknown is
    // treated as not banned below.
    m_IsPlayerBanned = banned.is_boolean() ? std::optional<bool>(banned.get<bool>()) : std::nullopt;
    // An empty display name is what marks a new player.
    if (m_displayName.empty()) NameNewPlayer();
    if (m_IsPlayerBanned.value_or(false)) SetAvatarURLValueByKey(AvatarRecord::kBannedPlayfabKey, "1");
    SendDeviceInfo();
}

void BaaSManager::NameNewPlayer() {
    // The random generator is shared, so its state is saved and put back; otherwise seeding it
    // from the device would make later draws in the game repeat as well.
    const eng::Random::State saved = eng::Random::GetState();
    eng::Random::InitState(DeviceSeed(m_DeviceId));
    const std::string name = NameGenerator::GetRandomName();
    eng::Random::SetState(saved);
    ChangeUserDisplayNameRequest(name);
}

void BaaSManager::GetTitleDataRequest() {
    if (!IsClientLoggedIn()) return;
    m_client.Call(
        "GetTitleData", nlohmann::ordered_json::object(),
        [this](const nlohmann::json& data) {
            const nlohmann::json& entries = Member(data, "Data");
            if (!entries.is_object()) return;
            // The new map is filled completely before it replaces the old one. An answer without a
            // data object leaves the previous values and raises no event, and keys missing from a
            // new answer disappear.
            std::map<std::string, std::string> titleData;
            for (const auto& [key, value] : entries.items())
                titleData[key] = value.is_string() ? value.get<std::string>() : value.dump();
            m_PlayFabTitleData = std::move(titleData);
            m_OnPlayFabTitleDataReturned.Invoke();
        },
        SharedFailure());
}

// The result is empty both before the first answer and for an unknown key; IsCurrentTitleDataValid
// tells whether there are any entries at all.
std::string BaaSManager::GetTitleDataValue(const std::string& key) const {
    if (!m_PlayFabTitleData) return "";
    const auto value = m_PlayFabTitleData->find(key);
    return value == m_PlayFabTitleData->end() ? "" : value->second;
}

bool BaaSManager::IsCurrentTitleDataValid() const {
    return m_PlayFabTitleData && !m_PlayFabTitleData->empty();
}

void BaaSManager::GetServerTimeRequest() {
    m_client.Call(
        "GetTime", nlohmann::ordered_json::object(),
        [this](const nlohmann::json& data) {
            const std::string text = Text(data, "Time");
            const auto time = IsoTime::Parse(text);
            // An unreadable time keeps the previous server time, and listeners are not told.
            if (!time) {
                eng::Log::Error("GetTime answered an unreadable time : " + text);
                return;
            }
            m_ServerDateTime = *time;
            m_OnPlayFabServerTimeReturned.Invoke();
        },
        SharedFailure());
}

void BaaSManager::GetUserDataRequest() {
    m_client.Call(
        "GetUserData", nlohmann::ordered_json::object(),
        [this](const nlohmann::json& data) {
            const nlohmann::json& entries = Member(data, "Data");
            if (!entries.is_object()) return;
            std::map<std::string, UserDataRecord> records;
            // Fields a record lacks become empty texts, so the entry is still listed under its
            // key.
            for (const auto& [key, record] : entries.items())
                records[key] = {Text(record, "Value"), Text(record, "LastUpdated"),
                                Text(record, "Permission")};
            m_PlayerUserData = std::move(records);
            m_OnPlayFabUserDataReturned.Invoke();
        },
        SharedFailure());
}

// Tries the code without touching the stored one or the login state, so a mistyped code changes
// nothing and schedules no retry.
void BaaSManager::LogInWithRecoveryCode(const std::string& code, Answer done) {
    m_client.LoginWithCustomID(
        code,
        [this, code, done](const nlohmann::json& data) {
            eng::PreferenceStore& preferences = eng::Runtime::Get().Preferences();
            // Saved only after the backend accepted the code, so that later logins in
            // LoginToPlayfab use it.
            preferences.SetString(kRecoveryLoginKey, code);
            preferences.Save();
            // Runs before the caller's answer, which therefore finds the state already at
            // eAuthenticated.
            OnLoginSuccess(data);
            done(true, "");
        },
        [done](const PlayFabError& error) {
            done(false,
                 error.Error == "AccountNotFound" ? "no account has this code" : error.GenerateErrorReport());
        });
}

// Renewing links a fresh code at once. Otherwise the code already linked to the account is
// returned, and a new one is made only if there is none usable.
void BaaSManager::FetchRecoveryCode(bool renew, Answer done) {
    if (renew) return LinkRecoveryCode(RecoveryCode::Generate(), std::move(done));
    m_client.Call(
        "GetAccountInfo", nlohmann::ordered_json::object(),
        [this, done](const nlohmann::json& data) {
            const std::string linked = Text(Member(Member(data, "AccountInfo"), "CustomIdInfo"), "CustomId");
            // The linked id counts as a recovery code only if normalising leaves it unchanged; an
            // id in any other form is replaced by a generated code.
            if (const auto code = RecoveryCode::Normalise(linked); code && *code == linked)
                return done(true, linked);
            LinkRecoveryCode(RecoveryCode::Generate(), done);
        },
        [done](const PlayFabError& error) { done(false, error.GenerateErrorReport()); });
}

void BaaSManager::LinkRecoveryCode(const std::string& code, Answer done) {
    // The stored code is changed in the success answer alone, so a failed link leaves the device
    // with the code it had.
    m_client.Call(
        "LinkCustomID", {{"CustomId", code}},
        [code, done](const nlohmann::json&) {
            // A device that logged in with the old code keeps its way in.
            eng::PreferenceStore& preferences = eng::Runtime::Get().Preferences();
            if (!preferences.GetString(kRecoveryLoginKey).empty()) {
                preferences.SetString(kRecoveryLoginKey, code);
                preferences.Save();
            }
            done(true, code);
        },
        [done](const PlayFabError& error) { done(false, error.GenerateErrorReport()); });
}

std::string BaaSManager::GetValueFromUserData(const std::string& key) const {
    const auto record = m_PlayerUserData.find(key);
    return record == m_PlayerUserData.end() ? "" : record->second.Value;
}

// Does nothing when logged out; the data is not queued for a later login.
void BaaSManager::UpdateUserDataRequest(const nlohmann::ordered_json& data) {
    if (!IsClientLoggedIn()) return;
    m_client.Call("UpdateUserData", {{"Data", data}}, {}, SharedFailure());
}

void BaaSManager::UpdatePublisherData(const nlohmann::ordered_json& data) {
    m_client.Call(
        "UpdateUserPublisherData", {{"Data", data}},
        [](const nlohmann::json&) { eng::Log::Info("UpdateUserPublisherData Success"); }, SharedFailure());
}

void BaaSManager::ChangeUserDisplayNameRequest(const std::string& newName, std::function<void()> callback) {
    m_client.Call(
        "UpdateUserTitleDisplayName", {{"DisplayName", newName}},
        [this, callback](const nlohmann::json& data) {
            // The name is taken from the answer, not from the request, so the kept name is the one
            // the backend reports.
            m_displayName = Text(data, "DisplayName");
            m_OnDisplayNameChanged.Invoke();
            if (callback) callback();
        },
        [callback](const PlayFabError& error) {
            eng::Log::Error("UpdateUserTitleDisplayName Failed reason : " + error.Error + " " +
                            error.ErrorMessage);
            // The callback runs on failure too, so it means the request has ended, not that the
            // name changed. Only success raises m_OnDisplayNameChanged.
            if (callback) callback();
        });
}

void BaaSManager::SendDeviceInfo() {
    eng::Runtime& runtime = eng::Runtime::Get();
    const int installTime = DeviceInfo::InstallTime(runtime.Preferences(), runtime.GetClock());
    UpdateUserDataRequest(DeviceInfo::Report(DeviceInfo::BuildText(runtime.GetResources()), installTime));
}

void BaaSManager::UpdateAvatarURL() {
    if (!IsClientLoggedIn() || !m_avatarValues) return;
    std::optional<AvatarRecord::Values> values = m_avatarValues();
    // An efficiency position of 0 holds the whole record back, as does a source that has no values
    // yet.
    if (!values || values->efficiencyPosition == 0) return;
    // The ban comes from the last known record and not from the gathered values, so rebuilding
    // does not wipe it: a stored "1" gives 1, a missing member gives 0.
    values->banned = WholeNumber(GetValueAvatarURL(AvatarRecord::kBannedPlayfabKey));
    UpdateUserAvatarURL(AvatarRecord::Build(*values));
}

void BaaSManager::UpdateUserAvatarURL(const std::string& data) {
    if (!IsClientLoggedIn()) return;
    m_client.Call(
        "UpdateAvatarUrl", {{"ImageUrl", data}},
        [data](const nlohmann::json&) { eng::Log::Info("UpdateAvatarUrl : " + data); }, SharedFailure());
}

std::string BaaSManager::GetValueAvatarURL(const std::string& key) const {
    return AvatarRecord::GetValue(m_PlayerAvatarURL, key);
}

void BaaSManager::SetAvatarURLValueByKey(const std::string& key, const std::string& value) {
    // Edits the kept copy only and sends nothing. A ban set here goes out with the next
    // UpdateAvatarURL, which reads it back from this copy.
    if (!m_PlayerAvatarURL.empty()) m_PlayerAvatarURL = AvatarRecord::SetValue(m_PlayerAvatarURL, key, value);
}

void BaaSManager::RetrieveLeaderboardData() {
    // Fetches nothing itself; whoever listens to the event does the refreshing.
    m_OnLeaderboardRefreshDue.Invoke();
}

void BaaSManager::OnSharedFailure(const PlayFabError& error) {
    eng::Log::Error(error.GenerateErrorReport());
}

}  // namespace Caramora
