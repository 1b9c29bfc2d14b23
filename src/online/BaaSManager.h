#pragma once
// The game's session with the backend: logs in with the device's identifier (creating the account on
// first use), keeps the account information, the title data, the player's user data and the server
// time fresh, names a new player, reports the device, and publishes the avatar-URL record that other
// players' leaderboards read. Other managers subscribe to its notifications and post through Client().

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "src/core/Delegate.h"
#include "src/online/AvatarRecord.h"
#include "src/online/PlayFabClient.h"

namespace Caramora {

class BaaSManager : public eng::Component {
public:
    enum STATE : std::int32_t {
        eNotInitialised = 0,
        eInitialise = 1,
        eAuthenticating = 2,
        eAuthenticated = 3,
        eRetrievingPlayerProfile = 4,
        eOnline = 5,
    };

    struct UserDataRecord {
        std::string Value;
        std::string LastUpdated;
        std::string Permission;
    };

    // Why each repeated request runs as often as it does.
    static constexpr double kPlayerProfileInterval = 60;  // account info and the stored record, once a minute
    static constexpr double kTitleDataInterval = 30;      // title-wide settings the designers may change
    // A failed login is tried again, forever: after 10 s, then twice as long each time up to five
    // minutes, so a backend that is away is not asked several times a minute by every player.
    static constexpr double kLoginRetryDelay = 10;
    static constexpr double kLoginRetryMaxDelay = 300;
    // The wait before the next login after `failures` failed ones in a row.
    static double LoginRetryDelay(int failures);
    static constexpr double kLeaderboardInterval = 10;  // the leaderboards shown in the menus
    static constexpr double kAvatarUrlFirstDelay = 2;   // after the first leaderboard answer
    static constexpr double kAvatarUrlInterval = 15;    // the record other players' boards read
    static constexpr const char* kStateProvider = "backend";
    // The recovery code this device logs in with, once the player entered one (in the preferences,
    // which only the player can read, beside the device id).
    static constexpr const char* kRecoveryLoginKey = "RECOVERY_LOGIN";

    using Notification = Orlu::MulticastDelegate<>;
    // Gathers the record's values from the leaderboards, the efficiency and the profile; absent while
    // they are not known. The ban member is the manager's own.
    using AvatarValuesSource = std::function<std::optional<AvatarRecord::Values>()>;

    static const char* StateName(STATE state);

    // Notifications; none is cleared after raising, every later answer raises it again.
    Notification OnPlayfabLoginReturned;
    Notification m_OnPlayFabLoginFailed;
    Notification m_OnPlayFabTitleDataReturned;
    Notification m_OnPlayFabUserDataReturned;
    Notification m_OnPlayFabServerTimeReturned;
    // The display name was changed on the backend (also the automatic name of a new player): the
    // profile sets its changed-name flag here.
    Notification m_OnDisplayNameChanged;
    // Every 10 s after login: the leaderboard manager fetches the efficiency and trophy boards.
    Notification m_OnLeaderboardRefreshDue;
    // The backend refused the session (its ticket expired): the repeated calls stop until the new
    // login, which follows at once.
    Notification m_OnSessionLost;

    STATE State() const { return m_State; }
    bool IsClientLoggedIn() const { return m_client.IsClientLoggedIn(); }
    const std::string& PlayerDisplayName() const { return m_displayName; }
    const std::string& UserTitleId() const { return m_userTitleId; }
    const std::string& UserPlayfabId() const { return m_userPlayfabId; }
    const std::string& DeviceId() const { return m_DeviceId; }
    const std::string& PlayerAvatarURL() const { return m_PlayerAvatarURL; }
    std::optional<bool> IsPlayerBanned() const { return m_IsPlayerBanned; }
    const eng::DateTime& ServerDateTime() const { return m_ServerDateTime; }
    const std::optional<std::map<std::string, std::string>>& TitleData() const { return m_PlayFabTitleData; }
    PlayFabClient& Client() { return m_client; }
    void SetAvatarValuesSource(AvatarValuesSource source) { m_avatarValues = std::move(source); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void LoginToPlayfab();
    void GetPlayerProfileRequest();
    void GetTitleDataRequest();
    std::string GetTitleDataValue(const std::string& key) const;
    bool IsCurrentTitleDataValid() const;
    void GetServerTimeRequest();
    void GetUserDataRequest();
    std::string GetValueFromUserData(const std::string& key) const;
    void UpdateUserDataRequest(const nlohmann::ordered_json& data);
    void UpdatePublisherData(const nlohmann::ordered_json& data);
    void ChangeUserDisplayNameRequest(const std::string& newName, std::function<void()> callback = {});
    void SendDeviceInfo();
    void UpdateAvatarURL();
    void UpdateUserAvatarURL(const std::string& data);
    std::string GetValueAvatarURL(const std::string& key) const;
    void SetAvatarURLValueByKey(const std::string& key, const std::string& value);
    void RetrieveLeaderboardData();
    // ok, and the code or the reason it failed.
    using Answer = std::function<void(bool ok, const std::string& text)>;
    // Logs this device into the account the code belongs to; later starts log in with it too.
    void LogInWithRecoveryCode(const std::string& code, Answer done);
    // The account's recovery code; a new one is linked when the account has none or `renew` asks.
    void FetchRecoveryCode(bool renew, Answer done);

private:
    void OnDeviceIdentifier(const std::string& identifier);
    void OnLoginSuccess(const nlohmann::json& data);
    void OnLoginFailure(const PlayFabError& error);
    void OnSessionLost();
    void OnAccountInfo(const nlohmann::json& data);
    void LinkRecoveryCode(const std::string& code, Answer done);
    void NameNewPlayer();
    static void OnSharedFailure(const PlayFabError& error);
    PlayFabClient::Failure SharedFailure() const { return &BaaSManager::OnSharedFailure; }

    STATE m_State = eNotInitialised;
    std::string m_displayName;
    std::string m_userTitleId;
    std::string m_userPlayfabId;
    std::string m_PlayerAvatarURL;
    std::optional<bool> m_IsPlayerBanned;
    std::string m_DeviceId;
    eng::DateTime m_ServerDateTime;
    std::optional<std::map<std::string, std::string>> m_PlayFabTitleData;
    std::map<std::string, UserDataRecord> m_PlayerUserData;
    PlayFabClient m_client;
    AvatarValuesSource m_avatarValues;
    double m_lastLoginTime = -kLoginRetryDelay;
    int m_loginFailures = 0;  // in a row, since the last login that succeeded
};

}  // namespace Caramora
