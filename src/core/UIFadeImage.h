/*
 * Declares a component in which one stored transparency serves both the fades and the drawing. The
 * shorter overloads fill in the configured duration and tint, then lead to Fade, which records
 * what Update works from. There is one slot for the fade and its callback, so a new timed fade
 * replaces the running one.
 */
#pragma once
// Fades an interface image (or its transparency group) between invisible and opaque over time.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/math/Vec3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Orlu::UI {

class UIFadeImage : public eng::Component {
public:
    using Callback = std::function<void()>;

    void FadeIn(Callback callback = {}) { FadeIn(m_FadeInDurationInSec, std::move(callback)); }
    void FadeIn(eng::Color colour, Callback callback) {
        FadeIn(m_FadeInDurationInSec, colour, std::move(callback));
    }
    void FadeOut(Callback callback = {}) { FadeOut(m_FadeOutDurationInSec, std::move(callback)); }
    void FadeIn(float duration, Callback callback);
    void FadeIn(float duration, eng::Color colour, Callback callback);
    void FadeOut(float duration, Callback callback);
    void Fade(float duration, float target, Callback callback);
    bool IsRunning() const { return m_IsRunning; }
    float Transparency() const { return m_Transparency; }

    void Awake() override;
    void Update() override;

    // Read only in Awake, which clamps it to 0..1.
    float m_InitialTransparency = 1;
    eng::Color m_TintColor{};
    float m_FadeInDurationInSec = 1.0f;
    float m_FadeOutDurationInSec = 1.0f;

private:
    void Apply();

    eng::Handle<eng::ui::Image> m_image;
    eng::Handle<eng::ui::CanvasGroup> m_group;
    float m_Transparency = 1;
    // Progress per second: a fade of 4 seconds stores 0.25.
    float m_InverseDurationInSec = 1;
    bool m_IsRunning = false;
    float m_StartingTime = 0;
    float m_StartTransparency = 0;
    float m_TargetTransparency = 0;
    // FadeOut leaves this alone, so the image vanishes in the colour it last had.
    eng::Color m_TargetColor{};
    Callback m_callback;
};

}  // namespace Orlu::UI
