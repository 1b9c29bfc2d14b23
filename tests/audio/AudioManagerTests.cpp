#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "src/audio/AudioLink.h"
#include "src/audio/AudioManager.h"
#include "src/audio/ShoreSound.h"
#include "src/audio/WorldSoundReport.h"
#include "src/core/EventManager.h"
#include "src/core/GlobalController.h"
#include "src/persistence/PlayerStorage.h"
#include "tests/common/TestRuntime.h"

using namespace Caramora;

namespace {

// The registry, the bus, the audio manager and one world sound carrying an AudioLink at 0.6.
class Audio : public ::testing::Test {
protected:
    // The builder passed to Register fills audio and link, so both must be set by the time
    // LoadScene returns; the tests use them without a check.
    Audio() {
        eng::AudioDevice::Install(nullptr);
        Orlu::PlayerStorage::Load();
        rt->Scenes().Register("Tests/Audio", [this](eng::Scene& s) {
            s.CreateObject("GlobalController").AddComponent<GlobalController>();
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            audio = &s.CreateObject("AudioManager").AddComponent<AudioManager>();
            eng::Object& world = s.CreateObject("Fountain");
            // The volume is set before the link is added; the volume test takes 0.6 as the base
            // that gets scaled.
            world.AddComponent<eng::AudioSource>().SetVolume(0.6f);
            link = &world.AddComponent<AudioLink>();
        });
        rt->Scenes().LoadScene("Tests/Audio");
    }
    int Playing() const {
        int n = 0;
        for (int i = 0; i < AudioManager::kSfxSourceCount; ++i) n += audio->SfxSource(i)->IsPlaying() ? 1 : 0;
        return n;
    }

    // Declared before the runtime, so it is built first and destroyed last and is there for the
    // runtime's whole life.
    eng::CapturingLogSink log;
    testing_support::TestRuntime rt;
    AudioManager* audio = nullptr;
    AudioLink* link = nullptr;
};

}  // namespace

TEST_F(Audio, EveryClipLoadsAndTheMusicAndFactoryLoopStart) {
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // Max serves as the number of clips, so the loop covers each id; the streamed name tells which
    // one failed.
    for (int i = 0; i < static_cast<int>(SoundClips::Max); ++i)
        EXPECT_TRUE(audio->Clip(static_cast<SoundClips>(i)))
            << AudioTracks::kSoundClips[static_cast<std::size_t>(i)].name;
    EXPECT_EQ(audio->Clip(SoundClips::RewardSoftCurrency), audio->Clip(SoundClips::RewardHardCurrency));
    EXPECT_TRUE(audio->MusicSource()->IsPlaying());
    EXPECT_TRUE(audio->AmbientSource(0)->IsPlaying());
    // The second ambient source starts free; the ambient test depends on that.
    EXPECT_FALSE(audio->AmbientSource(1)->IsPlaying());
}

TEST_F(Audio, TheTwentyFirstOverlappingSoundIsDropped) {
    // Fills the pool with one sound per source. The literal 20 below pins the pool size, which the
    // loop alone would not.
    for (int i = 0; i < AudioManager::kSfxSourceCount; ++i) audio->PlaySFXUI(SoundClips::ContractUpgraded);
    EXPECT_EQ(Playing(), 20);
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Couldn't find a free slot for playing 2D SFX"));
    audio->PlaySFXUI(SoundClips::UiGenericClick);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Couldn't find a free slot for playing 2D SFX"));
    EXPECT_EQ(Playing(), 20);
    // No source was taken over for the click: they all still hold the clip they started with.
    for (int i = 0; i < AudioManager::kSfxSourceCount; ++i)
        EXPECT_EQ(audio->SfxSource(i)->Clip(), audio->Clip(SoundClips::ContractUpgraded));
    rt.Frames(180);  // the fireworks are over: the pool is free again
    EXPECT_EQ(Playing(), 0);
    audio->PlaySFXUI(SoundClips::UiGenericClick);
    // The click landing in source 0 shows that the lowest free source is used.
    EXPECT_EQ(audio->SfxSource(0)->Clip(), audio->Clip(SoundClips::UiGenericClick));
}

TEST_F(Audio, TheEffectsVolumeCarriesTheAmbientLoopsAndLinkedWorldSounds) {
    audio->SetSFXVolume(0.5f);
    audio->SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->AmbientSource(0)->Volume(), 0.5f);
    // This loop is silent so far, yet it has to follow the volume too.
    EXPECT_FLOAT_EQ(audio->AmbientSource(1)->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->SfxSource(7)->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->MusicSource()->Volume(), 0.25f);
    // 0.6 * 0.5 = 0.3: the effects volume scales the source's own volume, and the music's 0.25
    // plays no part.
    EXPECT_FLOAT_EQ(link->gameObject().GetComponent<eng::AudioSource>()->Volume(), 0.3f);
}

TEST_F(Audio, AmbientLoopsResumePauseAndFillFreeSlots) {
    audio->PlayAmbient(AmbientTracks::Wind);
    EXPECT_TRUE(audio->AmbientSource(1)->IsPlaying());
    // Factory holds source 0 and Wind source 1, so asking again finds no slot and logs an error.
    audio->PlayAmbient(AmbientTracks::Wind);
    EXPECT_TRUE(
        log.Contains(eng::LogLevel::Error, "Couldn't find a free slot for playing AmbientTracks SFX"));
    audio->StopAmbient(AmbientTracks::Wind);  // the first playing source holds the factory loop: nothing
    EXPECT_TRUE(audio->AmbientSource(1)->IsPlaying());
    audio->StopAmbient(AmbientTracks::Factory);
    EXPECT_FALSE(audio->AmbientSource(0)->IsPlaying());
    audio->PlayAmbient(AmbientTracks::Factory);  // resumed in its own source
    EXPECT_TRUE(audio->AmbientSource(0)->IsPlaying());
}

// Headless, with no sound device: the report says where the listener is and which world sound it
// hears loudest. The fountain plays nothing; the far engine plays but is out of reach.
TEST_F(Audio, TheReportTellsTheListenerAndTheLoudestWorldSound) {
    eng::Scene& scene = *rt->Scenes().ActiveScene();
    eng::Object& listener = scene.CreateObject("Listener");
    listener.transform().localPosition = {0, 30, 0};
    listener.AddComponent<eng::AudioListener>();
    eng::Object& harbour = scene.CreateObject("Harbour");
    eng::Object& sea = harbour.CreateChild("Sea");
    sea.transform().localPosition = {40, 0, 0};
    ASSERT_TRUE(AudioLink::Place(sea, "Audio/World/sea", 0.5f, true));
    eng::Object& engine = scene.CreateObject("Engine");
    engine.transform().localPosition = {0, 0, -AudioLink::kFarDistance - 40};
    ASSERT_TRUE(AudioLink::Place(engine, "Audio/World/engine_truck", 1, true));
    rt.Frames(2);
    nlohmann::json state;
    WorldSoundReport::Write(state);
    const nlohmann::json& report = state["audio"];
    EXPECT_EQ(report["listener"], nlohmann::json::array({0, 30, 0}));
    EXPECT_EQ(report["worldSoundsPlaying"], 2);
    EXPECT_EQ(report["worldSoundsHeard"], 1);
    EXPECT_EQ(report["loudestWorldSounds"].size(), 1u);
    const nlohmann::json& loudest = report["loudestWorldSound"];
    EXPECT_EQ(loudest["name"], "Harbour/Sea");
    EXPECT_NEAR(loudest["distance"].get<double>(), 50, 1e-3);
    EXPECT_NEAR(loudest["pan"].get<double>(), 0.8, 1e-3);
    const double fade =
        1 - (50 - AudioLink::kNearDistance) / (AudioLink::kFarDistance - AudioLink::kNearDistance);
    EXPECT_NEAR(loudest["gain"].get<double>(), 0.5 * audio->GetSFXVolume() * fade, 1e-3);
}

TEST(ShoreSound, TheSeaIsHeardFromTheWaterNearestTheListener) {
    struct Case {
        const char* what;
        eng::Vec3 listener, expected;
    };
    const eng::Vec3 centre{2, 0, 16};
    const Case cases[] = {
        {"over the sea: straight under", {80, 30, 16}, {80, 0, 16}},
        {"far out over the sea", {-100, 60, -90}, {-100, 0, -90}},
        {"over the island: the nearest shore", {32, 30, 16}, {52, 0, 16}},
        {"over the island, south-west", {-10, 30, 4}, {2 - 35.3553f, 0, 16 - 35.3553f}},
        {"on the shore", {2, 30, 66}, {2, 0, 66}},
        {"right over the middle: some shore point", {2, 30, 16}, {52, 0, 16}},
    };
    for (const Case& c : cases) {
        const eng::Vec3 at = ShoreSound::NearestWater(c.listener, centre, 50);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f) << c.what;
    }
}

// The sea follows the listener each frame, so it grows as the view nears the coast.
TEST_F(Audio, TheSeaGrowsAsTheViewLeavesTheIslandForTheWater) {
    eng::Scene& scene = *rt->Scenes().ActiveScene();
    eng::Object& listener = scene.CreateObject("Listener");
    listener.AddComponent<eng::AudioListener>();
    eng::Object& sea = scene.CreateObject("Sea");
    eng::AudioSource* waves = AudioLink::Place(sea, "Audio/World/sea", 1, true);
    ASSERT_TRUE(waves);
    waves->maxDistance = 70;
    auto& shore = sea.AddComponent<ShoreSound>();
    shore.m_shoreRadius = 50;
    float last = -1;
    for (const float x : {0.0f, 30.0f, 45.0f, 80.0f}) {  // from the middle of the island out to sea
        listener.transform().localPosition = {x, 30, 0};
        rt.Frames(2);
        EXPECT_GT(waves->Heard().gain, last) << x;
        last = waves->Heard().gain;
    }
    EXPECT_FLOAT_EQ(sea.transform().Position().x, 80);
}

TEST(AudioWithoutFiles, EachMissingClipIsNamedAndTheRestGoesOn) {
    // The process id keeps test runs going at the same time out of each other's folder.
    const auto empty =
        std::filesystem::temp_directory_path() / ("caramora-nosound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    eng::CapturingLogSink log;
    {
        // The runtime ends with this block, before the folder it uses is removed and while the log
        // still exists.
        eng::RuntimeOptions options;
        options.contentRoot = empty;
        options.dataDir = empty / "data";
        eng::Runtime rt(std::move(options));
        rt.Scenes().Register("Tests/Audio", [](eng::Scene& s) {
            s.CreateObject("EventManager").AddComponent<Orlu::Events::EventManager>();
            s.CreateObject("AudioManager").AddComponent<AudioManager>();
        });
        rt.Scenes().LoadScene("Tests/Audio");
        rt.FindObjectOfType<AudioManager>()->PlaySFXUI(SoundClips::UiDismiss);
    }
    // Two different names show that loading went on after a failure.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed to Load SoundClip: RewardSoftCurrency"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed to Load SoundClip: ContractUpgraded"));
    // Playing a clip that never loaded must not be mistaken for a full pool.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Couldn't find a free slot for playing 2D SFX"));
    std::filesystem::remove_all(empty);
}
