/*
 * Passes each call on to the UIFadeImage beside it, which does the fading.
 */
#include "src/core/SimpleSceneTransition.h"

#include "engine/core/Object.h"
#include "src/core/UIFadeImage.h"

namespace Orlu::UI {

// Looked up afresh on every call and null when the object has none; the fades then do nothing and
// IsRunning answers false.
UIFadeImage* SimpleSceneTransition::Fader() const {
    return gameObject().GetComponent<UIFadeImage>();
}

void SimpleSceneTransition::FadeIn(float duration) {
    if (UIFadeImage* f = Fader()) f->FadeIn(duration, {});
}

void SimpleSceneTransition::FadeIn(float duration, eng::Color colour) {
    if (UIFadeImage* f = Fader()) f->FadeIn(duration, colour, {});
}

void SimpleSceneTransition::FadeOut(float duration) {
    if (UIFadeImage* f = Fader()) f->FadeOut(duration, {});
}

bool SimpleSceneTransition::IsRunning() const {
    const UIFadeImage* f = Fader();
    return f && f->IsRunning();
}

}  // namespace Orlu::UI
