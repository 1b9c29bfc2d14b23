#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/common/TestRuntime.h"

namespace {

// A clip of `seconds` of silence at 1000 samples a second.
std::shared_ptr<const eng::AudioClip> Silence(double seconds) {
    return std::make_shared<eng::AudioClip>(
        "silence", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)), 1000);
}

// The registered lambda keeps `this`, so a Sources must stay where it was built. Loading the scene
// runs the lambda and fills in `source`, which belongs to the scene.
struct Sources {
    Sources() {
        eng::AudioDevice::Install(nullptr);
        rt->Scenes().Register("Tests/Audio", [this](eng::Scene& s) {
            source = &s.CreateObject("Source").AddComponent<eng::AudioSource>();
        });
        rt->Scenes().LoadScene("Tests/Audio");
    }
    testing_support::TestRuntime rt;
    eng::AudioSource* source = nullptr;
};

}  // namespace

TEST(NullAudioDevice, PlaysForTheClipsLengthAtItsPitch) {
    Sources s;
    s.source->SetClip(Silence(1.0));
    s.source->Play();
    EXPECT_TRUE(s.source->IsPlaying());
    s.rt.Frames(30, 1.0 / 60);
    EXPECT_TRUE(s.source->IsPlaying());
    s.rt.Frames(31, 1.0 / 60);
    EXPECT_FALSE(s.source->IsPlaying());

    s.source->SetPitch(2);  // twice as fast: half a second
    s.source->Play();
    s.rt.Frames(31, 1.0 / 60);
    EXPECT_FALSE(s.source->IsPlaying());

    // The pitch is still 2, so these 10 s cover twenty rounds of half a second.
    s.source->SetLoop(true);
    s.source->Play();
    s.rt.Frames(600, 1.0 / 60);
    EXPECT_TRUE(s.source->IsPlaying());
}

// Played time adds up to 30 + 29 = 59 frames, just under the clip's 60, and then to 61; the two
// paused stretches of 300 frames count for nothing.
TEST(NullAudioDevice, PausesHoldThePosition) {
    Sources s;
    s.source->SetClip(Silence(1.0));
    s.source->Play();
    s.rt.Frames(30, 1.0 / 60);
    s.source->Pause();
    EXPECT_FALSE(s.source->IsPlaying());
    s.rt.Frames(300, 1.0 / 60);
    s.source->UnPause();
    EXPECT_TRUE(s.source->IsPlaying());
    eng::AudioListener::SetPaused(true);  // the engine-wide pause stops the clock too
    EXPECT_FALSE(s.source->IsPlaying());
    s.rt.Frames(300, 1.0 / 60);
    eng::AudioListener::SetPaused(false);
    s.rt.Frames(29, 1.0 / 60);
    EXPECT_TRUE(s.source->IsPlaying());
    s.rt.Frames(2, 1.0 / 60);
    EXPECT_FALSE(s.source->IsPlaying());
}

TEST(AudioClip, ReadsPcmWavAndRejectsTheRest) {
    const auto dir = std::filesystem::temp_directory_path() / ("caramora-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the bytes are written out before
    // the path is returned.
    const auto write = [&dir](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    // Low byte first: le(300, 2) gives 2C 01.
    const auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // Stereo 16-bit, two frames: (100, 300) and (-100, -300) fold to 200 and -200.
    const std::string data = le(100, 2) + le(300, 2) + le(static_cast<std::uint16_t>(-100), 2) +
                             le(static_cast<std::uint16_t>(-300), 2);
    const std::string fmt =
        "fmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(8000, 4) + le(32000, 4) + le(4, 2) + le(16, 2);
    const std::string wav = "RIFF" + le(4 + 24 + 8 + 8, 4) + "WAVE" + fmt + "data" + le(8, 4) + data;
    auto clip = eng::AudioClip::LoadWav(write("ok.wav", wav), "ok");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{200, -200}));
    EXPECT_EQ(clip->SampleRate(), 8000);
    // Cutting 20 of the 52 bytes leaves 32, so the file ends inside the format chunk, before the
    // bits per sample.
    EXPECT_FALSE(eng::AudioClip::LoadWav(write("truncated.wav", wav.substr(0, wav.size() - 20)), "t"));
    EXPECT_FALSE(eng::AudioClip::LoadWav(write("text.wav", "not a sound"), "x"));
    EXPECT_FALSE(eng::AudioClip::LoadWav(dir / "missing.wav", "m"));
    std::filesystem::remove_all(dir);
}

// The browser's sounds: a tone made here, compressed by oggenc as the web build does, comes back
// at its length and rate, and close to what went in.
TEST(AudioClip, ReadsOggVorbisAsTheBrowserShipsIt) {
    if (std::system("command -v oggenc >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "oggenc (vorbis-tools) is missing";
    const auto dir = std::filesystem::temp_directory_path() / ("caramora-ogg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    constexpr int kRate = 22050;
    std::vector<std::int16_t> tone(kRate / 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / kRate));
    std::ofstream(dir / "tone.raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size() * 2));
    const std::string encode = "oggenc -Q -r -B 16 -C 1 -R " + std::to_string(kRate) + " -q 3 -o " +
                               (dir / "tone.ogg").string() + " " + (dir / "tone.raw").string();
    ASSERT_EQ(std::system(encode.c_str()), 0);
    const auto clip = eng::AudioClip::LoadVorbis(dir / "tone.ogg", "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleRate(), kRate);
    ASSERT_EQ(clip->Samples().size(), tone.size());
    double error = 0, power = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
        error += std::pow(clip->Samples()[i] - tone[i], 2);
        power += std::pow(tone[i], 2);
    }
    EXPECT_LT(error / power, 0.01);
    std::ofstream(dir / "bad.ogg") << "OggS but no stream";
    EXPECT_FALSE(eng::AudioClip::LoadVorbis(dir / "bad.ogg", "bad"));
    EXPECT_FALSE(eng::AudioClip::LoadVorbis(dir / "missing.ogg", "missing"));
    std::filesystem::remove_all(dir);
}
