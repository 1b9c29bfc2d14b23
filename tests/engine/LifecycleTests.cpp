/*
 * Pins down the order and timing of component hooks, deferred destruction, the fixed step, time
 * values, object search and reparenting. Most tests build a scene through a callback, let
 * recorders write their hooks into a journal, run frames and compare the journal as a whole. The
 * journal is declared ahead of the runtime because locals are destroyed in reverse order and
 * teardown still writes to it. Pointers taken inside the builder callback are used after loading
 * to act on the objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/common/TestRuntime.h"
#include "tests/engine/Recorder.h"

using testing_support::Recorder;
using testing_support::TestRuntime;
using Journal = std::vector<std::string>;

namespace {

// A scene registered and loaded at once, with one object per builder call.
eng::Scene& LoadScene(TestRuntime& rt, std::function<void(eng::Scene&)> build) {
    // The builder is moved into the registry and run by the load below, so whatever it captures by
    // reference must still be alive then.
    rt->Scenes().Register("Tests/Scene", std::move(build));
    return *rt->Scenes().LoadScene("Tests/Scene");
}

}  // namespace

TEST(Lifecycle, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    LoadScene(rt, [&](eng::Scene& s) { s.CreateObject("A").AddComponent<Recorder>(&j).logUpdates = true; });
    // Loading already runs Awake and OnEnable; Start is missing because no frame has run.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    rt.Frames(1);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, SwitchingOffAndOnCallsDisableEnableButStartOnlyOnce) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    Recorder* rec = nullptr;
    eng::Object* parent = nullptr;
    LoadScene(rt, [&](eng::Scene& s) {
        parent = &s.CreateObject("Parent");
        // The recorder sits on the child while only the parent is switched, so the hooks seen
        // below come from the inherited state.
        rec = &parent->CreateChild("Child").AddComponent<Recorder>(&j);
    });
    rt.Frames(1);
    j.clear();
    parent->SetActive(false);
    EXPECT_FALSE(rec->gameObject().ActiveInHierarchy());
    rt.Frames(1);
    EXPECT_EQ(rec->updates, 1);  // no Update while the parent is off
    parent->SetActive(true);
    rt.Frames(1);
    // A second Start would show up here. Updates are only counted, not logged, so they do not
    // clutter the journal.
    EXPECT_EQ(j, (Journal{"OnDisable", "OnEnable"}));
    EXPECT_EQ(rec->updates, 2);
}

TEST(Lifecycle, ObjectStartingSwitchedOffWakesWhenSwitchedOn) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    eng::Object* manager = nullptr;
    LoadScene(rt, [&](eng::Scene& s) {
        manager = &s.CreateObject("Manager");
        manager->AddComponent<Recorder>(&j);
        // The recorder is added before the object is switched off, yet nothing is logged: inside a
        // builder the hooks wait until the scene is complete.
        manager->SetActive(false);
    });
    rt.Frames(2);
    EXPECT_TRUE(j.empty());
    manager->SetActive(true);
    // Awake and OnEnable come from within SetActive itself, while Start still waits for the next
    // frame.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    rt.Frames(1);
    EXPECT_EQ(j.back(), "Start");
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadAbsentAfterwards) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    eng::Object* obj = nullptr;
    LoadScene(rt, [&](eng::Scene& s) {
        obj = &s.CreateObject("Doomed");
        obj->AddComponent<Recorder>(&j);
    });
    // Handles can be asked whether their target still exists; the raw pointer obj must not be used
    // once the frame below has run.
    eng::Handle<eng::Object> handle(obj);
    eng::Handle<Recorder> recorder(obj->GetComponent<Recorder>());
    rt->Destroy(*obj);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    rt.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(j.back(), "OnDestroy");
    EXPECT_EQ(rt->Find("Doomed"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForItsTime) {
    TestRuntime rt;
    eng::Object* obj = nullptr;
    LoadScene(rt, [&](eng::Scene& s) { obj = &s.CreateObject("Later"); });
    eng::Handle<eng::Object> handle(obj);
    rt->Destroy(*obj, 1.0);
    // At sixty frames a second this is half the delay; the next 31 frames bring the total to 61,
    // just over one second.
    rt.Frames(30);
    EXPECT_TRUE(handle);
    rt.Frames(31);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, FixedStepRunsAtFiftyHertzWhateverTheFrameRate) {
    for (double fps : {30.0, 60.0, 144.0}) {
        Journal j;
        TestRuntime rt;
        Recorder* rec = nullptr;
        LoadScene(rt, [&](eng::Scene& s) { rec = &s.CreateObject("Body").AddComponent<Recorder>(&j); });
        // Two seconds at each rate: 60, 120 and 288 frames, all of which must yield about 100
        // steps of 0.02 seconds. The tolerance of 1 allows for rounding at the last step.
        rt.Frames(static_cast<int>(fps * 2), 1.0 / fps);
        EXPECT_NEAR(rec->fixedUpdates, 100, 1) << fps << " fps";
    }
}

TEST(Lifecycle, TimeValuesFollowTheFrames) {
    TestRuntime rt;
    rt.Frames(3, 0.5);
    EXPECT_EQ(eng::Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(eng::Time::smoothDeltaTime(), 0.5f);
    // Three frames of 0.5 seconds add up to 1.5.
    EXPECT_FLOAT_EQ(eng::Time::time(), 1.5f);
    rt.Frames(1, 0.1);
    EXPECT_GT(eng::Time::smoothDeltaTime(), 0.1f);  // smoothed, so it lags behind a sudden change
    EXPECT_LT(eng::Time::smoothDeltaTime(), 0.5f);
}

TEST(Lifecycle, PauseAndQuitReachEveryLiveComponent) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    LoadScene(rt, [&](eng::Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(&j, "a");
        s.CreateObject("B").AddComponent<Recorder>(&j, "b");
    });
    rt.Frames(1);
    // Drops the start-up entries so that the journal holds only what pausing and quitting cause.
    j.clear();
    rt->Pause(true);
    rt->Pause(false);
    // Quit tells both components first and only then tears the objects down, all before it
    // returns.
    rt->Quit();
    // Teardown after quitting goes from the last root object to the first.
    EXPECT_EQ(j, (Journal{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit", "b:OnDisable",
                          "b:OnDestroy", "a:OnDisable", "a:OnDestroy"}));
}

TEST(Find, SearchesSwitchedOnObjectsOnly) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    LoadScene(rt, [&](eng::Scene& s) {
        eng::Object& on = s.CreateObject("On");
        on.SetTag("Player");
        on.AddComponent<Recorder>(&j);
        eng::Object& off = s.CreateObject("Off");
        off.SetTag("Player");
        off.AddComponent<Recorder>(&j);
        off.SetActive(false);
        on.CreateChild("Inner").CreateChild("Leaf");
    });
    EXPECT_NE(rt->Find("On"), nullptr);
    EXPECT_EQ(rt->Find("Off"), nullptr);
    // A bare name finds an object at any depth, and a path with slashes names each step from the
    // root down.
    EXPECT_NE(rt->Find("Leaf"), nullptr);
    EXPECT_NE(rt->Find("On/Inner/Leaf"), nullptr);
    // Both objects carry the tag and a recorder, so a size of 1 shows that the switched-off one
    // was skipped.
    EXPECT_EQ(rt->FindObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(rt->FindObjectsOfType<Recorder>().size(), 1u);
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    TestRuntime rt;
    eng::Object* a = nullptr;
    eng::Object* b = nullptr;
    LoadScene(rt, [&](eng::Scene& s) {
        a = &s.CreateObject("A");
        b = &s.CreateObject("B");
    });
    a->transform().localPosition = {10, 0, 0};
    b->transform().localPosition = {1, 2, 3};
    // Keeping the world place means the local position is recomputed: 1 - 10 = -9 on x.
    b->SetParent(a, true);
    EXPECT_EQ(b->transform().Position(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(b->transform().localPosition, (eng::Vec3{-9, 2, 3}));
    // Here the local position (-9, 2, 3) is kept, so the object jumps in the world. Going back
    // under A adds the 10 again and ends at x = 1.
    b->SetParent(nullptr, false);
    b->SetParent(a, false);
    EXPECT_EQ(b->transform().Position(), (eng::Vec3{1, 2, 3}));
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    eng::Object* obj = nullptr;
    LoadScene(rt, [&](eng::Scene& s) {
        obj = &s.CreateObject("Keeper");
        obj->AddComponent<Recorder>(&j);
    });
    rt.Frames(1);
    // The component is still there until the frame below has run, just as with whole objects.
    rt->Destroy(*obj->GetComponent<Recorder>());
    rt.Frames(1);
    EXPECT_EQ(obj->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(rt->Find("Keeper"), obj);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
    rt.Frames(1);  // nothing updates the removed component
}
