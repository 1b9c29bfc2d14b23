/*
 * Turns the tap ratio into one level each frame and passes it to the tank's sugar and to the
 * pipes. Start has to run first: it stores the sugar's full height before ShowLevel scales it, and
 * lays the pipes that ShowLevel fills.
 */
#include "src/world/SugarStorageLink.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "src/interaction/TapController.h"
#include "src/world/SugarStoragePipe.h"

namespace Caramora {

void SugarStorageLink::Start() {
    if (eng::Object* volume = m_volume.Get()) m_fullHeight = volume->transform().localScale.y;
    LayPipes();
}

void SugarStorageLink::LayPipes() {
    eng::Runtime& runtime = eng::Runtime::Get();
    const eng::Object* factory = runtime.FindWithTag(kFactoryLinkTag);
    if (!factory || !m_cableTemplate) return;
    const eng::Vec3 end = factory->transform().Position();
    for (const auto& child : gameObject().Children()) {
        if (child->Tag() != kPipeLinkTag) continue;
        eng::Object& pipe = runtime.Instantiate(m_cableTemplate, child.get(), "Pipe");
        const eng::Vec3 forward = child->transform().Rotation() * eng::Vec3{0, 0, 1};
        pipe.transform().SetRotation(eng::Quat::LookRotation(forward * -1.0f));
        // The length is the gap along x alone: a joint at x 3 and the factory at x 8 give a scale
        // of 5.
        pipe.transform().localScale.x = std::fabs(end.x - child->transform().Position().x);
        m_pipes.emplace_back(&pipe.AddComponent<SugarStoragePipe>());
    }
}

void SugarStorageLink::Update() {
    ShowLevel(1 - TapController::GetTapRatio());
}

void SugarStorageLink::ShowLevel(float left) {
    if (eng::Object* volume = m_volume.Get()) {
        // Scaled from the stored full height and not the current one, or the sugar would shrink
        // further every frame.
        volume->transform().localScale.y = m_fullHeight * left;
        volume->SetActive(left > kHiddenLevel);
    }
    for (const auto& pipe : m_pipes)
        if (SugarStoragePipe* p = pipe.Get()) p->SetFill(left);
}

}  // namespace Caramora
