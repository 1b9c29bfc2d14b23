#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxVolume.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/core/StateReport.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/InputManager.h"
#include "src/interaction/InteractAction.h"
#include "src/scenes/MenuPrefabs.h"
#include "src/ui/GenericPopup.h"
#include "src/ui/MenuManager.h"
#include "src/ui/UiBuilder.h"
#include "tests/common/TestRuntime.h"

using namespace Caramora;
using eng::Vec2;
using eng::Vec3;

namespace {

// Counts its taps; optionally stops the tap there, like a worker's emote.
class Tappable : public InteractAction {
public:
    void OnInteract() override { ++taps; }
    bool StopsTap() const override { return stops; }
    int taps = 0;
    bool stops = false;
};

// A camera rig looking straight down at the origin from 100 up, a level box around the origin, the
// intro (already finished unless told otherwise), the input manager with a blocking bar along the
// top of the screen, and a menu manager.
class World : public ::testing::Test {
protected:
    World() {
        eng::Screen::SetSize(1000, 500);
        rt->Scenes().Register("Tests/World", [this](eng::Scene& s) {
            s.CreateObject("GlobalController").AddComponent<GlobalController>();
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            eng::Object& rig = s.CreateObject("CameraManager");
            eng::Object& camObject = rig.CreateChild("Main Camera");
            camObject.transform().localPosition = {0, 100, 0};
            camObject.transform().localRotation = eng::Quat::Euler(90, 0, 0);
            camera = &camObject.AddComponent<eng::Camera>();
            camera->orthographicSize = 50;
            listener = &camObject.CreateChild("Listener");
            cameraManager = &rig.AddComponent<CameraManager>();
            cameraManager->m_audioListener = listener;
            bounds = &s.CreateObject("Bounds").AddComponent<eng::BoxVolume>();
            bounds->size = {100, 300, 100};
            cameraManager->m_boundsCollider = bounds;
            intro = &s.CreateObject("IntroController").AddComponent<IntroController>();
            intro->m_cameraReady = true;
            eng::Object& hud = UiBuilder::Canvas(s.CreateObject("HUD"), 0);
            auto& raycaster = hud.AddComponent<eng::ui::GraphicRaycaster>();
            auto& bar =
                UiBuilder::Panel(UiBuilder::Node(hud, "Bar", {0.5f, 1}, {}, {2000, 100}), {1, 1, 1, 1});
            bar.raycastTarget = false;  // the input manager makes it catch the pointer while it looks
            eng::Object& menus = UiBuilder::Canvas(s.CreateObject("MenuManager"), 10);
            MenuPrefabs::Assign(menus.AddComponent<MenuManager>(), eng::Runtime::Get().GetResources());
            input = &s.CreateObject("InputManager").AddComponent<InputManager>();
            input->m_blockingImages.emplace_back(&bar);
            input->m_blockingRaycaster = &raycaster;
            for (int i = 0; i < 3; ++i) {
                eng::Object& o = s.CreateObject("Tappable" + std::to_string(i));
                taps.push_back(&o.AddComponent<Tappable>());
                taps.back()->m_bounds.m_radius = 2;
            }
        });
        rt->Scenes().LoadScene("Tests/World");
        cameraManager->transform().localPosition = {};  // the intro placed the rig at its focus point
    }
    ~World() override { eng::Input::Get().EndFrame(); }

    void Frame() {
        rt.Frames(1);
        eng::Input::Get().EndFrame();
    }
    void Touch(Vec2 from, Vec2 to) {
        auto& in = eng::Input::Get();
        in.TouchDown(0, from);
        Frame();
        in.TouchMove(0, to);
        Frame();
        in.TouchUp(0);
        Frame();
    }

    Caramora::StateReport report;
    testing_support::TestRuntime rt;
    eng::Camera* camera = nullptr;
    eng::Object* listener = nullptr;
    CameraManager* cameraManager = nullptr;
    eng::BoxVolume* bounds = nullptr;
    IntroController* intro = nullptr;
    InputManager* input = nullptr;
    std::vector<Tappable*> taps;
};

}  // namespace

TEST_F(World, ZoomStaysWithinItsLimitsAndOnlyOnceTheIntroIsOver) {
    struct Case {
        float amount, expected;
    };
    const Case cases[] = {{1, 46}, {-2.5f, 56}, {100, 20}, {-100, 80}};
    for (const Case& c : cases) {
        cameraManager->Zoom(c.amount);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.expected) << c.amount;
    }
    // The listener hovers over the middle of the view, lower the closer the zoom.
    const auto listenerHeight = [this] {
        const eng::Vec3 at = listener->transform().Position();
        return eng::Vec2{at.x, at.z}.Length() < 1e-4f ? at.y : -1;
    };
    EXPECT_FLOAT_EQ(listenerHeight(), 0.75f * 80);
    cameraManager->Zoom(100);
    EXPECT_FLOAT_EQ(listenerHeight(), 0.75f * 20);
    intro->m_cameraReady = false;
    cameraManager->Zoom(-5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    intro->m_cameraReady = true;
    cameraManager->SetCameraControlFlag(false);
    cameraManager->Zoom(-5);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
}

// Panning up the screen raises the pitched camera; the listener stays over the middle of the view at
// the zoom's height, facing up the screen with the camera's right on its right.
TEST_F(World, TheListenerHoversOverWhereTheViewMeetsTheGround) {
    eng::Transform& t = camera->transform();
    t.localRotation = eng::Quat::Euler(35, 45, 0);
    const eng::Vec3 focus{10, 0, 20};
    for (const float height : {40.0f, 90.0f}) {
        t.localPosition = focus - camera->Forward() * (height / -camera->Forward().y);
        Frame();
        const eng::Vec3 at = listener->transform().Position();
        EXPECT_NEAR(at.x, focus.x, 1e-3f) << height;
        EXPECT_NEAR(at.y, 0.75f * 50, 1e-3f) << height;
        EXPECT_NEAR(at.z, focus.z, 1e-3f) << height;
        const eng::Vec3 right = listener->transform().Rotation() * eng::Vec3{1, 0, 0};
        EXPECT_NEAR(eng::Vec3::Dot(right, camera->Right()), 1, 1e-4f) << height;
    }
}

TEST_F(World, ForcedZoomHoldsUntilTheNextMove) {
    cameraManager->ForceSetOrtho(6);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    cameraManager->SetCameraControlFlag(false);
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
    cameraManager->SetCameraControlFlag(true);
    cameraManager->ApplyCameraMovement({});
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20);
    cameraManager->ResetValuesToStart();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 50);
}

TEST_F(World, InsideAndOutsideAreAnnouncedWhenTheThresholdIsCrossed) {
    Frame();
    EXPECT_EQ(report.EventCount(EventNames::m_FactoryShowingInside), 0) << "the view starts outside";
    cameraManager->Zoom(10);  // 50 - 40: ratio 0 (inside)
    Frame();
    Frame();
    EXPECT_EQ(report.EventCount(EventNames::m_FactoryShowingInside), 1);
    EXPECT_TRUE(cameraManager->ShowFactoryInside());
    cameraManager->Zoom(-4.5f);  // size 38: ratio 0.3 is outside again
    Frame();
    EXPECT_EQ(report.EventCount(EventNames::m_FactoryShowingOutside), 1);
}

TEST_F(World, ADragPansAndLeavesInertiaThatDiesDown) {
    const float before = camera->transform().Position().x;
    Touch({500, 250}, {400, 250});  // the finger moves left: the view moves right
    const float after = camera->transform().Position().x;
    EXPECT_GT(after, before);
    EXPECT_GT(cameraManager->LatentMovement().x, 0);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_LT(cameraManager->LatentMovement().Length(), 0.01f);
}

TEST_F(World, OutOfBoundsMovesAddThePullToTheInertia) {
    bounds->size = {10, 10, 10};
    rt.Frames(2);  // a steady frame time: the pull is 2.5 x 1/60 per move
    // Each move pans 0.5 (zoom ratio 0.5); from the 11th on the view has left the 10-unit box. The
    // offset from the last in-bounds place, with x mirrored, is straight -x: the pull adds to +x.
    for (int i = 0; i < 30; ++i) cameraManager->MoveMod({1, 0, 0});
    EXPECT_NEAR(cameraManager->LatentMovement().x, 30 * 0.1f + 20 * 2.5f / 60, 1e-3f);
}

TEST_F(World, IntersectRaySphere) {
    struct Case {
        Vec3 start, direction, centre;
        float radius;
        bool hit;
        float t;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, 1, true, 4},
        {{0, 0, 0}, {-1, 0, 0}, {5, 0, 0}, 1, false, 0},  // outside, pointing away
        {{0, 2, 0}, {1, 0, 0}, {5, 0, 0}, 1, false, 0},   // passes above
        {{5, 0, 0}, {1, 0, 0}, {5, 0, 0}, 1, true, 0},    // starts inside
        {{0, 1, 0}, {1, 0, 0}, {5, 0, 0}, 1, true, 5},    // grazes the top
    };
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_EQ(InputManager::IntersectRaySphere(c.start, c.direction, c.centre, c.radius, t), c.hit);
        EXPECT_NEAR(t, c.t, 1e-4f);
    }
}

TEST_F(World, ATapTriggersEveryObjectOnTheRayUnlessOneStopsIt) {
    taps[2]->transform().localPosition = {30, 0, 0};  // off the tap's ray
    const auto tap = [this] { Touch({500, 250}, {500, 250}); };
    tap();
    EXPECT_EQ((std::vector<int>{taps[0]->taps, taps[1]->taps, taps[2]->taps}), (std::vector<int>{1, 1, 0}));
    taps[0]->stops = true;
    tap();
    EXPECT_EQ((std::vector<int>{taps[0]->taps, taps[1]->taps}), (std::vector<int>{2, 1}));
    taps[0]->stops = false;
    InputManager::s_enableInteractions = false;
    tap();
    InputManager::s_enableInteractions = true;
    EXPECT_EQ(taps[0]->taps, 2);
}

TEST_F(World, NothingReachesTheWorldUnderAMenuOrABlockingImage) {
    const Vec3 start = camera->transform().Position();
    Touch({500, 480}, {400, 480});  // on the top bar
    EXPECT_EQ(taps[0]->taps, 0);
    EXPECT_EQ(camera->transform().Position(), start);
    GenericPopup::Show(PopupArgs("T", "B", "OK"));
    Touch({500, 250}, {400, 250});
    EXPECT_EQ(taps[0]->taps, 0);
    EXPECT_TRUE(input->MovementsBlocked());
    EXPECT_EQ(camera->transform().Position(), start);
}

TEST_F(World, TwoFingersPinchButNeverTap) {
    auto& in = eng::Input::Get();
    in.TouchDown(0, {400, 250});
    in.TouchDown(1, {600, 250});
    Frame();
    in.TouchMove(0, {300, 250});
    in.TouchMove(1, {700, 250});
    rt.Frames(1);
    EXPECT_NEAR(input->ZoomAmount(), (0.4f - 0.2f) * 10, 1e-4f);
    EXPECT_TRUE(input->SignificantZoom());
    eng::Input::Get().EndFrame();
    EXPECT_EQ(taps[0]->taps, 0);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 50 - 4 * 2);
    in.TouchUp(0);
    in.TouchUp(1);
    Frame();
}
