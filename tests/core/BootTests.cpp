#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "src/boot/Game.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/FactorySceneLoader.h"
#include "src/core/GlobalController.h"
#include "src/core/IntroController.h"
#include "src/core/Preloader.h"
#include "src/core/SceneLoaded.h"
#include "src/core/StateReport.h"
#include "tests/common/TestRuntime.h"

using Caramora::FactorySceneLoader;
using Caramora::Preloader;
using testing_support::TestRuntime;

namespace {

// Notes the frame in which it woke.
class WakeFrame : public eng::Component {
public:
    void Awake() override { frame = eng::Runtime::Get().FrameCount(); }
    // Stays at -1 while the component has not woken, which keeps a manager that was skipped apart
    // from one that woke in a counted frame.
    long long frame = -1;
};

// A boot scene with the factory loader and two more ordered managers, one other manager, and
// global/factory scenes whose loads take the given numbers of frames.
class BootFixture : public ::testing::Test {
protected:
    // Registers the global and factory scenes before it loads the boot scene, because the
    // preloader asks for them by name. The two arguments are the number of frames each load takes.
    void Boot(int globalFrames, int factoryFrames) {
        auto& scenes = rt->Scenes();
        scenes.Register(
            Preloader::kGlobalScene,
            [](eng::Scene& s) { s.CreateObject("SceneLoaded").AddComponent<Caramora::SceneLoaded>(); },
            globalFrames);
        scenes.Register(
            std::string(FactorySceneLoader::kFactoryScenePath) + "Factory01", [](eng::Scene&) {},
            factoryFrames);
        scenes.Register("Boot", [this](eng::Scene& s) {
            s.CreateObject("GlobalController").AddComponent<Caramora::GlobalController>();
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            auto& preloader = s.CreateObject("Preloader").AddComponent<Preloader>();
            for (const char* name : {"Loader", "Second", "Third", "Other"}) {
                eng::Object& o = s.CreateObject(name);
                if (std::string(name) == "Loader") o.AddComponent<FactorySceneLoader>();
                wakes.push_back(&o.AddComponent<WakeFrame>());
                // The object is switched off while the scene is being built, so the frame noted by
                // WakeFrame is the one in which the preloader switches it on.
                o.SetActive(false);
                (std::string(name) == "Other" ? preloader.m_OtherManagers : preloader.m_LoadOrderManagers)
                    .emplace_back(&o);
            }
        });
        scenes.LoadScene("Boot");
    }
    bool Loaded(const std::string& name) { return rt->Scenes().GetSceneByName(name) != nullptr; }

    TestRuntime rt;
    // Declared after the runtime, so it is built while the runtime exists and is destroyed before
    // it.
    Caramora::StateReport report;
    // Points at components owned by the boot scene, in creation order: Loader, Second, Third,
    // Other.
    std::vector<WakeFrame*> wakes;
};

}  // namespace

TEST_F(BootFixture, OrderedManagersWakeOnePerFrameAndTheRestWithTheLast) {
    Boot(2, 2);
    rt.Frames(3);
    std::vector<long long> frames;
    for (auto* w : wakes) frames.push_back(w->frame);
    // The three ordered managers wake in frames 1, 2 and 3. The fourth entry is the other manager,
    // which shares the frame of the last ordered one.
    EXPECT_EQ(frames, (std::vector<long long>{1, 2, 3, 3}));
    rt.Frames(1);  // the loads were started at the end of frame 3 and advance from frame 4
    EXPECT_FALSE(Loaded("GlobalScene"));
}

TEST_F(BootFixture, FastGlobalSceneWaitsForSlowFactoryScene) {
    // Loads advance from frame 4, so the two-frame global load is ready in frame 5 while the
    // five-frame factory load runs through frame 8. The global scene has to be held back until
    // then.
    Boot(2, 5);
    rt.Frames(8);  // the factory load reaches 0.9 in frame 8; the release happens then
    EXPECT_FALSE(Loaded("GlobalScene"));
    EXPECT_FALSE(Loaded("Factory01"));
    rt.Frames(1);
    EXPECT_TRUE(Loaded("GlobalScene"));
    EXPECT_TRUE(Loaded("Factory01"));
}

TEST_F(BootFixture, StartUpEventsGoOutOnceInOrderInTheFrameTheFactoryIsFound) {
    Boot(2, 3);
    long long loadedFrame = -1, sentFrame = -1;
    // Gives the callback an object and a method to call. It overwrites the noted frame, so a
    // second send in a later frame would break the comparison with the load frame.
    struct Probe {
        long long* sent;
        void Note() { *sent = eng::Runtime::Get().FrameCount(); }
    } probe{&sentFrame};
    Orlu::Events::EventManager::Instance().RegisterListener(
        Caramora::EventNames::m_PreloaderFinished, Orlu::Events::EventCallback(&probe, &Probe::Note));
    for (int i = 0; i < 30; ++i) {
        rt.Frames(1);
        // Looked at after each frame and set once, so it keeps the frame in which the factory was
        // first found.
        if (loadedFrame < 0 && Loaded("Factory01")) loadedFrame = rt->FrameCount();
    }
    EXPECT_EQ(sentFrame, loadedFrame);
    EXPECT_EQ(report.StartupOrder(),
              (std::vector<std::string>{"PreloaderFinished", "AfterPreloaderFinished", "FactorySceneLoaded",
                                        "BuildingSpawnerCreateAllBuildings"}));
}

TEST(FactorySceneLoader, WithoutAContractSourceEveryContractIsInTheFirstFactory) {
    TestRuntime rt;
    auto& loader = rt->Scenes().Persistent().CreateObject("L").AddComponent<FactorySceneLoader>();
    EXPECT_EQ(loader.GetFactoryScenePathToLoad(), "Caramora/Scenes/FactoryScenes/Factory01");
    eng::CapturingLogSink log;
    // An index of 9 is refused with one error, and the loader falls back to the first factory.
    loader.SetContractFactoryIndexSource([] { return 9; });
    EXPECT_EQ(loader.GetFactoryScenePathToLoad(), "Caramora/Scenes/FactoryScenes/Factory01");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    // Indices count from zero, so 6 stands for Factory07. Setting the source does not work the
    // name out again; RetrieveCurrentFactoryIndex does.
    loader.SetContractFactoryIndexSource([] { return 6; });
    EXPECT_EQ(loader.GetLoadedFactoryName(), "Factory01");  // only changes when worked out again
    loader.RetrieveCurrentFactoryIndex();
    EXPECT_EQ(loader.GetLoadedFactoryName(), "Factory07");
}

TEST(GameBoot, SwappingFactoriesSendsOnlyTheLoadEvents) {
    TestRuntime rt;
    Caramora::StateReport report;
    Caramora::Game::Boot(*rt);
    rt.Frames(60);
    ASSERT_EQ(report.EventCount("FactorySceneLoaded"), 1);
    FactorySceneLoader* loader = Caramora::GlobalController::FactorySceneLoader();
    ASSERT_NE(loader, nullptr);
    // Replaces the source on the running loader, so LoadFactoryScene moves to index 2, which is
    // Factory03, without a contract change.
    loader->SetContractFactoryIndexSource([] { return 2; });
    loader->LoadFactoryScene();
    rt.Frames(60);
    EXPECT_EQ(rt->Scenes().GetSceneByName("Factory01"), nullptr);
    EXPECT_NE(rt->Scenes().GetSceneByName("Factory03"), nullptr);
    // The load events now count boot and swap, while the two preloader events below must stay at
    // the one sent during boot.
    EXPECT_EQ(report.EventCount("FactorySceneLoaded"), 2);
    EXPECT_EQ(report.EventCount("BuildingSpawnerCreateAllBuildings"), 2);
    EXPECT_EQ(report.EventCount("PreloaderFinished"), 1);
    EXPECT_EQ(report.EventCount("AfterPreloaderFinished"), 1);
}

TEST(GameBoot, BootScreenFadesAwayAndItsObjectsGo) {
    TestRuntime rt;
    Caramora::Game::Boot(*rt);
    // Handles turn false once their object is destroyed, so they can be tested after the boot
    // screen has gone, when a plain pointer would dangle.
    eng::Handle<eng::Object> bar(rt->Find("BootCanvas/LoadingBar"));
    eng::Handle<eng::Object> canvas(rt->Find("BootCanvas"));
    ASSERT_TRUE(bar);
    const Preloader* preloader = rt->FindObjectOfType<Preloader>();
    // The limit of 100 frames turns a fade that does not start into a failed assertion and not an
    // endless loop.
    int frames = 0;
    while (!preloader->TransitionTriggered() && frames++ < 100) rt.Frames(1);
    ASSERT_TRUE(preloader->TransitionTriggered());
    EXPECT_TRUE(bar);
    rt.Frames(1);
    EXPECT_FALSE(bar);  // on the frame after the fade began
    rt.Frames(60);
    EXPECT_TRUE(canvas);
    // With the single frame and the 60 before this, 123 frames have passed since the fade began.
    rt.Frames(62);  // past the 2 s fade
    EXPECT_FALSE(canvas);
    EXPECT_NE(rt->Find("Preloader"), nullptr);  // the boot scene itself stays
}

// Scripts wait on "booted" instead of a fixed time: it turns true only once the boot screen has gone
// and the camera is down, after however many frames a loaded machine (long frames) needs.
TEST(GameBoot, ItIsBootedOnceTheScreenHasGoneAndTheCameraIsDown) {
    for (const double frame : {1.0 / 60.0, 1.0 / 3.0}) {
        TestRuntime rt;
        Caramora::Game::Boot(*rt);
        eng::Handle<eng::Object> canvas(rt->Find("BootCanvas"));
        rt.Frames(1, frame);
        EXPECT_EQ(Caramora::StateReport::ValueOf("booted"), "false") << frame;
        int frames = 0;
        while (Caramora::StateReport::ValueOf("booted") != "true" && frames++ < 600) rt.Frames(1, frame);
        ASSERT_EQ(Caramora::StateReport::ValueOf("booted"), "true") << frame;
        EXPECT_FALSE(canvas) << frame;
        const Caramora::IntroController* intro = Caramora::GlobalController::IntroController();
        ASSERT_NE(intro, nullptr);
        EXPECT_TRUE(intro->IsCameraReady()) << frame;
    }
}

TEST(StateReport, ProvidersAddTheirKeysWhenCaptured) {
    TestRuntime rt;
    Caramora::StateReport report;
    int money = 5;
    // Captures the variable by reference, so the value is read at the capture and not here: 9 is
    // reported and not 5.
    Caramora::StateReport::SetProvider("wallet", [&](nlohmann::json& state) { state["money"] = money; });
    money = 9;
    report.CaptureProviders();
    // Providers are registered statically and this one refers to a local variable, so it must be
    // removed before the test ends. The second capture then cannot pick up 11, and the 9 from the
    // first one has to remain.
    Caramora::StateReport::RemoveProvider("wallet");
    money = 11;
    report.CaptureProviders();
    const auto state = report.ToJson(3, 0.05);
    EXPECT_EQ(state["money"], 9);
    EXPECT_EQ(state["frames"], 3);
}

TEST(StateReport, MalformedTextFromASaveIsWrittenNotThrown) {
    // The lone lead byte is followed by a space, and the last two bytes cannot occur in UTF-8 at
    // all. The length of 7 takes in the three letters and the four characters after them.
    const nlohmann::json state = {{"name", std::string("Caf\xC3 \xFF\xFE", 7)}, {"frames", 1}};
    std::string text;
    ASSERT_NO_THROW(text = Caramora::StateReport::Text(state));
    const std::string name = nlohmann::json::parse(text)["name"];
    // A search backwards from position 0 can match at the start and nowhere else, so this tests
    // for a prefix.
    EXPECT_EQ(name.rfind("Caf\uFFFD", 0), 0u) << name;
}
