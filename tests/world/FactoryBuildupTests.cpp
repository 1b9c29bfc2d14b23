/*
 * Follows a factory from its first load: the build-up waits for the intro camera, then raises the
 * cut view in about four game seconds behind a height cut-off, and afterwards the zoom decides
 * between cut view and closed building. The tests advance the game in steps of 0.1 s and read the
 * result both from the component and from the meshes the camera would draw. A stored flag for each
 * factory keeps it from being built twice, so what one load stores decides how the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneView.h"
#include "src/contracts/ContractSystem.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/interaction/CameraManager.h"
#include "src/persistence/PlayerStorage.h"
#include "src/world/FactoryBuildup.h"
#include "tests/contracts/ContractWorld.h"

namespace {

using Caramora::FactoryBuildup;
using contract_tests::ContractWorld;

constexpr double kStep = 0.1;  // seconds per frame; the build-up is timed in game seconds

class FactoryBuildupTest : public ::testing::Test {
protected:
    // Picked by scene name, because more than one factory may be loaded; null when that scene has
    // no build-up.
    FactoryBuildup* Buildup(const std::string& scene) {
        for (FactoryBuildup* b : w.Test()->FindObjectsOfType<FactoryBuildup>())
            if (b->gameObject().GetScene()->Name() == scene) return b;
        return nullptr;
    }
    // Rounded to the nearest frame: 0.1 has no exact binary form, so a plain cast could lose a
    // frame. 4.2 seconds make 42 frames.
    void Seconds(double seconds) { w.Test().Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
    void UntilIntroEnds() {
        while (!Caramora::GlobalController::IntroController()->IsCameraReady()) w.Test().Frames(1, kStep);
    }
    static bool Shown(const eng::Handle<eng::Object>& part) { return part->ActiveSelf(); }
    // The lowest height cut-off among the meshes the camera draws (none: the largest float).
    float LowestCutoff() {
        float lowest = std::numeric_limits<float>::max();
        for (const eng::MeshDraw& draw : eng::SceneView::Build(*w.Test(), eng::Camera::Main()).meshes)
            lowest = std::min(lowest, draw.cutoffHeight);
        return lowest;
    }
    void Zoom(float orthographicSize) {
        Caramora::GlobalController::CameraManager()->ForceSetOrtho(orthographicSize);
        w.Test().Frames(1, kStep);
    }
    void Reload(const std::string& factory) {
        auto& scenes = w.Test()->Scenes();
        // Both calls are asynchronous. The two frames let the old scene go before the same one is
        // asked for again, and the five after that let the new one load and start.
        scenes.UnloadSceneAsync(factory);
        w.Test().Frames(2);
        scenes.LoadSceneAsync("Caramora/Scenes/FactoryScenes/" + factory);
        w.Test().Frames(5);
    }

    ContractWorld w;
};

TEST_F(FactoryBuildupTest, AFirstRunBuildsTheFactoryOnceTheCameraHasComeDown) {
    FactoryBuildup* b = Buildup("Factory01");
    ASSERT_NE(b, nullptr);
    int flag = 0;
    // The variable and the default are both 0, so a 1 can only come from storage.
    Orlu::PlayerStorage::Get("FACTORY_BUILT_Factory01", flag, 0);
    EXPECT_EQ(flag, 1);  // stored when the build-up starts
    EXPECT_TRUE(b->IsAnimating());
    EXPECT_TRUE(FactoryBuildup::s_animStarted.Get());
    EXPECT_TRUE(Shown(b->m_factoryCutView));
    EXPECT_FALSE(Shown(b->m_factorySolid));
    ASSERT_FALSE(Caramora::GlobalController::IntroController()->IsCameraReady());
    EXPECT_FLOAT_EQ(b->Progress(), 0);  // nothing rises while the camera is still descending
    EXPECT_FLOAT_EQ(LowestCutoff(), 0);

    UntilIntroEnds();
    Seconds(2);
    // Two of about four seconds give one half. The tolerance of 0.03 is 0.12 s of the rise, a
    // little more than one frame of 0.1 s.
    EXPECT_NEAR(b->Progress(), 0.5f, 0.03f);
    EXPECT_NEAR(LowestCutoff(), 0.5f * b->m_buildingHeight, 0.3f);
    EXPECT_TRUE(Shown(b->m_factoryCutView));  // even zoomed out, the rising building is the cut view

    Seconds(2.1);
    EXPECT_FALSE(b->IsAnimating());
    EXPECT_FALSE(FactoryBuildup::s_animStarted.Get());
    EXPECT_EQ(LowestCutoff(), std::numeric_limits<float>::max());
    EXPECT_NE(b->gameObject().FindChild("BuildUpEffect"), nullptr);
    EXPECT_TRUE(Shown(b->m_factorySolid));  // the camera is zoomed out: the closed building
    Seconds(FactoryBuildup::kEndEffectSeconds + 0.5);
    EXPECT_EQ(b->gameObject().FindChild("BuildUpEffect"), nullptr);
}

TEST_F(FactoryBuildupTest, TheRisingBuildingTakesOnTheShellsLookAndGivesBackEveryMaterial) {
    FactoryBuildup* b = Buildup("Factory01");
    ASSERT_NE(b, nullptr);
    eng::Material& buildUp = *b->m_factoryBuildUpMaterial;
    EXPECT_EQ(buildUp.GetColor(FactoryBuildup::kEmissionColor), (eng::Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(buildUp.GetFloat(FactoryBuildup::kGIStrength), 1);
    EXPECT_FLOAT_EQ(buildUp.GetFloat(FactoryBuildup::kAOStrength), 1);
    const eng::Object& cut = *b->m_factoryCutView.Get();
    ASSERT_GT(cut.ChildCount(), 5);
    for (const auto& part : cut.Children())
        EXPECT_EQ(part->GetComponent<eng::MeshRenderer>()->sharedMaterial.get(), &buildUp) << part->Name();
    UntilIntroEnds();
    Seconds(4.2);
    for (const auto& part : cut.Children()) {
        const eng::Material* own = part->GetComponent<eng::MeshRenderer>()->sharedMaterial.get();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, &buildUp) << part->Name();
        // Each own material bears the name of its part, so a matching name shows that no part was
        // given its neighbour's material.
        EXPECT_EQ(own->Name(), part->Name());
    }
}

TEST_F(FactoryBuildupTest, ABuiltFactoryShowsItsInsideOnlyWhileTheCameraIsClose) {
    FactoryBuildup* b = Buildup("Factory01");
    // The intro has to end first, or part of the 4.2 seconds would pass while the build-up is
    // still waiting for the camera.
    UntilIntroEnds();
    Seconds(4.2);
    ASSERT_FALSE(b->IsAnimating());
    struct Case {
        float orthographicSize;
        bool inside;
    };
    // Inside below a zoom ratio of 0.3: an orthographic size of 38 between the limits 20 and 80.
    for (const Case& c : {Case{20, true}, Case{40, false}, Case{37.5f, true}, Case{38.5f, false}}) {
        // The limit is 20 + 0.3 * (80 - 20) = 38. 37.5 gives a ratio of 17.5 / 60 = 0.292, inside,
        // and 38.5 gives 0.308, outside. The sizes alternate between the two sides, so each step
        // has to switch the view and cannot pass on what the previous one left.
        Zoom(c.orthographicSize);
        EXPECT_EQ(Shown(b->m_factoryCutView), c.inside) << c.orthographicSize;
        EXPECT_EQ(Shown(b->m_factorySolid), !c.inside) << c.orthographicSize;
    }
}

TEST_F(FactoryBuildupTest, ASecondLoadOfABuiltFactoryShowsTheFinishedBuildingAtOnce) {
    // The first load stored the flag when its build-up started, though nothing had risen yet. That
    // is enough for the second load to count the factory as built.
    Reload("Factory01");
    FactoryBuildup* b = Buildup("Factory01");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsAnimating());
    EXPECT_FALSE(FactoryBuildup::s_animStarted.Get());
    EXPECT_FLOAT_EQ(b->Progress(), 1);
    EXPECT_TRUE(Shown(b->m_factorySolid));
    EXPECT_FALSE(Shown(b->m_factoryCutView));
    EXPECT_EQ(LowestCutoff(), std::numeric_limits<float>::max());
}

TEST_F(FactoryBuildupTest, EachFactoryBuildsItselfTheFirstTimeItIsReached) {
    UntilIntroEnds();
    for (int index : {1, 2, 3}) {
        const auto* contract = w.Data().GetCopyContractByIndex(index);
        const std::string sweet = contract->m_sweetB.empty() ? contract->m_sweetA : contract->m_sweetB;
        Caramora::ContractSystem::SetCurrentContract(index, w.Sweet(sweet), false);
    }
    w.Frames(30);
    ASSERT_TRUE(w.SceneLoaded("Factory02"));
    FactoryBuildup* b = Buildup("Factory02");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsAnimating());  // the camera came down long ago: it rises at once
    EXPECT_GT(b->Progress(), 0);
    int flag = 0;
    Orlu::PlayerStorage::Get("FACTORY_BUILT_Factory02", flag, 0);
    EXPECT_EQ(flag, 1);
}

}  // namespace
