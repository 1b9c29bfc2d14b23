/*
 * Checks how the game finds its managers and singletons. GlobalController's accessors search for a
 * component on an active object and remember what they find, while Singleton creates its own
 * object when a search finds none. Both depend on the life of the runtime: after a quit the
 * registry counts as gone, and a new runtime starts without the old instance.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/core/Singleton.h"
#include "tests/common/TestRuntime.h"

using Caramora::GlobalController;
using testing_support::TestRuntime;

namespace {

// Has no members, so the tests see the behaviour of the base class alone.
class Lonely : public Orlu::Singleton<Lonely> {};

}  // namespace

TEST(Registry, AccessorFindsAManagerOnlyOnceSwitchedOnThenCachesIt) {
    TestRuntime rt;
    eng::Scene& scene = rt->Scenes().Persistent();
    scene.CreateObject("GlobalController").AddComponent<GlobalController>();
    eng::Object& managerObject = scene.CreateObject("FactorySceneLoader");
    // Switched off before the component is added, so the manager exists but cannot be found yet.
    managerObject.SetActive(false);
    auto& loader = managerObject.AddComponent<Caramora::FactorySceneLoader>();
    // A failed search must not be remembered, or the same call would still return null after the
    // object is switched on.
    EXPECT_EQ(GlobalController::FactorySceneLoader(), nullptr);
    managerObject.SetActive(true);
    EXPECT_EQ(GlobalController::FactorySceneLoader(), &loader);
    managerObject.SetActive(false);
    EXPECT_EQ(GlobalController::FactorySceneLoader(), &loader);  // cached, not searched again
    EXPECT_EQ(GlobalController::IntroController(), nullptr);
}

TEST(Registry, AfterTheRegistryIsDestroyedAtQuitEveryAccessorIsAbsent) {
    TestRuntime rt;
    rt->Scenes().Persistent().CreateObject("GlobalController").AddComponent<GlobalController>();
    rt->Scenes().Persistent().CreateObject("Loader").AddComponent<Caramora::FactorySceneLoader>();
    // Fills the cache before the quit, so the null afterwards shows that a remembered pointer is
    // not handed out either.
    ASSERT_NE(GlobalController::FactorySceneLoader(), nullptr);
    rt->Quit();
    // Created after the quit, so the two warnings counted are one for each accessor called below.
    eng::CapturingLogSink log;
    EXPECT_EQ(GlobalController::FactorySceneLoader(), nullptr);
    EXPECT_EQ(GlobalController::IntroController(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Warning,
                     "[Singleton] Instance 'GlobalController' already destroyed on application quit. Won't "
                     "create again - returning null."));
}

TEST(Singleton, CreatesAKeptObjectWhenNoneExistsAndReportsDuplicates) {
    // Declared outside the block so that it serves both runtimes; it is cleared before the second
    // lookup.
    eng::CapturingLogSink log;
    {
        TestRuntime rt;
        Lonely* made = Lonely::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject().Name(), "(singleton) Lonely");
        EXPECT_EQ(made->gameObject().GetScene(), &rt->Scenes().Persistent());
        EXPECT_EQ(Lonely::Instance(), made);
        // One message for two lookups: the first creates the object and logs it, and the second
        // returns the same instance silently.
        EXPECT_EQ(log.Count(eng::LogLevel::Info), 1);
    }
    TestRuntime next;  // a new run of the game starts without the old instance
    // Two instances are placed by hand before the first lookup in this runtime. The lookup finds
    // both, logs the error and still returns an instance.
    next->Scenes().Persistent().CreateObject("A").AddComponent<Lonely>();
    next->Scenes().Persistent().CreateObject("B").AddComponent<Lonely>();
    log.Clear();
    EXPECT_NE(Lonely::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(
        eng::LogLevel::Error,
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
        "Reopening the scene might fix it."));
}
