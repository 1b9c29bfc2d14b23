/*
 * Checks changes that run over time by stepping frames: the intro camera with its HUD, and the
 * fading of images. The intro test passes a fixed frame time of half a second, so heights and
 * alphas can be worked out by hand. The fade tests use the default frame time and look well before
 * and well after the end. FadeFixture keeps the image and its fade on one object, and the last
 * test adds a canvas group to it.
 */
#include <gtest/gtest.h>

#include "src/core/IntroController.h"
#include "src/core/UIFadeImage.h"
#include "tests/common/TestRuntime.h"

using testing_support::TestRuntime;

TEST(IntroController, CameraReachesTheFocusExactlyAfterThreeSecondsOfFrameTime) {
    TestRuntime rt;
    eng::Object* rigObject = nullptr;
    eng::ui::CanvasGroup* hud = nullptr;
    Caramora::IntroController* introPtr = nullptr;
    // The builder fills in the three pointers while LoadScene runs, so they are turned into
    // references after that call and not before.
    rt->Scenes().Register("Global", [&](eng::Scene& s) {
        rigObject = &s.CreateObject("CameraManager");
        hud = &s.CreateObject("HUD").AddComponent<eng::ui::CanvasGroup>();
        introPtr = &s.CreateObject("Intro").AddComponent<Caramora::IntroController>();
        introPtr->m_uiCanvasGroup = hud;
    });
    rt->Scenes().LoadScene("Global");
    eng::Object& rig = *rigObject;
    eng::ui::CanvasGroup& group = *hud;
    Caramora::IntroController& intro = *introPtr;
    EXPECT_FLOAT_EQ(rig.transform().Position().y, 50.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);

    rt.Frames(1, 0.5);  // counts the first half second
    rt.Frames(1, 0.5);  // t = 1/6: height 50 - 50/36
    // Half a second out of three gives t = 1/6. The height falls with the square of t, from 50 to
    // about 48.61, while the alpha grows in step with t itself.
    EXPECT_NEAR(rig.transform().Position().y, 50.0f - 50.0f / 36.0f, 1e-4);
    EXPECT_NEAR(group.alpha, 1.0f / 6.0f, 1e-6);
    rt.Frames(4, 0.5);  // the timer has now counted 3 s
    // Six frames have been counted, but a frame shows the time counted before it, so the camera
    // stands at 2.5 of 3 seconds and needs a seventh frame to arrive.
    EXPECT_FALSE(intro.IsCameraReady());
    EXPECT_LT(rig.transform().Position().y, 50.0f);
    rt.Frames(1, 0.5);
    EXPECT_TRUE(intro.IsCameraReady());
    // Compared exactly, so the last step has to land on the focus point itself and not on a
    // rounded value near it.
    EXPECT_EQ(rig.transform().Position(), (eng::Vec3{2, 0, 19}));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    rt.Frames(3, 0.5);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

namespace {

struct FadeFixture : ::testing::Test {
    FadeFixture() {
        eng::Object& o = rt->Scenes().Persistent().CreateObject("Fader");
        image = &o.AddComponent<eng::ui::Image>();
        fade = &o.AddComponent<Orlu::UI::UIFadeImage>();
    }
    TestRuntime rt;
    eng::ui::Image* image;
    Orlu::UI::UIFadeImage* fade;
};

}  // namespace

TEST_F(FadeFixture, ZeroDurationChangesAtOnceWithoutTheCallback) {
    bool called = false;
    // With no duration the value is set inside the call and the callback is dropped. The two
    // frames below give a late call the chance to show itself.
    fade->Fade(0, 0.25f, [&] { called = true; });
    EXPECT_FLOAT_EQ(fade->Transparency(), 0.25f);
    EXPECT_FALSE(fade->IsRunning());
    rt.Frames(2);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
}

TEST_F(FadeFixture, FadeOutEndsExactlyOnTargetRunsTheCallbackOnceAndStopsCatchingTouches) {
    int called = 0;
    rt.Frames(1);
    fade->FadeOut(1.0f, [&] { ++called; });
    // Looks in the middle of the fade; the 150 frames that follow go past its end.
    rt.Frames(30);
    EXPECT_TRUE(fade->IsRunning());
    EXPECT_GT(fade->Transparency(), 0.0f);
    rt.Frames(150);
    EXPECT_FALSE(fade->IsRunning());
    // Exact equality, so the fade has to finish on the target value and not merely close to it.
    EXPECT_EQ(fade->Transparency(), 0.0f);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(image->raycastTarget);
    fade->FadeIn(0.5f, {});
    rt.Frames(60);
    EXPECT_EQ(fade->Transparency(), 1.0f);
    EXPECT_TRUE(image->raycastTarget);
}

TEST_F(FadeFixture, GroupCarriesTheTransparencyWhenPresent) {
    auto& group = fade->gameObject().AddComponent<eng::ui::CanvasGroup>();
    // The fixture created the fade before the group existed, so Awake has to run again to find it.
    fade->Awake();  // picks the group up as a scene-built object would
    fade->Fade(0, 0.5f, {});
    rt.Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    // The transparency goes to the group in place of the image and not to both, so the image stays
    // opaque.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}
