#include "src/interaction/TapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "src/audio/AudioManager.h"
#include "src/boosts/BoostsManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/StateReport.h"
#include "src/data/DataManager.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/GameCalculations.h"
#include "src/economy/ProductionModel.h"
#include "src/interaction/ISweetSpawner.h"
#include "src/interaction/TapProductionAction.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/staff/AccidentManager.h"

namespace Caramora {
namespace {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

constexpr const char* kStateReportName = "tap";

void PlaySound(SoundClips clip) {
    if (AudioManager* audio = GlobalController::AudioManager()) audio->PlaySFXUI(clip);
}

}  // namespace

void TapController::Awake() {
    // These are static and outlive the component, so a new controller must reset them itself.
    s_tapsAllowed = true;
    s_ftueUnlimitedTapsFlag = false;
    s_cashRateAbsoluteBase = s_currentCashRatePerSecond = s_highestCurrentCashRatePerSecond = 0;
    s_factoryVisualPowerRatio = s_maxTapsContainer = s_estimateTimeUntilFull = 0;
    TakeManagers();
    RegisterStateReport();
    auto& bus = EventManager::Instance();
    bus.RegisterListener(EventNames::m_LoadingProfileData, EventCallback(this, &TapController::UpdateTimers));
    bus.RegisterListener(EventNames::m_AfterPreloaderFinished,
                         EventCallback(this, &TapController::AfterPreloaderFinished));
    bus.RegisterListener(EventNames::m_FactorySceneLoaded,
                         EventCallback(this, &TapController::FactoryLoaded));
    const DataManager* data = GlobalController::DataManager();
    // The listeners are already registered by now, so OnDestroy has the same set to remove whether
    // or not the tuning values could be read.
    if (!data) return;
    m_maxTapRopMultiplier = data->GetGameVar("UID_MAX_TAP_ROP_MULTIPLIER");
    m_tapRecoveryPerSecond = data->GetGameVar("UID_TAP_RECOVERY_PER_SECOND");
    m_tapRecoveryWaitTime = data->GetGameVar("UID_RECOVERY_DELAY");
    m_visualPowerModifier = data->GetGameVar("UID_VISUAL_POWER_MOD");
}

void TapController::TakeManagers() {
    // Only empty handles are filled, so this can be repeated until all the managers exist.
    if (!m_statsManager) m_statsManager = GlobalController::StatsManager();
    if (!m_currencyManager) m_currencyManager = GlobalController::CurrencyManager();
    if (!m_boostsManager) m_boostsManager = GlobalController::BoostsManager();
}

void TapController::OnDestroy() {
    auto& bus = EventManager::Instance();
    bus.UnregisterListener(EventNames::m_LoadingProfileData,
                           EventCallback(this, &TapController::UpdateTimers));
    bus.UnregisterListener(EventNames::m_AfterPreloaderFinished,
                           EventCallback(this, &TapController::AfterPreloaderFinished));
    bus.UnregisterListener(EventNames::m_FactorySceneLoaded,
                           EventCallback(this, &TapController::FactoryLoaded));
    // The provider captured this controller, so it must not outlive it.
    StateReport::RemoveProvider(kStateReportName);
}

void TapController::RegisterStateReport() {
    StateReport::SetProvider(kStateReportName, [this](nlohmann::json& state) {
        state["moneyPerSecond"] = s_currentCashRatePerSecond;
        state["absoluteBaseMoney"] = s_cashRateAbsoluteBase;
        state["ropFactory"] = GameCalculations::CalculateFactoryROP(1.0f);
        state["svCombined"] = GameCalculations::CalculateCombinedSweetValue();
        state["tapUsed"] = Used();
        state["tapCapacity"] = s_maxTapsContainer;
        state["tapPower"] = m_additionalPowerRatio;
        state["accidentActive"] = AccidentManager::m_IsAccidentActive;
    });
}

float TapController::GetTapRatio() {
    return s_maxTapsContainer > 0 ? Used() / s_maxTapsContainer : 0.0f;
}

double TapController::TakeTapEarnings() {
    const double earned = std::max(0.0, s_tapEarnings);
    s_tapEarnings = 0;
    return earned;
}

double TapController::GetBonus() {
    // Before the first paid frame there is no base to compare with.
    if (s_cashRateAbsoluteBase <= 0) return 0;
    // A base of 100 and a current rate of 250 give 1.5, that is, 150 percent on top.
    return (s_currentCashRatePerSecond - s_cashRateAbsoluteBase) / s_cashRateAbsoluteBase;
}

float TapController::RecoveryRate(const ProductionInputs& in) const {
    return ProductionModel::TapRecoveryPerSecond(in, m_tapRecoveryPerSecond);
}

void TapController::RefreshCapacity() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    const Contract* contract =
        profile && data ? data->GetCopyContractByIndex(profile->GetContractIndex()) : nullptr;
    // Every contract holds at least one unit; a missing one must not leave an empty storage.
    s_maxTapsContainer = contract ? static_cast<float>(std::max(1, contract->GetMaxTapsContainer())) : 1.0f;
}

// Despite the profile field's name, the value grows with taps and falls with recovery. Without a
// profile the caller gets a shared dummy that is zeroed on each call, so writes to it are lost.
float& TapController::Used() {
    static float none = 0;
    if (ProfileManager* profile = GlobalController::ProfileManager())
        return profile->State().tapAmountRemaining;
    none = 0;
    return none;
}

// The storage recovers for the time away once per load of the profile, however often this runs.
void TapController::UpdateTimers(const Orlu::Events::EventArg&) {
    const ProfileManager* profile = GlobalController::ProfileManager();
    if (!profile || profile->LoadCount() == m_recoveredForLoad) return;
    const int elapsed = profile->GetTimeElapsedFromSave();
    // Returning before the load is marked leaves it open, so a later call can still credit the
    // time away.
    if (elapsed < 1) return;
    m_recoveredForLoad = profile->LoadCount();
    RefreshCapacity();
    // With 80 used, a rate of 0.5 and 60 seconds away, 50 stay used. The capacity must be
    // refreshed first, since it is the upper limit of the clamp.
    const float used = Used() - RecoveryRate(ProductionInputs::Gather()) * static_cast<float>(elapsed);
    Used() = std::clamp(used, 0.0f, s_maxTapsContainer);
}

void TapController::AfterPreloaderFinished(const Orlu::Events::EventArg& evt) {
    // UpdateTimers can return before it refreshes the capacity, so that is done here before Update
    // is let through.
    RefreshCapacity();
    UpdateTimers(evt);
    m_ready = true;
}

void TapController::FactoryLoaded(const Orlu::Events::EventArg&) {
    LoadSweetSpawnerGO();
}

void TapController::LoadSweetSpawnerGO() {
    m_sweetSpawnerComponent = nullptr;
    eng::Object* object = eng::Runtime::Get().Find(kSweetSpawnerName);
    // Found by its interface but held as an engine component, which is why each use casts it back.
    if (ISweetSpawner* spawner = object ? object->GetComponent<ISweetSpawner>() : nullptr)
        m_sweetSpawnerComponent = dynamic_cast<eng::Component*>(spawner);
}

bool TapController::ScriptTapProduction(int count, double perSecond) {
    eng::Object* object = eng::Runtime::Get().Find(kObjectName);
    TapController* controller = object ? object->GetComponent<TapController>() : nullptr;
    if (!controller || count < 0) return false;
    // Repeated calls add to the taps still due but replace the rate for all of them.
    controller->m_scriptedTapsLeft += count;
    controller->m_scriptedTapsPerSecond = perSecond;
    return true;
}

void TapController::PressScriptedTaps(double dt) {
    if (m_scriptedTapsLeft <= 0) return;
    if (m_scriptedTapsPerSecond > 0)
        m_scriptedTapCredit += m_scriptedTapsPerSecond * dt + 1e-9;
    else
        m_scriptedTapCredit = m_scriptedTapsLeft;
    const int presses = std::min(m_scriptedTapsLeft, static_cast<int>(std::floor(m_scriptedTapCredit)));
    m_scriptedTapCredit -= presses;
    m_scriptedTapsLeft -= presses;
    if (m_scriptedTapsLeft == 0) m_scriptedTapCredit = 0;
    for (int i = 0; i < presses; ++i) TapProductionAction().Run();
}

void TapController::ProductionButtonClicked() {
    if (!s_tapsAllowed) return;
    if (IsReserveEmpty()) {
        PlaySound(SoundClips::GameworldEmptyTap);
    } else {
        PlaySound(SoundClips::GameworldSuccesfulTap);
        CountSweetTap();
    }
    // Counted even when the storage is empty, so continued tapping can still hold off recovery in
    // UpdateStorage.
    ++m_tapsCount;
}

void TapController::CountSweetTap() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    const SweetData* sweet = profile && data ? data->GetSweetFromUID(profile->CurrentSweetUID()) : nullptr;
    if (!sweet) return;
    // With TapsToSpawn at 3, three taps only raise the counter and the fourth sends the sweet and
    // resets it.
    if (m_tapsToTriggerSweetSpawnCounter < sweet->TapsToSpawn()) {
        ++m_tapsToTriggerSweetSpawnCounter;
        return;
    }
    if (auto* spawner = dynamic_cast<ISweetSpawner*>(m_sweetSpawnerComponent.Get()))
        spawner->SpawnSweet(*sweet);
    m_tapsToTriggerSweetSpawnCounter = 0;
}

void TapController::AutoTapSpawnSweet() {
    const ProfileManager* profile = GlobalController::ProfileManager();
    DataManager* data = GlobalController::DataManager();
    const SweetData* sweet = profile && data ? data->GetSweetFromUID(profile->CurrentSweetUID()) : nullptr;
    auto* spawner = dynamic_cast<ISweetSpawner*>(m_sweetSpawnerComponent.Get());
    // Leaves the counter of manual taps alone, so automatic sweets do not shift the rhythm of the
    // player's own.
    if (sweet && spawner) spawner->SpawnSweet(*sweet);
}

void TapController::Update() {
    const double dt = eng::Runtime::Get().DeltaTime();
    PressScriptedTaps(dt);
    if (!m_ready) return;
    // The managers may wake after this controller; the registry caches them once found.
    if (!m_currencyManager || !m_boostsManager || !m_statsManager) TakeManagers();
    RefreshCapacity();
    const BoostsManager* boosts = m_boostsManager.Get();
    float taps = static_cast<float>(m_tapsCount) + (boosts ? boosts->GetAutoTapCountForFrame() : 0.0f);
    for (int due = m_boostsManager ? m_boostsManager->TakeAutoTapSweetsDue() : 0; due > 0; --due)
        AutoTapSpawnSweet();
    if (!s_tapsAllowed) taps = 0;
    bool tapping = false, empty = false;
    // The frame's production inputs, gathered once for every formula below.
    const ProductionInputs in = ProductionInputs::Gather();
    UpdateStorage(in, dt, taps, tapping, empty);
    if (m_maskMaterial) m_maskMaterial->SetFloat("_Progress", 1.0f - GetTapRatio());
    const float target = tapping && !empty ? m_maxTapRopMultiplier - 1.0f : 0.0f;
    const float t = std::clamp(static_cast<float>(dt), 0.0f, 1.0f);
    m_additionalPowerRatio += (target - m_additionalPowerRatio) * t;
    // The decay would otherwise approach 0 for ever through ever smaller (denormal) values.
    if (std::abs(target - m_additionalPowerRatio) < kPowerSnap) m_additionalPowerRatio = target;
    UpdateEarnings(in, dt);
    const float visual = m_additionalPowerRatio * m_visualPowerModifier;
    if (m_maskMaterial) m_maskMaterial->SetFloat("_Fade", visual);
    s_factoryVisualPowerRatio = visual;
    m_tapsCount = 0;
    s_estimateTimeUntilFull = Used() / RecoveryRate(in);
}

void TapController::UpdateStorage(const ProductionInputs& in, double dt, float taps, bool& tapping,
                                  bool& empty) {
    const float frame = static_cast<float>(dt);
    m_isRecovering = false;
    tapping = taps >= kIdleTapThreshold;
    if (!tapping) {
        m_currentWaitTime += frame;
        if (m_currentWaitTime >= m_tapRecoveryWaitTime) {
            Used() = std::clamp(Used() - frame * RecoveryRate(in), 0.0f, s_maxTapsContainer);
            m_isRecovering = true;
        }
    } else {
        // Recovery therefore needs an unbroken pause of the full waiting time.
        m_currentWaitTime = 0;
        // A tap uses one unit in a frame of 1 / kTapDrainFrameRate seconds, and more in a longer
        // one. With the unlimited flag set nothing drains, yet the frame still counts as tapping
        // and builds power.
        if (!s_ftueUnlimitedTapsFlag) Used() += taps * frame * kTapDrainFrameRate;
    }
    // Empty means that everything is used. Pinning the amount to the capacity makes recovery start
    // from there, also after the capacity has shrunk.
    empty = Used() >= s_maxTapsContainer;
    if (empty) {
        Used() = s_maxTapsContainer;
    } else if (m_tapsCount > 0) {
        if (StatsManager* stats = m_statsManager.Get()) stats->ModifyLifeTimeNumberOfTouches(m_tapsCount);
    }
}

void TapController::UpdateEarnings(const ProductionInputs& in, double dt) {
    s_cashRateAbsoluteBase = ProductionModel::FactoryRop(in, 1.0f) * ProductionModel::CombinedSweetValue(in);
    const BoostsManager* boosts = m_boostsManager.Get();
    const float boost =
        boosts && boosts->GetBoostDoubleProductionActive() ? BoostsManager::kDoubleProductionFactor : 1.0f;
    const float ratio = (1.0f + m_additionalPowerRatio) * boost;
    s_currentCashRatePerSecond = ProductionModel::Earned(in, 1.0f, ratio, false);
    if (m_additionalPowerRatio > 0)
        s_tapEarnings += (s_currentCashRatePerSecond - ProductionModel::Earned(in, 1.0f, boost, false)) * dt;
    s_highestCurrentCashRatePerSecond =
        std::max(s_highestCurrentCashRatePerSecond, s_currentCashRatePerSecond);
    if (CurrencyManager* wallet = m_currencyManager.Get())
        wallet->ModifyStandardCurrency(s_currentCashRatePerSecond * dt);
    if (StatsManager* stats = m_statsManager.Get()) stats->RecordEarningBonus(GetBonus());
}

}  // namespace Caramora
