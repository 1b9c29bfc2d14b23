#include "src/scenes/ReminderPrefabs.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/ServerPushService.h"
#include "src/competition/EfficiencyManager.h"
#include "src/competition/LeaderboardUIController.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/core/Utils.h"
#include "src/data/DataManager.h"
#include "src/interaction/TapController.h"
#include "src/notifications/LocalNotificationManager.h"
#include "src/online/BaaSManager.h"
#include "src/online/ServiceEndpoints.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/AccidentManager.h"

namespace Caramora {
namespace {

constexpr const char* kTrophySecondsVar = "UID_TROPHY_NOTIFICATION_SEC_BEFORE_HOUR";

// The desktop posts its reminders to the backend's endpoint with the player's session.
void InstallDesktopPush() {
    const std::string endpoint = ServiceEndpoints::Address(ServiceEndpoints::kPushEndpoint);
    if (eng::PushService::Installed() || endpoint.empty()) return;
    eng::ServerPushService::Settings settings;
    settings.endpoint = endpoint;
    settings.appId = ServiceEndpoints::Setting(ServiceEndpoints::kPushAppId);
    settings.appName = "Caramora";
    settings.ticket = [] {
        BaaSManager* backend = GlobalController::BaaSManager();
        return backend ? backend->Client().SessionTicket() : std::string();
    };
    settings.userId = [] {
        const BaaSManager* backend = GlobalController::BaaSManager();
        if (!backend) return std::string();
        return backend->UserPlayfabId().empty() ? backend->DeviceId() : backend->UserPlayfabId();
    };
    settings.http = []() -> eng::HttpClient& { return eng::Runtime::Get().Http(); };
    eng::PushService::Install(std::make_unique<eng::ServerPushService>(std::move(settings)));
}

void Profile(LocalNotificationServices& s) {
    s.allowed = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile && profile->GetNotificationAllowed();
    };
    s.responded = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile && profile->GetNotificationUserResponded();
    };
    s.setAnswer = [](bool allowed) {
        if (ProfileManager* profile = GlobalController::ProfileManager())
            profile->SetNotificationAnswer(allowed);
    };
    s.contractLevel = [] {
        const ProfileManager* profile = GlobalController::ProfileManager();
        return profile ? profile->GetContractLevel() : 0;
    };
    s.setLeavingHandler = [](std::function<void()> handler) {
        if (ProfileManager* profile = GlobalController::ProfileManager())
            profile->SetLeavingHandler(std::move(handler));
    };
    s.loadTimers = [] {
        NotificationFireTimers timers;
        Orlu::PlayerStorage::Get(NotificationFireTimers::kSaveKey, timers, NotificationFireTimers{});
        return timers;
    };
    s.saveTimers = [](const NotificationFireTimers& timers) {
        Orlu::PlayerStorage::Set(NotificationFireTimers::kSaveKey, timers);
        Orlu::PlayerStorage::Save();
    };
}

void World(LocalNotificationServices& s) {
    s.nextAccident = []() -> std::optional<AccidentForecast> {
        AccidentManager* accidents = GlobalController::AccidentManager();
        if (!accidents) return std::nullopt;
        return AccidentForecast{accidents->GetTimeUntilNextAccident(),
                                accidents->GetCurrentAccident().LocInProgress()};
    };
    s.sugarSecondsUntilFull = [] { return TapController::GetTimeUntilFull(); };
    s.sugarUsedShare = [] { return TapController::GetTapRatio(); };
    s.viewedLeaderboard = [] { return LeaderboardUIController::s_viewedEfficiencyLeaderboard; };
    s.competitionResetSeconds = [] {
        const auto* efficiency = GlobalController::Get<EfficiencyManager>();
        return efficiency ? efficiency->GetEfficiencyLeaderboardResetSeconds() : 0;
    };
}

}  // namespace

void ReminderPrefabs::Build(eng::Scene& scene, std::function<void(NoticePopup)> ask) {
    InstallDesktopPush();
    LocalNotificationServices s;
    s.events = &Orlu::Events::EventManager::Instance();
    s.push = [] { return eng::PushService::Installed(); };
    s.utcNow = [] { return eng::Runtime::Get().GetClock().UtcNow(); };
    s.translate = [](const std::string& key) { return Orlu::Utils::TranslationOrKey(key); };
    s.ask = std::move(ask);
    Profile(s);
    World(s);
    if (DataManager* data = GlobalController::DataManager()) {
        s.table = data->GetCopyNotificationData();
        if (data->HasGameVar(kTrophySecondsVar))
            s.trophySecondsBeforeHour = data->GetGameVar(kTrophySecondsVar);
    }
    scene.CreateObject("PushNotificationManager").AddComponent<LocalNotificationManager>(std::move(s));
}

}  // namespace Caramora
