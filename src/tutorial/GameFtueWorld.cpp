#include "src/tutorial/GameFtueWorld.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/ChargeAction.h"
#include "src/interaction/EmoteAction.h"
#include "src/interaction/InputManager.h"
#include "src/interaction/SweetAction.h"
#include "src/interaction/TapController.h"
#include "src/persistence/ProfileManager.h"
#include "src/persistence/StatsManager.h"
#include "src/staff/EmoteStatusManager.h"
#include "src/tutorial/TheGuideGuyUI.h"
#include "src/world/FactoryBuildup.h"
#include "src/world/FtueGoldenSweet.h"
#include "src/world/SweetBehaviour.h"

namespace Caramora {
namespace {

using E = FtueEnableArgs;

std::size_t Index(E which) {
    return static_cast<std::size_t>(which);
}

template <class F>
bool AnyLessonObject(F&& test) {
    for (const auto& handle : ChargeAction::All())
        if (const ChargeAction* a = handle.Get(); a && a->m_requiredForFtue && test(*a)) return true;
    return false;
}

}  // namespace

GameFtueWorld::GameFtueWorld() {
    m_switches.fill(true);
    m_switches[Index(E::PermCharge)] = false;
    m_switches[Index(E::UnlimitedTap)] = false;
}

bool GameFtueWorld::IntroCameraReady() const {
    const IntroController* intro = GlobalController::IntroController();
    return intro && intro->IsCameraReady();
}

bool GameFtueWorld::FactoryBuildStarted() const {
    return FactoryBuildup::s_animStarted.Get();
}

bool GameFtueWorld::FactoryBuildRunning() const {
    return FactoryBuildup::s_animStarted.Get();
}

int GameFtueWorld::FactoryUpgradeLevel(const std::string& uid) const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return profile ? profile->GetLevelsOwnedOfFactoryUpgrade(uid) : 0;
}

int GameFtueWorld::TransportLevel(const std::string& uid) const {
    const ProfileManager* profile = GlobalController::ProfileManager();
    return profile ? profile->GetLevelsOwnedOfTransportSlotUpgrade(uid) : 0;
}

bool GameFtueWorld::SignificantZoom() const {
    const InputManager* input = GlobalController::InputManager();
    return input && input->SignificantZoom();
}

bool GameFtueWorld::SignificantMove() const {
    const InputManager* input = GlobalController::InputManager();
    return input && input->SignificantMove();
}

bool GameFtueWorld::TakeEmotePressed() {
    const bool pressed = EmoteAction::s_emoteActionPressed.Get();
    EmoteAction::s_emoteActionPressed = false;
    return pressed;
}

bool GameFtueWorld::AllLessonObjectsCharged() const {
    return !AnyLessonObject([](const ChargeAction& a) { return !a.IsCharged(); });
}

bool GameFtueWorld::AnyLessonObjectCharged() const {
    return AnyLessonObject([](const ChargeAction& a) { return a.IsCharged(); });
}

float GameFtueWorld::TapRatio() const {
    return TapController::GetTapRatio();
}

int GameFtueWorld::LifetimeTouches() const {
    const StatsManager* stats = GlobalController::StatsManager();
    return stats ? stats->GetLifeTimeNumberOfTouches() : 0;
}

bool GameFtueWorld::GoldSweetCollected() const {
    return FtueGoldenSweet::s_Collected.Get();
}

void GameFtueWorld::SetSwitch(FtueEnableArgs which, bool on) {
    if (which != E::Invalid) m_switches[Index(which)] = on;
    Apply();
}

void GameFtueWorld::Apply() {
    if (CameraManager* camera = GlobalController::CameraManager())
        camera->SetCameraControlFlag(m_switches[Index(E::CameraControl)]);
    TapController::s_tapsAllowed = m_switches[Index(E::TapInteraction)];
    InputManager::s_enableInteractions = m_switches[Index(E::OtherInteractions)];
    ChargeAction::s_enableInteractions = m_switches[Index(E::ChargeInteractions)];
    EmoteAction::s_enableInteractions = m_switches[Index(E::EmoteInteractions)];
    SweetAction::s_enableInteractions = m_switches[Index(E::SweetInteractions)];
    ChargeAction::s_permChargeFlag = m_switches[Index(E::PermCharge)];
    TapController::FTUEUnlimitedTapsFlag(m_switches[Index(E::UnlimitedTap)]);
    if (TheGuideGuyUI* guide = GlobalController::Get<TheGuideGuyUI>()) {
        if (m_guideShown)
            guide->Show(m_guideKey, m_guideOk);
        else
            guide->Hide();
    }
}

void GameFtueWorld::ClearEmotes() {
    EmoteStatusManager::ResetToAvailable();
}

void GameFtueWorld::ClearChargeCooldown() {
    ChargeAction::ResetCooldowns();
}

void GameFtueWorld::ShowChargeArrows() {
    for (const auto& handle : ChargeAction::All())
        if (ChargeAction* a = handle.Get(); a && a->m_requiredForFtue) a->ShowFtueArrow();
}

void GameFtueWorld::RefillTaps() {
    TapController::FTUERefillTaps();
}

void GameFtueWorld::ShowGoldSweet() {
    eng::Object* holder = eng::Runtime::Get().Find(FtueGoldenSweet::kObjectName);
    FtueGoldenSweet* lesson = holder ? holder->GetComponent<FtueGoldenSweet>() : nullptr;
    if (!lesson) return;
    // The lesson's zoom shows little of the factory, and less on a phone held upright: the sweet
    // comes where the middle of the screen looks, at its own height.
    const CameraManager* camera = GlobalController::CameraManager();
    if (SweetBehaviour* sweet = lesson->m_sweet.Get(); sweet && camera) {
        const eng::Ray ray = camera->GetCameraRay({static_cast<float>(eng::Screen::Width()) * 0.5f,
                                                   static_cast<float>(eng::Screen::Height()) * 0.5f});
        eng::Transform& at = sweet->transform();
        if (std::fabs(ray.direction.y) > 1e-3f)
            at.SetPosition(ray.GetPoint((at.Position().y - ray.origin.y) / ray.direction.y));
    }
    lesson->ShowSweet();
}

void GameFtueWorld::ZoomIn() {
    if (CameraManager* camera = GlobalController::CameraManager()) camera->ForceSetOrtho(kLessonZoom);
}

void GameFtueWorld::ZoomReset() {
    if (CameraManager* camera = GlobalController::CameraManager()) camera->ResetValuesToStart();
}

void GameFtueWorld::AnalyticEvent(const std::string& step) {
    eng::Runtime::Get().GetAnalytics().DesignEvent(fmt::format("FTUE:{}", step));
}

void GameFtueWorld::ShowGuide(const std::string& textKey, bool withOkButton) {
    m_guideShown = true;
    m_guideKey = textKey;
    m_guideOk = withOkButton;
    Apply();
}

void GameFtueWorld::HideGuide() {
    m_guideShown = false;
    Apply();
}

}  // namespace Caramora
