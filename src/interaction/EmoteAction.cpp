/*
 * Turns taps on an object into mood changes and shows the mood through a timer, a picture and a
 * floating label. The state lives in a container assigned by EmoteStatusManager and found by
 * index, so methods look it up afresh and give up when it is missing. OnInteract changes the
 * emotion, UpdateVisuals switches on the parts that fit it, and Update animates them frame by
 * frame. OnDestroy frees the container taken in Awake and destroys the label.
 */
#include "src/interaction/EmoteAction.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "src/core/GlobalController.h"
#include "src/economy/NumberFormat.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/WorldText.h"
#include "src/persistence/StatsManager.h"
#include "src/staff/EmoteStatusManager.h"

namespace Caramora {
namespace {

constexpr eng::Color kGreen{0.2f, 0.85f, 0.3f, 1};
constexpr eng::Color kRed{0.95f, 0.25f, 0.25f, 1};
constexpr eng::Color kCyan{0.2f, 0.85f, 0.95f, 1};
constexpr float kLabelFont = 26;

}  // namespace

void EmoteAction::Awake() {
    BeepAction::Awake();
    m_emoteContainer = EmoteStatusManager::AssignAvailableEmote();
    MakeLabel();
    // The first Update then sets up the visuals for whatever emotion the container already holds.
    if (EmoteStatusContainer* c = EmoteStatusManager::At(m_emoteContainer)) c->m_requiresVisualUpdate = true;
}

void EmoteAction::MakeLabel() {
    eng::Scene* scene = gameObject().GetScene();
    if (!scene) return;
    WorldText& label = WorldText::Create(*scene, "EmoteLabel", kLabelFont);
    label.m_anchor = &gameObject();
    m_inWorldText = &label;
    ResetWorldTextInfo();
    label.gameObject().SetActive(false);
}

void EmoteAction::OnDestroy() {
    FreeEmote();
    if (WorldText* label = m_inWorldText.Get()) eng::Runtime::Get().Destroy(label->gameObject());
    BeepAction::OnDestroy();
}

void EmoteAction::FreeEmote() {
    if (m_emoteContainer < 0) return;
    EmoteStatusManager::FreeEmote(m_emoteContainer);
    // The index -1 marks the container as returned, so a second call cannot free one that may by
    // then belong to another object.
    m_emoteContainer = -1;
}

void EmoteAction::ResetWorldTextInfo() {
    if (WorldText* label = m_inWorldText.Get()) label->m_offset = {0, m_startingYPos, 0};
    m_textAnimTimer = 0;
}

void EmoteAction::OnInteract() {
    s_emoteActionPressed = true;
    const CameraManager* camera = GlobalController::CameraManager();
    EmoteStatusContainer* c = EmoteStatusManager::At(m_emoteContainer);
    // Taps are dropped while the view is too far out, but s_emoteActionPressed above has been set
    // already.
    if (!c || !camera || !camera->ShowFactoryInside()) return;
    const Emotion before = c->m_emotion;
    std::shared_ptr<const eng::AudioClip> sound = m_soundTapCooldown;
    if (before == Emotion::Happy) {
        // A tap during the boost turns it into a penalty; the effect timer is not reset here,
        // unlike for a fresh boost.
        c->m_emotion = Emotion::Angry;
        ResetWorldTextInfo();
        sound = m_soundTapNegative;
    } else if (before == Emotion::Angry) {
        sound = m_soundTapNegative;
    } else if (before == Emotion::ReadyToGo && c->m_boostCooldownTimer <= 0) {
        c->m_effectTimer = 0;
        c->m_emotion = Emotion::Happy;
        sound = m_soundTapPositive;
        ResetWorldTextInfo();
        if (WorldText* label = m_inWorldText.Get()) label->gameObject().SetActive(true);
        if (StatsManager* stats = GlobalController::StatsManager())
            stats->IncrementLifeTimeStaffMotivations();
    }
    Beep(sound);
    UpdateVisuals();
    m_emojiShowTimer = m_emojiToggleTimer = 0;
    // Must follow UpdateVisuals, which clears the flag; a changed emotion thus gets another
    // refresh in the next Update.
    if (c->m_emotion != before) c->m_requiresVisualUpdate = true;
}

void EmoteAction::UpdateVisuals() {
    EmoteStatusContainer* c = EmoteStatusManager::At(m_emoteContainer);
    if (!c) return;
    const Emotion e = c->m_emotion;
    const bool timed = e != Emotion::ReadyToGo;
    const bool labelled = e == Emotion::Happy || e == Emotion::Angry;
    if (eng::Object* timer = m_timer.Get()) timer->SetActive(timed);
    if (eng::Object* picture = m_picture.Get()) picture->SetActive(!timed);
    if (m_timerMaterial) {
        const eng::Color bar = e == Emotion::Happy ? kGreen : e == Emotion::Angry ? kRed : kCyan;
        m_timerMaterial->SetColor(kBarColour, bar);
        m_timerMaterial->SetColor(bar);  // what the renderer draws
    }
    if (m_pictureMaterial && !timed) m_pictureMaterial->SetFloat(kMainTex, m_waitingSprite);
    if (WorldText* label = m_inWorldText.Get()) label->gameObject().SetActive(labelled);
    c->m_requiresVisualUpdate = false;
}

void EmoteAction::AnimateLabel(float dt, bool happy) {
    WorldText* label = m_inWorldText.Get();
    const EmoteStatusContainer* c = EmoteStatusManager::At(m_emoteContainer);
    if (!label || !c) return;
    m_textAnimTimer += dt;
    // The number counts up over half a second: a gain of 12% reads 6% at 0.25 seconds.
    const float percent =
        EmoteStatusManager::CalculateRopGainPercent(*c) * 100 * eng::Mathf::Clamp01(2 * m_textAnimTimer);
    label->Label().text =
        fmt::format("{}{}%", happy ? "+" : "-", NumberFormat::Format(static_cast<double>(percent), "N1"));
    eng::Color colour = happy ? kGreen : kRed;
    // Alpha stays at 1 or above for the first second, then falls to 0 at two seconds: it is 0.5 at
    // 1.5 seconds, when the label has also risen by 0.5.
    colour.a = 1 - (std::clamp(m_textAnimTimer, 0.0f, 2.0f) - 1);
    label->Label().color = colour;
    if (m_textAnimTimer > 1) label->m_offset.y = m_startingYPos + (m_textAnimTimer - 1);
}

void EmoteAction::ShowFill(float fill) {
    if (m_timerMaterial) m_timerMaterial->SetFloat(kFillPercentage, fill);
    // The timer's "Fill" disc shrinks as the time runs out.
    if (eng::Object* disc = m_timer ? m_timer->FindChild("Fill") : nullptr) {
        // Half a fill gives a size of 0.6; an empty one still leaves 0.2, so the disc does not
        // vanish.
        const float size = 0.2f + 0.8f * eng::Mathf::Clamp01(fill);
        disc->transform().localScale = {size, disc->transform().localScale.y, size};
    }
}

void EmoteAction::Update() {
    BeepAction::Update();
    EmoteStatusContainer* c = EmoteStatusManager::At(m_emoteContainer);
    if (!c) return;
    const float dt = eng::Time::deltaTime();
    const Emotion e = c->m_emotion;
    if (e == Emotion::Happy || e == Emotion::Angry) {
        // The effect timer is elapsed time, starting from 0, hence the subtraction: 4 of 10 leaves
        // 0.6. The cooldown timer below is time left and needs none.
        ShowFill(1 - c->m_effectTimer / EmoteStatusManager::s_effectMaxTime);
        AnimateLabel(dt, e == Emotion::Happy);
    } else if (e == Emotion::Cooldown) {
        ShowFill(c->m_boostCooldownTimer / EmoteStatusManager::s_boostCooldown);
    } else {
        // The remainder keeps the timer within one cycle; a tap sets it to 0, which restarts the
        // blink with the picture shown.
        m_emojiToggleTimer = std::fmod(m_emojiToggleTimer + dt, kBlinkCycle);
        if (eng::Object* picture = m_picture.Get()) picture->SetActive(m_emojiToggleTimer < c_emojiShowTime);
    }
    if (c->m_requiresVisualUpdate) UpdateVisuals();
}

}  // namespace Caramora
