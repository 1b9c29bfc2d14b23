// The profile's load, save and new-player set-up: every key, in the order the save format fixes.

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/data/DataManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

using Orlu::PlayerStorage;

void ProfileManager::LoadLocalProfileData() {
    PlayerStorage::Load();
    int version = 0;
    PlayerStorage::Get(k_SaveFileVersion, version, 0);
    const bool firstRun = IsPlayerFirstRun();
    if (!firstRun && version != SAVE_FILE_VERSION) {
        eng::Log::Error("Different save version detected");
        // The old save is kept under another name rather than lost.
        PlayerStorage::SetAsideSaveFiles(fmt::format("version-{}", version));
        PlayerStorage::DeleteAll();
        PlayerStorage::Save();
    }
    m_startedAsFirstRun = IsPlayerFirstRun();
    if (m_startedAsFirstRun) {
        SetupFirstPlay();
        return;
    }
    ReadSavedFields();
    ++m_loadCount;
    CacheFactoryCalculationValues();
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_LoadingProfileData);
}

void ProfileManager::ReadSavedFields() {
    m_state = PlayerState{};
    PlayerState::Fields(m_state, [](const char* key, auto& field) {
        const auto fallback = field;
        PlayerStorage::Get(key, field, fallback);
    });
    eng::Random::InitState(m_state.playerSeed);
    MeasureTimeAway();
}

void ProfileManager::MeasureTimeAway() {
    const std::int64_t away = std::int64_t{Orlu::TimeUtils::CurrentTimeInSeconds()} - m_state.timeOfSave;
    m_timeElapsedFromLastSave =
        m_state.timeOfSave != 0 ? static_cast<int>(std::clamp<std::int64_t>(away, 0, INT32_MAX)) : 0;
    m_state.miniQuestTimeUntilReRoll = static_cast<int>(std::max<std::int64_t>(
        0, std::int64_t{m_state.miniQuestTimeUntilReRoll} - m_timeElapsedFromLastSave));
}

void ProfileManager::SetupFirstPlay() {
    m_state = PlayerState{};
    const double startupCapacity = GlobalController::DataManager()->GetGameVar("UID_DEFAULT_EXPORT_LIMIT");
    m_state.transportHires.push_back(
        {kStartupTransportUid, 0, startupCapacity,
         eng::DateTime::FromUnixSeconds(kStartupTransportExpirySeconds, eng::DateTimeKind::Utc)});
    PlayerStorage::Set(k_TransportExportUpgrades, m_state.transportHires);
    m_state.standardCurrency = kStartingMoney;
    m_state.quoteRefreshTimer = QuoteRefreshTime();
    m_state.currentSweetUid = kFirstSweetUid;
    m_state.playerSeed = static_cast<std::int32_t>(eng::Runtime::Get().GetClock().TickCountMs());
    eng::Random::InitState(m_state.playerSeed);
}

void ProfileManager::SaveLocalProfileData() {
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_SavingProfileData);
    WriteFields();
    PlayerStorage::Save();
}

void ProfileManager::WriteFields() {
    PlayerStorage::Set(k_FirstRunKey, 0);
    PlayerStorage::Set(k_SaveFileVersion, SAVE_FILE_VERSION);
    m_state.timeOfSave = Orlu::TimeUtils::CurrentTimeInSeconds();
    PlayerState::Fields(m_state, [](const char* key, const auto& field) { PlayerStorage::Set(key, field); });
}

}  // namespace Caramora
