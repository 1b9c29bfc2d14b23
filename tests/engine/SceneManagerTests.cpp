/*
 * Checks loading and unloading of scenes: a held background load, unknown names, objects kept
 * across a load, and prefabs built at run time. Scenes are registered with a builder and, where it
 * matters, the number of frames their load takes. Recorders inside them show whether and when a
 * scene really came to life.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/common/TestRuntime.h"
#include "tests/engine/Recorder.h"

using testing_support::Recorder;
using testing_support::TestRuntime;

namespace {

void RegisterSimple(TestRuntime& rt, const std::string& path, int frames, std::vector<std::string>* journal) {
    rt->Scenes().Register(
        path,
        [journal](eng::Scene& s) {
            // The recorder is labelled with the scene's name, which for "Game/Scenes/Slow" is just
            // "Slow", so journal entries read "Slow:Awake".
            s.CreateObject(s.Name() + "Root").AddComponent<Recorder>(journal, s.Name());
        },
        frames);
}

}  // namespace

TEST(SceneLoading, HeldLoadStopsAtNineTenthsUntilReleased) {
    std::vector<std::string> j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    RegisterSimple(rt, "Game/Scenes/Slow", 4, &j);
    auto op = rt->Scenes().LoadSceneAsync("Slow");
    ASSERT_TRUE(op);
    // Set before the first frame runs; otherwise the load could go on to activate the scene once
    // its four frames are over.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        rt.Frames(1);
        progress.push_back(op->Progress());
    }
    // Loading fills the first 0.9 in four equal steps of 0.225, then stays there for as long as
    // activation is held back.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << i;
    EXPECT_EQ(progress.back(), eng::SceneManager::kHeldProgress);  // exactly, callers compare with it
    // While held, the scene cannot be found and none of its hooks have run.
    EXPECT_EQ(rt->Scenes().GetSceneByName("Slow"), nullptr);
    EXPECT_TRUE(j.empty());
    op->allowSceneActivation = true;
    rt.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    ASSERT_NE(rt->Scenes().GetSceneByName("Game/Scenes/Slow"), nullptr);
    // The frame that activates the scene also runs Start; no further frame is needed.
    EXPECT_EQ(j, (std::vector<std::string>{"Slow:Awake", "Slow:OnEnable", "Slow:Start"}));
}

TEST(SceneLoading, UnloadDestroysTheSceneObjects) {
    std::vector<std::string> j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    RegisterSimple(rt, "A", 1, &j);
    rt->Scenes().LoadScene("A", eng::LoadSceneMode::Additive);
    // The operation only finishes in the next frame, and by then the scene's objects have been
    // destroyed too.
    auto op = rt->Scenes().UnloadSceneAsync("A");
    ASSERT_TRUE(op);
    rt.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(rt->Scenes().GetSceneByName("A"), nullptr);
    EXPECT_EQ(j.back(), "A:OnDestroy");
}

TEST(SceneLoading, UnknownScenesAreReportedNotCrashed) {
    TestRuntime rt;
    eng::CapturingLogSink log;
    EXPECT_EQ(rt->Scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(rt->Scenes().UnloadSceneAsync("Nowhere"), nullptr);
    // Each of the two calls reports exactly one error besides returning null.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST(SceneLoading, KeptObjectsSurviveASingleLoad) {
    std::vector<std::string> j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    eng::Object* kept = nullptr;
    rt->Scenes().Register("First", [&](eng::Scene& s) {
        kept = &s.CreateObject("Kept");
        s.CreateObject("Lost");
    });
    RegisterSimple(rt, "Second", 1, &j);
    rt->Scenes().LoadScene("First");
    // Moves the object out of its scene into the persistent one, which the last check confirms;
    // the next load then takes away only "Lost" along with the scene.
    rt->DontDestroyOnLoad(*kept);
    eng::Handle<eng::Object> handle(kept);
    rt->Scenes().LoadScene("Second");
    EXPECT_TRUE(handle);
    EXPECT_EQ(rt->Find("Lost"), nullptr);
    EXPECT_EQ(rt->Scenes().GetSceneByName("First"), nullptr);
    EXPECT_EQ(kept->GetScene(), &rt->Scenes().Persistent());
}

TEST(SceneLoading, PrefabsWakeOnlyOnceFullyBuilt) {
    std::vector<std::string> j;  // outlives the runtime, which still reports teardown
    TestRuntime rt;
    rt->Scenes().Register("S", [](eng::Scene&) {});
    rt->Scenes().LoadScene("S");
    // The child's Awake must already see its parent's component.
    bool sawParent = false;
    // Must sit on a child object, as Awake uses the parent without a check. The result goes
    // through a pointer to a local of the test, which is declared earlier and still alive at that
    // time.
    struct Probe : eng::Component {
        bool* saw;
        explicit Probe(bool* s) : saw(s) {}
        void Awake() override { *saw = gameObject().Parent()->GetComponent<Recorder>() != nullptr; }
    };
    eng::Object& made = rt->Instantiate(
        [&](eng::Object& root) {
            // The child comes first on purpose: if Awake ran as soon as a component was added, the
            // parent would have no recorder yet and sawParent would stay false.
            root.CreateChild("Child").AddComponent<Probe>(&sawParent);
            root.AddComponent<Recorder>(&j);
        },
        nullptr, "Made");
    EXPECT_TRUE(sawParent);
    EXPECT_EQ(made.Name(), "Made");
    // Start is absent because no frame has run since the object was made.
    EXPECT_EQ(j, (std::vector<std::string>{"Awake", "OnEnable"}));
}
