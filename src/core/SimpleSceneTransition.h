#pragma once
// A boot-screen layer: fades the UIFadeImage on the same object.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Orlu::UI {

class UIFadeImage;

class SimpleSceneTransition : public eng::Component {
public:
    void FadeIn(float duration);
    void FadeIn(float duration, eng::Color colour);
    void FadeOut(float duration);
    bool IsRunning() const;

private:
    UIFadeImage* Fader() const;
};

}  // namespace Orlu::UI
