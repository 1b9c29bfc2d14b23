/*
 * Keeps the save backed up on the backend and offers the player a backup that is ahead of the
 * local save. A login starts the check: the manifest is fetched, then, if it is worth offering,
 * its chunks, and the offer waits for Restore or Decline. Uploads start from Update or at quit
 * once the phase is Ready, sending chunks in batches and the manifest after them. m_remote, the
 * last manifest known to be on the backend, decides which slot the next upload may overwrite.
 * Answers reach the object through a handle, because it may be destroyed while they are in flight.
 */
#include "src/persistence/CloudSaveManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Lifetime.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/core/TimeUtils.h"
#include "src/online/BaaSManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/SaveVersions.h"

namespace Caramora {

using Orlu::CloudBackup;

namespace {

constexpr const char* kStateReportName = "cloudSave";
constexpr const char* kRecheckCall = "CheckCloudSave";
constexpr double kRecheckSeconds = 30;
// The backend takes at most this many keys in one write.
constexpr std::size_t kKeysPerWrite = 10;

// The values of a GetUserData answer, by key.
std::map<std::string, std::string> Values(const nlohmann::json& data) {
    std::map<std::string, std::string> values;
    const auto entries = data.find("Data");
    if (entries == data.end() || !entries->is_object()) return values;
    for (const auto& [key, record] : entries->items()) {
        // A record that is not an object gets its own end iterator, so the comparison below skips
        // it without a separate branch.
        const auto value = record.is_object() ? record.find("Value") : record.end();
        if (value != record.end() && value->is_string()) values[key] = value->get<std::string>();
    }
    return values;
}

}  // namespace

const char* CloudSaveManager::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::WaitingForLogin:
            return "waiting";
        case Phase::Checking:
            return "checking";
        case Phase::Offered:
            return "offered";
        case Phase::Ready:
            return "ready";
    }
    return "?";
}

void CloudSaveManager::Awake() {
    GlobalController::Register(*this);
    if (BaaSManager* backend = GlobalController::BaaSManager()) {
        backend->OnPlayfabLoginReturned.Add({this, &CloudSaveManager::LoginReturned});
        // The login may have returned before this object subscribed, and that event would not be
        // repeated for it.
        if (backend->IsClientLoggedIn()) LoginReturned();
    }
    RegisterStateReport();
}

void CloudSaveManager::OnDestroy() {
    if (BaaSManager* backend = GlobalController::BaaSManager())
        backend->OnPlayfabLoginReturned.Remove({this, &CloudSaveManager::LoginReturned});
    // The provider captures this object, so it must not outlive it.
    StateReport::RemoveProvider(kStateReportName);
}

// Entered on a login and again from the retry timer. Going back to Checking stops Update from
// starting a backup until the backend's state is known again.
void CloudSaveManager::LoginReturned() {
    // A later login (after a lost session) must not pull the offer from under the player.
    if (m_phase == Phase::Offered) return;
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend) return;
    m_phase = Phase::Checking;
    // A login can come while a retry is pending; without this the timer would start a second
    // check.
    CancelInvoke(kRecheckCall);
    eng::Handle<CloudSaveManager> self(this);
    backend->Client().Call(
        "GetUserData", {{"Keys", {CloudBackup::kManifestKey}}},
        [self](const nlohmann::json& data) {
            if (CloudSaveManager* me = self.Get()) me->ReadManifest(data);
        },
        [self](const PlayFabError& error) {
            CloudSaveManager* me = self.Get();
            if (!me) return;
            // Until the backup is known, none is written: it may be another device's newer one.
            eng::Log::Warning("The save backup could not be checked: " + error.GenerateErrorReport());
            // The phase stays Checking, so uploads wait until a retry succeeds.
            me->Invoke(
                kRecheckCall, [me] { me->LoginReturned(); }, kRecheckSeconds);
        });
}

// Decides whether the remote backup deserves a download. No manifest, an unreadable one or one
// that is not ahead leads straight to Ready, from where the local save may be uploaded.
void CloudSaveManager::ReadManifest(const nlohmann::json& data) {
    const auto values = Values(data);
    const auto text = values.find(CloudBackup::kManifestKey);
    if (text == values.end()) return BecomeReady();
    std::string error;
    // Stored even if nothing gets offered, because BackUp reads the slot in use from it.
    m_remote = CloudBackup::ReadManifest(text->second, error);
    if (!m_remote) {
        Problem(error);
        return BecomeReady();
    }
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile) return BecomeReady();
    // One second of slack: the local save and its own backup carry the same play time.
    const bool noLocalSave = profile->StartedAsFirstRun() && profile->State().saveCounter <= 1;
    // With 500 s in the backup, a local 499.5 s is not behind enough (500 is below 500.5), while a
    // local 498 s is.
    const bool newer = m_remote->playTime > profile->GetInAppPlayTime() + 1;
    if (!noLocalSave && !newer) return BecomeReady();
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend) return BecomeReady();
    eng::Handle<CloudSaveManager> self(this);
    // The answer is checked against this copy, the manifest its keys were asked with, even if
    // m_remote changes in the meantime.
    const CloudBackup::Manifest manifest = *m_remote;
    backend->Client().Call(
        "GetUserData", {{"Keys", CloudBackup::ChunkKeys(manifest)}},
        [self, manifest](const nlohmann::json& answer) {
            if (CloudSaveManager* me = self.Get()) me->ReadChunks(manifest, answer);
        },
        [self](const PlayFabError& error) {
            if (CloudSaveManager* me = self.Get()) {
                eng::Log::Warning("The save backup could not be fetched: " + error.GenerateErrorReport());
                me->Invoke(
                    kRecheckCall, [me] { me->LoginReturned(); }, kRecheckSeconds);
            }
        });
}

// Proves the backup usable before the player sees an offer: it must match the manifest, decode as
// a save file and be admitted by ProfileManager. A failure at any stage is reported and ends in
// Ready.
void CloudSaveManager::ReadChunks(const CloudBackup::Manifest& manifest, const nlohmann::json& data) {
    std::string error;
    std::optional<std::string> text = CloudBackup::Unpack(manifest, Values(data), error);
    Orlu::SaveFileFormat::Map map;
    // When Unpack fails, text is absent and both tests are passed over, which leaves Unpack's own
    // message in error.
    if (text && Orlu::SaveFileFormat::Decode(*text, map) != Orlu::SaveFileFormat::Status::Ok)
        error = "the backup's save does not decode";
    else if (text && ProfileManager::AdmitSave(map))
        error = "the backup's save cannot be read by this version of the game";
    if (!error.empty()) {
        Problem(error);
        return BecomeReady();
    }
    const ProfileManager* profile = GlobalController::ProfileManager();
    m_offeredSave = std::move(text);
    m_phase = Phase::Offered;
    // Contract index 0 is shown as level 1. The last value is true when there is local progress
    // that a restore would replace.
    const Offer offer{manifest.contractIndex + 1, manifest.playTime,
                      profile && !(profile->StartedAsFirstRun() && profile->State().saveCounter <= 1)};
    eng::Log::Info(fmt::format("A save backup is offered: contract {}, {:.0f} s played", offer.contractLevel,
                               offer.playTime));
    // Stored before the handler runs, as the handler may answer at once through Restore or
    // Decline, which clear it. The handler gets the local copy, which survives that.
    m_offer = offer;
    if (m_offerHandler) m_offerHandler(offer);
}

// Without a handler the text is held in m_unreportedProblem instead of being lost; m_lastProblem
// feeds the state report either way.
void CloudSaveManager::Problem(const std::string& what) {
    m_lastProblem = what;
    eng::Log::Error("The save backup cannot be used: " + what);
    if (m_problemHandler)
        m_problemHandler(what);
    else
        m_unreportedProblem = what;
}

// Returns false without side effects unless an offer is open. A failed adoption also closes the
// offer, so the phase becomes Ready in both cases.
bool CloudSaveManager::Restore() {
    if (m_phase != Phase::Offered || !m_offeredSave) return false;
    ProfileManager* profile = GlobalController::ProfileManager();
    std::string error;
    const bool restored = profile && profile->AdoptSave(*m_offeredSave, error);
    // An empty error covers the missing profile, for which AdoptSave was not called.
    if (!restored) Problem(error.empty() ? "there is no profile to restore into" : error);
    // The backup on the backend is the save now held: nothing to send until it changes.
    if (restored) m_backedUpCounter = profile->State().saveCounter;
    BecomeReady();
    return restored;
}

// The next successful upload replaces the manifest on the backend, so the declined save is first
// written to a local file. The time in its name keeps files from different declines apart. A
// failed write is logged and does not hold up the change to Ready.
void CloudSaveManager::Decline() {
    if (m_phase != Phase::Offered) return;
    if (m_offeredSave) {
        const std::string name = fmt::format("{}{}-{}", Orlu::PlayerStorage::kSaveFileName, kDeclinedSuffix,
                                             Orlu::TimeUtils::CurrentTimeInSeconds());
        if (!eng::Runtime::Get().GetDataFolder().WriteAtomic(name, *m_offeredSave, true))
            eng::Log::Error("The declined save backup could not be kept as " + name);
        else
            eng::Log::Info("The declined save backup is kept as " + name);
    }
    BecomeReady();
}

// Ends the check or the offer and frees the offered text. m_remote is kept, since the next upload
// needs its slot.
void CloudSaveManager::BecomeReady() {
    m_phase = Phase::Ready;
    m_offeredSave.reset();
    m_offer.reset();
}

void CloudSaveManager::Update() {
    if (m_phase != Phase::Ready || m_uploading) return;
    const double now = eng::Runtime::Get().UnscaledTime();
    // The interval runs from the start of the last attempt, so a failed upload also waits it out
    // before the next try.
    if (now - m_lastBackupTime < kBackupInterval) return;
    const ProfileManager* profile = GlobalController::ProfileManager();
    // A counter of 0 means there is no save yet; one equal to m_backedUpCounter means the backend
    // already holds this save.
    if (!profile || profile->SavesFailing() || profile->State().saveCounter == 0 ||
        profile->State().saveCounter == m_backedUpCounter)
        return;
    BackUp();
}

// Leaves out the interval check, because there is no later frame to wait for.
void CloudSaveManager::OnApplicationQuit() {
    // The profile has saved by now (it quits first); the engine lets the requests finish.
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (m_phase != Phase::Ready || !profile || profile->SavesFailing() ||
        profile->State().saveCounter == m_backedUpCounter)
        return;
    // The running upload may carry an older save. The flag makes the manifest's success handler
    // start another one.
    if (m_uploading)
        m_backUpAgain = true;
    else
        BackUp();
}

// Gathers the description and the save text together and starts the upload. The counter is
// recorded in the manifest so that success can be tied to exactly this save.
void CloudSaveManager::BackUp() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!profile || !backend || !backend->IsClientLoggedIn()) return;
    CloudBackup::Manifest manifest;
    manifest.saveVersion = Orlu::SaveVersions::kCurrent;
    manifest.playTime = profile->State().inAppPlayTime;
    manifest.saveCounter = profile->State().saveCounter;
    manifest.contractIndex = profile->State().contractIndex;
    manifest.createdUtc = Orlu::TimeUtils::CurrentTimeInSeconds();
    // The chunks the current manifest names stay untouched until the new manifest replaces it.
    manifest.slot = m_remote ? CloudBackup::OtherSlot(m_remote->slot) : 'A';
    // Held until the manifest is accepted or a step fails, so that Update cannot start a second
    // upload into the same slot.
    m_uploading = true;
    m_lastBackupTime = eng::Runtime::Get().UnscaledTime();
    SendChunks(CloudBackup::Pack(Orlu::PlayerStorage::EncodedText(), std::move(manifest)), 0);
}

// Sends one batch and continues from its success answer, so batches never overlap. With 23 chunks,
// from is 0, 10 and 20, and the call with 23 sends the manifest.
void CloudSaveManager::SendChunks(CloudBackup::Packed packed, std::size_t from) {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend) {
        m_uploading = false;
        return;
    }
    if (from >= packed.chunks.size()) return SendManifest(packed.manifest);
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    const std::size_t to = std::min(packed.chunks.size(), from + kKeysPerWrite);
    for (std::size_t i = from; i < to; ++i) data[packed.chunks[i].first] = packed.chunks[i].second;
    eng::Handle<CloudSaveManager> self(this);
    backend->Client().Call(
        "UpdateUserData", {{"Data", std::move(data)}, {"Permission", "Private"}},
        [self, packed = std::move(packed), to](const nlohmann::json&) mutable {
            if (CloudSaveManager* me = self.Get()) me->SendChunks(std::move(packed), to);
        },
        [self](const PlayFabError& error) {
            // m_remote and m_backedUpCounter are unchanged, so a later attempt starts over at the
            // first chunk in the same slot.
            if (CloudSaveManager* me = self.Get()) me->m_uploading = false;
            eng::Log::Warning("The save backup was not sent: " + error.GenerateErrorReport());
        });
}

// This write makes the new backup the valid one; until it is accepted, the backend's manifest
// still names the old chunks.
void CloudSaveManager::SendManifest(const CloudBackup::Manifest& manifest) {
    BaaSManager* backend = GlobalController::BaaSManager();
    if (!backend) {
        m_uploading = false;
        return;
    }
    eng::Handle<CloudSaveManager> self(this);
    backend->Client().Call(
        "UpdateUserData",
        {{"Data", {{CloudBackup::kManifestKey, CloudBackup::ManifestText(manifest)}}},
         {"Permission", "Private"}},
        [self, manifest](const nlohmann::json&) {
            CloudSaveManager* me = self.Get();
            if (!me) return;
            // Moved on after acceptance, which turns the slot just written into the one the next
            // upload avoids.
            me->m_remote = manifest;
            // The counter comes from the uploaded manifest, not the profile, so a save made during
            // the upload still counts as not backed up.
            me->m_backedUpCounter = manifest.saveCounter;
            me->m_lastBackupUtc = manifest.createdUtc;
            me->m_uploading = false;
            // The request is cleared before BackUp runs, so one request at quit leads to one more
            // upload, not an endless chain.
            if (std::exchange(me->m_backUpAgain, false)) me->BackUp();
        },
        [self](const PlayFabError& error) {
            if (CloudSaveManager* me = self.Get()) me->m_uploading = false;
            eng::Log::Warning("The save backup's manifest was not sent: " + error.GenerateErrorReport());
        });
}

// The values are read when a report is made, not when the provider is registered. Slot and problem
// appear once they are known.
void CloudSaveManager::RegisterStateReport() {
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        nlohmann::json report = {{"state", PhaseName(m_phase)},
                                 {"lastBackupUtc", m_lastBackupUtc},
                                 {"saveCounter", m_backedUpCounter}};
        if (m_remote) report["slot"] = std::string(1, m_remote->slot);
        if (!m_lastProblem.empty()) report["problem"] = m_lastProblem;
        state["cloudSave"] = std::move(report);
    });
}

}  // namespace Caramora
