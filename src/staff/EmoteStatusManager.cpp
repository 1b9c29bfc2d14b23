#include "src/staff/EmoteStatusManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SessionValue.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/ProductionInputs.h"
#include "src/persistence/ProfileManager.h"
#include "src/staff/StaffModifiers.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;
using IncrementType = StaffModifiers::IncrementType;

constexpr const char* kStateReportName = "emotes";

// Which containers the live workers hold. Not saved: a reload hands the workers back their own.
std::vector<bool>& Claims() {
    // Runs parallel to the containers: claims[i] tells whether a live worker holds list[i]. It may
    // be shorter than the list, and the rest then counts as free.
    static eng::SessionValue<std::vector<bool>> claims;
    return claims.Get();
}

std::vector<EmoteStatusContainer>& OwnList() {
    static eng::SessionValue<std::vector<EmoteStatusContainer>> own;
    return own.Get();
}

// The fallback also covers the time before the data manager exists.
float GameVar(const char* uid, float fallback) {
    const DataManager* data = GlobalController::DataManager();
    return data && data->HasGameVar(uid) ? data->GetGameVar(uid) : fallback;
}

// The two moods that run on the effect timer; the others, Cooldown and ReadyToGo, do not affect it
// in TickOne.
bool Active(Emotion e) {
    return e == Emotion::Happy || e == Emotion::Angry;
}

}  // namespace

// These starting values equal the fallbacks in ReadGameVars, so nothing changes when a game
// variable is absent.
float EmoteStatusManager::s_effectMaxTime = 60;
float EmoteStatusManager::s_boostCooldown = 900;
float EmoteStatusManager::s_baseEmoteRopGainPercent = 1;
float EmoteStatusManager::s_ropGainVarience = 0.2f;

std::vector<EmoteStatusContainer>& EmoteStatusManager::Containers() {
    ProfileManager* profile = GlobalController::ProfileManager();
    return profile ? profile->GetEmoteStatusContainers() : OwnList();
}

// Null for an index outside the list. Adding a container can move the whole list, so the pointer
// should not be kept across AssignAvailableEmote or LoadFromSave.
EmoteStatusContainer* EmoteStatusManager::At(int index) {
    auto& list = Containers();
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

float EmoteStatusManager::CalculateRopGainPercent(const EmoteStatusContainer& c) {
    return s_baseEmoteRopGainPercent * c.m_varianceMultiplier;
}

// The two percentages become fractions here: 100 turns into a base of 1 and 20 into a variance of
// 0.2.
void EmoteStatusManager::ReadGameVars() {
    s_effectMaxTime = GameVar("UID_WORKER_EMOTE_EFFECT_MAX_TIME", 60);
    s_boostCooldown = GameVar("UID_WORKER_EMOTE_BOOST_COOLDOWN", 900);
    s_baseEmoteRopGainPercent = GameVar("UID_BASE_EMOTE_ROP_GAIN_PERCENT", 100) / 100.0f;
    s_ropGainVarience = GameVar("UID_BASE_EMOTE_ROP_GAIN_VARIENCE_PERCENT", 20) / 100.0f;
}

void EmoteStatusManager::PreloaderFinished() {
    ReadGameVars();
}

// The flags in a loaded list come from an earlier session, so the live claims overwrite them. With
// claims of held, free, held and a single saved container, the list grows to three, of which the
// first and last are in use.
void EmoteStatusManager::ClaimAgain() {
    auto& list = Containers();
    auto& claims = Claims();
    // Workers that outnumber the saved list get new containers; no saved one is dropped.
    while (list.size() < claims.size()) list.push_back({});
    for (std::size_t i = 0; i < list.size(); ++i) list[i].m_isBeingUsed = i < claims.size() && claims[i];
}

void EmoteStatusManager::LoadFromSave(int elapsed) {
    // The durations have to be current before the time away is measured against them.
    ReadGameVars();
    ClaimAgain();
    const float away = static_cast<float>(std::max(0, elapsed));
    for (EmoteStatusContainer& c : Containers()) {
        c.m_requiresVisualUpdate = true;
        c.m_effectTimer += away;
        float cooling = away;
        if (Active(c.m_emotion) && c.m_effectTimer > s_effectMaxTime) {
            // Only the time left after the mood ran out counts as cooling. A happy worker at 50
            // seconds of 60, away for 100, reaches 150; the 90 left over bring a cooldown of 900
            // down to 810.
            cooling = std::floor(c.m_effectTimer - s_effectMaxTime);
            c.m_emotion = Emotion::Cooldown;
            c.m_effectTimer = 0;
            c.m_boostCooldownTimer = s_boostCooldown;
        }
        if (!Active(c.m_emotion)) c.m_boostCooldownTimer -= cooling;
        // A cooldown that ran out while away stops at 0 with the mood still at Cooldown; the next
        // TickOne turns it to ReadyToGo.
        c.m_boostCooldownTimer = std::clamp(c.m_boostCooldownTimer, 0.0f, s_boostCooldown);
    }
    // Production sees the updated moods at once instead of after the next Tick.
    FeedProduction();
}

// The limit is tested before the time is added, so a mood ends on the tick after its timer reaches
// the maximum. ReadyToGo has no branch because time alone does not change it.
void EmoteStatusManager::TickOne(EmoteStatusContainer& c, float dt, float cooldownSpeed) {
    if (Active(c.m_emotion)) {
        if (c.m_effectTimer < s_effectMaxTime) {
            c.m_effectTimer += dt;
            return;
        }
        c.m_emotion = Emotion::Cooldown;
        c.m_effectTimer = 0;
        c.m_boostCooldownTimer = s_boostCooldown;
        c.m_requiresVisualUpdate = true;
    } else if (c.m_emotion == Emotion::Cooldown) {
        c.m_boostCooldownTimer -= cooldownSpeed * dt;
        if (c.m_boostCooldownTimer <= 0) {
            c.m_emotion = Emotion::ReadyToGo;
            c.m_requiresVisualUpdate = true;
        }
    }
}

void EmoteStatusManager::Tick(float dt) {
    const float m =
        StaffModifiers::Bounded(IncrementType::EMPLOYEE_TAP_BONUS_TIME, "EMPLOYEE_TAP_BONUS_TIME");
    // Starts from the game variable each frame, not from the last result, so the staff bonus does
    // not pile up. A modifier of 0.5 turns 60 seconds into 90.
    s_effectMaxTime = GameVar("UID_WORKER_EMOTE_EFFECT_MAX_TIME", 60) * (1 + m);
    const float c = std::clamp(StaffModifiers::Of(IncrementType::EMPLOYEE_TAP_COOLDOWN), -0.9999f, 0.9999f);
    // No modifier gives speed 1. A modifier of 0.5 gives 0.75, so a cooldown of 900 takes 1200
    // seconds, and -0.5 gives 1.25. The clamp keeps the speed between 0.5 and 1.5.
    const float speed = eng::Mathf::Lerp(0.5f, 1.5f, (1 - c) * 0.5f);
    for (EmoteStatusContainer& container : Containers()) TickOne(container, dt, speed);
    FeedProduction();
}

void EmoteStatusManager::FeedProduction() {
    const auto& list = Containers();
    auto& effects = ProductionInputs::Emotes();
    // Matches the list's length so that indexes agree and effects of an earlier, longer list
    // disappear.
    effects.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        effects[i].m_isBeingUsed = list[i].m_isBeingUsed;
        // The cast needs both enums to give the same number to the same mood.
        effects[i].m_emotion = static_cast<EmoteRopEffect::Emotion>(list[i].m_emotion);
        effects[i].m_ropGainPercent = CalculateRopGainPercent(list[i]);
    }
}

int EmoteStatusManager::AssignAvailableEmote() {
    auto& list = Containers();
    auto& claims = Claims();
    std::size_t index = 0;
    while (index < list.size() && list[index].m_isBeingUsed) ++index;
    if (index == list.size()) list.push_back({});
    EmoteStatusContainer& c = list[index];
    c.m_isBeingUsed = true;
    c.m_requiresVisualUpdate = true;
    c.m_varianceMultiplier = 1 + eng::Random::Scenery().Range(-s_ropGainVarience, s_ropGainVarience);
    if (claims.size() <= index) claims.resize(index + 1, false);
    claims[index] = true;
    return static_cast<int>(index);
}

// The container stays in the list, because erasing it would shift the indexes that other workers
// hold.
void EmoteStatusManager::FreeEmote(int index) {
    EmoteStatusContainer* c = At(index);
    if (!c) {
        eng::Log::Error("FreeEmote should always find one");
        return;
    }
    if (!c->m_isBeingUsed) eng::Log::Error("FreeEmote isbeingused is false, this shouldn't happen");
    c->m_isBeingUsed = false;
    auto& claims = Claims();
    // The claim must go too, or the next ClaimAgain would mark the container as held once more.
    if (static_cast<std::size_t>(index) < claims.size()) claims[static_cast<std::size_t>(index)] = false;
}

// Also covers containers that no worker holds at the moment.
void EmoteStatusManager::ResetToAvailable() {
    for (EmoteStatusContainer& c : Containers()) {
        c.m_emotion = Emotion::ReadyToGo;
        c.m_requiresVisualUpdate = true;
    }
}

void EmoteStatusManager::Awake() {
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_PreloaderFinished,
                         EventCallback(this, &EmoteStatusManager::OnPreloaderFinished));
    bus.RegisterListener(EventNames::m_LoadingProfileData,
                         EventCallback(this, &EmoteStatusManager::OnProfileLoaded));
    RegisterStateReport();
}

void EmoteStatusManager::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_PreloaderFinished,
                           EventCallback(this, &EmoteStatusManager::OnPreloaderFinished));
    bus.UnregisterListener(EventNames::m_LoadingProfileData,
                           EventCallback(this, &EmoteStatusManager::OnProfileLoaded));
    // The report's callback does not depend on this object, but its entry is removed along with
    // the component that added it.
    StateReport::RemoveProvider(kStateReportName);
}

void EmoteStatusManager::OnPreloaderFinished(const Orlu::Events::EventArg&) {
    PreloaderFinished();
    // Update does nothing until now, so no mood advances before the game variables have been read.
    m_ready = true;
}

void EmoteStatusManager::OnProfileLoaded(const Orlu::Events::EventArg&) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    // Without a profile no time counts as away, and the manager's own list is brought up to date
    // instead.
    LoadFromSave(profile ? profile->GetTimeElapsedFromSave() : 0);
}

void EmoteStatusManager::Update() {
    if (m_ready) Tick(eng::Time::deltaTime());
}

void EmoteStatusManager::RegisterStateReport() {
    StateReport::SetProvider(kStateReportName, [](nlohmann::json& state) {
        // Indexed by the mood's number, so the labels below must follow the order of the Emotion
        // values. Containers without a worker are left out.
        int counts[4] = {};
        for (const EmoteStatusContainer& c : Containers())
            if (c.m_isBeingUsed) ++counts[static_cast<int>(c.m_emotion)];
        state["emotes"] = {
            {"Happy", counts[0]}, {"Angry", counts[1]}, {"ReadyToGo", counts[2]}, {"Cooldown", counts[3]}};
    });
}

}  // namespace Caramora
