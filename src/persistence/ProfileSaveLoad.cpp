// The profile's load, save and new-player set-up: every key, in the order the save format fixes.

#include <fmt/format.h>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/TimeUtils.h"
#include "src/data/DataManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/SaveVersions.h"

namespace Caramora {

using Orlu::PlayerStorage;

namespace {

// Whether the map holds any of the profile's fields (the preferences may save before the profile does,
// and such a file is still a new player's).
bool HoldsProfileFields(const Orlu::SaveVersions::Map& map) {
    PlayerState probe;
    bool holds = false;
    PlayerState::Fields(probe, [&](const char* key, const auto&) { holds = holds || map.contains(key); });
    return holds;
}

}  // namespace

// Decides whether a decoded save may be used. Returns nothing to accept it, or a short reason to
// refuse it. An older readable save is migrated in place, so the caller must go on with this same
// map.
std::optional<std::string> ProfileManager::AdmitSave(Orlu::SaveVersions::Map& map) {
    using Orlu::SaveVersions;
    if (!HoldsProfileFields(map)) return std::nullopt;
    int version = 0;
    // Both keys decode into the same variable, so the version key must stay last: WriteFields
    // stores 0 under the first-run key, and that 0 would otherwise be taken as the version.
    for (const char* key : {k_FirstRunKey, k_SaveFileVersion}) {
        const auto it = map.find(key);
        if (it == map.end() || !PlayerStorage::DecodeStored(it->second, version)) {
            eng::Log::Error(fmt::format("The save lacks a readable {}: treated as damaged", key));
            return "damaged";
        }
    }
    switch (SaveVersions::FitOf(version)) {
        case SaveVersions::Fit::Current:
            return std::nullopt;
        case SaveVersions::Fit::Older:
            eng::Log::Info(
                fmt::format("Migrating the save from version {} to {}", version, SaveVersions::kCurrent));
            SaveVersions::Migrate(map, version);
            return std::nullopt;
        case SaveVersions::Fit::Newer:
            eng::Log::Error(fmt::format("The save's version {} is newer than this game's {}", version,
                                        SaveVersions::kCurrent));
            return fmt::format("newer-version-{}", version);
        case SaveVersions::Fit::TooOld:
            break;
    }
    eng::Log::Error(fmt::format("The save's version {} is older than the oldest readable {}", version,
                                SaveVersions::kMinimumReadable));
    return fmt::format("version-{}", version);
}

void ProfileManager::LoadLocalProfileData() {
    // A refused file is renamed aside untouched (so no later save can overwrite it) and the backup
    // generation is tried; the player is told what was kept where.
    m_droppedSaves = PlayerStorage::Load([](Orlu::SaveVersions::Map& map) { return AdmitSave(map); });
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

// Replaces the running profile with a save given as text. The text is decoded and admitted in a
// local map first, so a false return leaves the current state as it was and puts the reason in
// error.
bool ProfileManager::AdoptSave(const std::string& text, std::string& error) {
    Orlu::SaveFileFormat::Map map;
    if (Orlu::SaveFileFormat::Decode(text, map) != Orlu::SaveFileFormat::Status::Ok) {
        error = "the save does not decode";
        return false;
    }
    // AdmitSave also accepts a map without profile fields, so the first-run key is asked for as
    // well; its absence is reported as "no progress".
    if (const std::optional<std::string> refused = AdmitSave(map); refused || !map.contains(k_FirstRunKey)) {
        error = "the save cannot be read by this version of the game: " + refused.value_or("no progress");
        return false;
    }
    // A failed write does not undo the adoption: the steps below still run, and the save at the
    // end tries again and schedules the retries.
    if (!PlayerStorage::Adopt(std::move(map), "replaced-by-backup"))
        eng::Log::Warning("The restored save is held but could not be written yet; saving retries");
    m_startedAsFirstRun = false;
    ReadSavedFields();
    ++m_loadCount;
    CacheFactoryCalculationValues();
    ReCalculateContractROPandSV();
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_LoadingProfileData);
    CallListeners(&ListenerHooks::resumed);
    if (FactorySceneLoader* loader = GlobalController::FactorySceneLoader())
        if (loader->CurrentFactoryIndex() != CurrentContractFactoryIndex()) loader->LoadFactoryScene();
    SaveLocalProfileData();
    return true;
}

void ProfileManager::ReadSavedFields() {
    m_state = PlayerState{};
    PlayerState::Fields(m_state, [](const char* key, auto& field) {
        const auto fallback = field;
        PlayerStorage::Get(key, field, fallback);
    });
    eng::Random::SeedBoth(m_state.playerSeed);
    MeasureTimeAway();
}

// Works out the seconds since the last save and takes them off the re-roll timer. Saved at 1000
// and loaded at 1600 gives 600, so a timer of 900 becomes 300 and one of 400 becomes 0. Run it
// once per read of the fields, as each call deducts again.
void ProfileManager::MeasureTimeAway() {
    // Taken in 64 bits so the difference cannot overflow. A clock set back gives a negative value,
    // which the clamp below turns into 0; a save time of 0 also counts as no time away.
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
    eng::Random::SeedBoth(m_state.playerSeed);
}

void ProfileManager::SaveLocalProfileData() {
    // Sent before the fields are written, so that what listeners change in the state still goes
    // into this save.
    Orlu::Events::EventManager::Instance().SendEvent(EventNames::m_SavingProfileData);
    WriteFields();
    WriteStore();
}

void ProfileManager::WriteStore() {
    const bool failed = !PlayerStorage::Save();
    if (failed != m_savesFailing)
        eng::Log::Warning(failed ? "The save failed; retrying every 30 s until it succeeds"
                                 : "Saving works again");
    m_savesFailing = failed;
    CancelInvoke(kRetrySaveCall);
    if (failed)
        Invoke(
            kRetrySaveCall,
            [this] {
                eng::Log::Info("Retrying the save");
                SaveLocalProfileData();
            },
            kSaveRetrySeconds);
    if (m_saveNoticeHandler) m_saveNoticeHandler();
}

void ProfileManager::WriteFields() {
    PlayerStorage::Set(k_FirstRunKey, 0);
    PlayerStorage::Set(k_SaveFileVersion, Orlu::SaveVersions::kCurrent);
    // The counter and the time are updated before the walk below so that it stores the new values;
    // MeasureTimeAway counts from this time on the next load.
    ++m_state.saveCounter;
    m_state.timeOfSave = Orlu::TimeUtils::CurrentTimeInSeconds();
    PlayerState::Fields(m_state, [](const char* key, const auto& field) { PlayerStorage::Set(key, field); });
}

}  // namespace Caramora
