#pragma once
// A loaded scene with one root canvas at 1280x720 and helpers to place widgets in it.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/TestRuntime.h"

namespace testing_support {

class UiFixture {
public:
    ~UiFixture() {
        eng::Screen::SetSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
        eng::Screen::SetPixelsPerPoint(1);
    }
    UiFixture() {
        eng::Screen::SetSize(1280, 720);
        eng::Screen::SetPixelsPerPoint(1);
        rt->Scenes().Register("Tests/Ui", [this](eng::Scene& s) {
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<eng::ui::Canvas>();
            events = &s.CreateObject("EventSystem").AddComponent<eng::ui::EventSystem>();
        });
        scene = rt->Scenes().LoadScene("Tests/Ui");
    }

    // A child of `parent` (the canvas by default) at a fixed rectangle, bottom-left corner given.
    eng::Object& Box(const std::string& name, float x, float y, float w, float h,
                     eng::Object* parent = nullptr) {
        eng::Object& o = (parent ? *parent : *canvas).CreateChild(name);
        auto& rt = o.AddComponent<eng::ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        return o;
    }
    eng::ui::Image& Picture(eng::Object& o) { return o.AddComponent<eng::ui::Image>(); }

    // One frame with the mouse pressed (or released) at a point.
    void Mouse(eng::Vec2 at, bool down) {
        eng::Input::Get().SetMousePosition(at);
        eng::Input::Get().SetMouseButton(down);
        rt.Frames(1);
        eng::Input::Get().EndFrame();
    }
    void Click(eng::Vec2 at) {
        Mouse(at, true);
        Mouse(at, false);
    }

    TestRuntime rt;
    eng::Scene* scene = nullptr;
    eng::Object* canvas = nullptr;
    eng::ui::EventSystem* events = nullptr;
};

}  // namespace testing_support
