#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SpatialMix.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "tests/common/TestRuntime.h"

namespace {

using eng::ListenerPose;
using eng::Placement;
using eng::Vec3;

constexpr ListenerPose kAtOrigin{};  // facing +z, right is +x
constexpr Placement kWorld{1, 10, 110};

TEST(SpatialMix, GainAndSideFromWhereTheSoundIsHeard) {
    struct Case {
        const char* what;
        ListenerPose listener;
        Vec3 source;
        Placement placement;
        float gain, pan;
    };
    const ListenerPose movedAway{{100, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const ListenerPose turnedRound{{}, {0, 0, -1}, {0, 1, 0}};
    const Case cases[] = {
        {"on the listener", kAtOrigin, {}, kWorld, 1, 0},
        {"near, ahead", kAtOrigin, {0, 0, 5}, kWorld, 1, 0},
        {"at the near distance", kAtOrigin, {0, 0, 10}, kWorld, 1, 0},
        {"halfway out", kAtOrigin, {0, 0, 60}, kWorld, 0.5f, 0},
        {"far, behind", kAtOrigin, {0, 0, -85}, kWorld, 0.25f, 0},
        {"at the far distance", kAtOrigin, {0, 0, 110}, kWorld, 0, 0},
        {"beyond the far distance", kAtOrigin, {0, 0, 300}, kWorld, 0, 0},
        {"to the right", kAtOrigin, {30, 0, 0}, kWorld, 0.8f, 1},
        {"to the left", kAtOrigin, {-30, 0, 0}, kWorld, 0.8f, -1},
        {"ahead and right", kAtOrigin, {30, 0, 30}, kWorld, 1 - (42.4264f - 10) / 100, 0.7071f},
        {"below, as from a raised listener", kAtOrigin, {0, -40, 0}, kWorld, 0.7f, 0},
        {"heard everywhere, far away", kAtOrigin, {500, 0, 0}, {0, 10, 110}, 1, 0},
        {"half placed, beyond the far distance", kAtOrigin, {200, 0, 0}, {0.5f, 10, 110}, 0.5f, 1},
        {"listener moved to the sound", movedAway, {100, 0, 60}, kWorld, 0.5f, 0},
        {"listener moved, sound now to the left", movedAway, {70, 0, 0}, kWorld, 0.8f, -1},
        {"listener turned round", turnedRound, {30, 0, 0}, kWorld, 0.8f, -1},
        {"distances given the wrong way round", kAtOrigin, {0, 0, 60}, {1, 50, 20}, 0, 0},
        {"distances given the wrong way round, inside", kAtOrigin, {0, 0, 50}, {1, 50, 20}, 1, 0},
    };
    for (const Case& c : cases) {
        const auto heard = eng::SpatialMix::Of(c.listener, c.source, c.placement);
        EXPECT_NEAR(heard.gain, c.gain, 1e-3f) << c.what;
        EXPECT_NEAR(heard.pan, c.pan, 1e-3f) << c.what;
    }
}

// A device that remembers what it was told of each voice's place.
class RecordingDevice : public eng::NullAudioDevice {
public:
    void Place(Voice voice, const Placement& placement, Vec3 position) override {
        placed[voice] = {placement, position};
        ++placements;
    }
    std::map<Voice, std::pair<Placement, Vec3>> placed;
    int placements = 0;
};

struct Scene {
    Scene() {
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        eng::AudioDevice::Install(std::move(owned));
        rt->Scenes().Register("Tests/Spatial", [this](eng::Scene& s) {
            listener = &s.CreateObject("Listener");
            listener->AddComponent<eng::AudioListener>();
            engine = &s.CreateObject("Engine");
            auto& placed = engine->AddComponent<eng::AudioSource>();
            placed.spatialBlend = 1;
            placed.minDistance = kWorld.minDistance;
            placed.maxDistance = kWorld.maxDistance;
            placed.SetVolume(0.5f);
            click = &s.CreateObject("Click").AddComponent<eng::AudioSource>();
            click->SetVolume(0.8f);
        });
        rt->Scenes().LoadScene("Tests/Spatial");
    }
    ~Scene() { eng::AudioDevice::Install(nullptr); }
    eng::AudioSource& Engine() const { return *engine->GetComponent<eng::AudioSource>(); }

    testing_support::TestRuntime rt;
    RecordingDevice* device = nullptr;
    eng::Object* listener = nullptr;
    eng::Object* engine = nullptr;
    eng::AudioSource* click = nullptr;
};

TEST(AudioSource, APlacedSourceFollowsItsObjectAndTheListenerItsOwn) {
    Scene s;
    s.engine->transform().localPosition = {0, 0, 60};
    s.listener->transform().localRotation = eng::Quat::Euler(0, 90, 0);  // facing +x: +z is to the left
    s.rt.Frames(1);
    EXPECT_NEAR(s.device->Listener().forward.x, 1, 1e-5f);
    ASSERT_EQ(s.device->placed.size(), 1u) << "only the placed source is placed";
    const auto& [placement, at] = s.device->placed.begin()->second;
    EXPECT_EQ(placement, kWorld);
    EXPECT_EQ(at, (Vec3{0, 0, 60}));
    EXPECT_NEAR(s.Engine().Heard().gain, 0.25f, 1e-4f);  // half of its volume of 0.5
    EXPECT_NEAR(s.Engine().Heard().pan, -1, 1e-4f);
    EXPECT_FLOAT_EQ(s.click->Heard().gain, 0.8f);

    const int before = s.device->placements;
    s.rt.Frames(5);
    EXPECT_EQ(s.device->placements, before) << "nothing moved, nothing to tell the device";

    s.engine->transform().localPosition = {0, 0, 400};
    s.rt.Frames(1);
    EXPECT_EQ(s.device->placed.begin()->second.second, (Vec3{0, 0, 400}));
    EXPECT_FLOAT_EQ(s.Engine().Heard().gain, 0);
    EXPECT_FLOAT_EQ(s.click->Heard().gain, 0.8f) << "heard the same everywhere";

    s.listener->transform().localPosition = {0, 0, 395};  // the listener goes to it
    s.rt.Frames(1);
    EXPECT_FLOAT_EQ(s.Engine().Heard().gain, 0.5f);
}

TEST(AudioSource, AOneShotIsHeardFromWhereItStarts) {
    Scene s;
    s.rt.Frames(1);
    s.engine->transform().localPosition = {-30, 0, 0};
    s.Engine().SetClip(std::make_shared<eng::AudioClip>("tick", std::vector<std::int16_t>(100), 1000));
    s.Engine().Play();  // before the frame's update has seen the move
    EXPECT_EQ(s.device->placed.begin()->second.second, (Vec3{-30, 0, 0}));
}

}  // namespace
