/*
 * Runs a fade as state that Fade sets up and Update advances each frame. The elapsed share of the
 * duration gives a wanted visibility, and the shown visibility follows it with a slight lag. Apply
 * then writes the result to the components, even when no fade is running.
 */
#include "src/core/UIFadeImage.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Orlu::UI {
namespace {

// Share of the remaining distance covered each frame: smooths the last steps of a fade.
constexpr float kFollow = 0.75f;
// Below this visibility the image stops catching touches.
constexpr float kTouchThreshold = 0.01f;

}  // namespace

void UIFadeImage::Awake() {
    m_image = gameObject().GetComponent<eng::ui::Image>();
    m_group = gameObject().GetComponent<eng::ui::CanvasGroup>();
    m_IsRunning = false;
    m_TargetColor = m_TintColor;
    m_Transparency = eng::Mathf::Clamp01(m_InitialTransparency);
    if (auto* image = m_image.Get()) {
        image->color = m_TintColor;
        image->color.a *= m_Transparency;
    }
}

void UIFadeImage::FadeIn(float duration, Callback callback) {
    FadeIn(duration, m_TintColor, std::move(callback));
}

void UIFadeImage::FadeIn(float duration, eng::Color colour, Callback callback) {
    m_TargetColor = colour;
    Fade(duration, 1, std::move(callback));
}

void UIFadeImage::FadeOut(float duration, Callback callback) {
    Fade(duration, 0, std::move(callback));
}

void UIFadeImage::Fade(float duration, float target, Callback callback) {
    if (duration == 0) {
        m_Transparency = target;
        m_IsRunning = false;
        return;
    }
    m_IsRunning = true;
    m_callback = std::move(callback);
    m_StartingTime = eng::Time::time();
    m_InverseDurationInSec = 1.0f / duration;
    // Starting from the visibility now shown lets a fade that interrupts another continue without
    // a jump.
    m_StartTransparency = eng::Mathf::Clamp01(m_Transparency);
    m_TargetTransparency = target;
}

void UIFadeImage::Update() {
    if (m_IsRunning) {
        const float t = (eng::Time::time() - m_StartingTime) * m_InverseDurationInSec;
        const float c = eng::Mathf::Clamp01(
            eng::Mathf::LerpUnclamped(m_StartTransparency, m_TargetTransparency, std::min(t, 1.0f)));
        // Closes three quarters of the gap: with 0.2 shown and 0.6 wanted, the step is 0.4 * 0.75
        // and 0.5 is shown next.
        m_Transparency += (c - m_Transparency) * kFollow;
        // Time alone can't end the fade, because the shown value still trails the wanted one when
        // t reaches 1.
        if (t >= 1 && eng::Mathf::Approximately(m_Transparency, c)) {
            m_IsRunning = false;
            m_Transparency = c;
            // Moved to a local after the running flag is cleared, so the callback may start
            // another fade and store its own callback.
            if (auto done = std::move(m_callback)) done();
        }
    }
    Apply();
}

void UIFadeImage::Apply() {
    eng::Color colour = m_TargetColor;
    // With a group, its alpha carries the fade and the image keeps the colour's own alpha;
    // otherwise the fade is multiplied into the image.
    if (auto* group = m_group.Get())
        group->alpha = m_Transparency;
    else
        colour.a *= m_Transparency;
    if (auto* image = m_image.Get()) {
        image->color = colour;
        image->raycastTarget = m_Transparency * colour.a > kTouchThreshold;
    }
}

}  // namespace Orlu::UI
