/*
 * Checks the geometry of a camera and a box volume: screen points turned into rays and back, the
 * meshes a view collects, and where a ray meets the box. Each test builds its own world, whose
 * constructor sets the screen size and then loads a scene that fills in the two pointers. The
 * expected ray origins rest on that 1280 x 720 size, since its 16:9 shape sets how wide the camera
 * sees.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxVolume.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "tests/common/TestRuntime.h"

namespace {

// The margin absorbs float rounding, such as a cosine of 90 degrees that is not quite zero.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

struct World {
    World() {
        eng::Screen::SetSize(1280, 720);
        rt->Scenes().Register("Tests/World", [this](eng::Scene& s) {
            eng::Object& o = s.CreateObject("Camera");
            camera = &o.AddComponent<eng::Camera>();
            camera->orthographicSize = 10;
            box = &s.CreateObject("Box").AddComponent<eng::BoxVolume>();
        });
        rt->Scenes().LoadScene("Tests/World");
    }
    testing_support::TestRuntime rt;
    eng::Camera* camera = nullptr;
    eng::BoxVolume* box = nullptr;
};

}  // namespace

TEST(Camera, OrthographicRaysRunForwardFromTheScreenPoint) {
    World w;
    // Looking along +z from the origin: the screen's corners are 10 units up and 10 x 16/9 across.
    const std::pair<eng::Vec2, eng::Vec3> cases[] = {
        {{640, 360}, {0, 0, 0.3f}},
        {{0, 0}, {-10 * 16.0f / 9, -10, 0.3f}},
        {{1280, 720}, {10 * 16.0f / 9, 10, 0.3f}},
    };
    // The origins lie 0.3 ahead of the camera, not at it. Each is also projected back, so the two
    // conversions must agree to a hundredth of a pixel.
    for (const auto& [screen, origin] : cases) {
        const eng::Ray ray = w.camera->ScreenPointToRay(screen);
        ExpectNear(ray.origin, origin);
        ExpectNear(ray.direction, {0, 0, 1});
        const eng::Vec3 back = w.camera->WorldToScreenPoint(origin);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
    // Turned to look straight down, the viewport centre ray points down.
    w.camera->transform().localRotation = eng::Quat::Euler(90, 0, 0);
    ExpectNear(w.camera->ViewportPointToRay({0.5f, 0.5f}).direction, {0, -1, 0});
}

TEST(Camera, CullingMaskDecidesWhatTheViewDraws) {
    World w;
    auto material = eng::Material::Create("M", {1, 0, 0, 1});
    eng::Object& near = w.box->gameObject().CreateChild("Drawn");
    near.AddComponent<eng::MeshRenderer>(eng::Primitive::Box, material);
    eng::Object& hidden = w.box->gameObject().CreateChild("Hidden");
    hidden.SetLayer(eng::Layers::NameToLayer("Boats"));
    hidden.AddComponent<eng::MeshRenderer>(eng::Primitive::Sphere, material);
    EXPECT_EQ(eng::SceneView::Build(*w.rt, w.camera).meshes.size(), 2u);
    // Clears just the one bit, so the layer of `Drawn` stays in the mask. Both meshes were counted
    // before this, which ties the drop to the mask.
    w.camera->cullingMask &= ~eng::Layers::Mask(eng::Layers::NameToLayer("Boats"));
    const auto view = eng::SceneView::Build(*w.rt, w.camera);
    ASSERT_EQ(view.meshes.size(), 1u);
    EXPECT_EQ(view.meshes[0].mesh, eng::Primitive::Box);
    // The clip-space depth of a point 10 units ahead lies between near (-1) and far (1).
    const eng::Vec3 clip = w.camera->ViewProjection().MultiplyPoint({0, 0, 10});
    EXPECT_GT(clip.z, -1);
    EXPECT_LT(clip.z, 1);
}

TEST(BoxVolume, ContainsAndRaycast) {
    World w;
    w.box->transform().localPosition = {10, 0, 0};
    // Centre 10 and size 4 give a box from 8 to 12 along x and from -2 to 2 along y and z.
    w.box->size = {4, 4, 4};
    EXPECT_TRUE(w.box->Contains({11.9f, 1.9f, -1.9f}));
    EXPECT_FALSE(w.box->Contains({12.1f, 0, 0}));
    struct Case {
        eng::Ray ray;
        std::optional<float> distance;
    };
    // The first ray enters at x = 8; the one that starts inside reports 0, not the 2 units to the
    // way out.
    const Case cases[] = {
        {eng::Ray({0, 0, 0}, {1, 0, 0}), 8.0f},
        {eng::Ray({0, 0, 0}, {-1, 0, 0}), std::nullopt},  // pointing away
        {eng::Ray({0, 3, 0}, {1, 0, 0}), std::nullopt},   // passes above
        {eng::Ray({10, 0, 0}, {0, 1, 0}), 0.0f},          // starts inside
    };
    for (const Case& c : cases) {
        const auto hit = w.box->Raycast(c.ray);
        // An assert, so a mismatch ends the test before an empty optional is read.
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (hit) {
            EXPECT_NEAR(*hit, *c.distance, 1e-4f);
        }
    }
}
