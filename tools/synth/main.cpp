// caramora_synth: writes the game's sound effects, music and ambient loops as WAV files under
// OUT/Audio, so the game ships no recorded or downloaded sound.
//   caramora_synth OUT

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Synth.h"

namespace {

using synth::Buffer;
using synth::Note;
using synth::Semitone;
using synth::Wave;

// One clip: path is relative to OUT/Audio and has no extension, and seconds fixes the buffer
// length before compose runs. Volumes inside compose only set the balance between layers, because
// Write scales the finished mix to a common peak.
struct Sound {
    const char* path;
    double seconds;
    std::function<void(Buffer&)> compose;
};

// An arpeggio of semitone steps from a root note.
void Arpeggio(Buffer& b, int root, std::vector<int> steps, double gap, Wave wave, double volume) {
    // Each note lasts two and a half gaps, so up to three ring together: with a gap of 0.08 s, a
    // note is 0.2 s long and overlaps the next two.
    for (std::size_t i = 0; i < steps.size(); ++i)
        b.Add({static_cast<double>(i) * gap, gap * 2.5, Semitone(root + steps[i]), 0, wave, volume});
}

// Quick high sine notes, 0.07 s apart and 0.25 s long. Steps of seven semitones wrapped at 19
// scatter the pitches without a random source: the offsets run 0, 7, 14, 2, 9, 16, 4 and stay
// within 0 to 18 above the root.
void Sparkles(Buffer& b, double from, int count, int root) {
    for (int i = 0; i < count; ++i)
        b.Add({from + i * 0.07, 0.25, Semitone(root + (i * 7) % 19), 0, Wave::Sine, 0.25});
}

// A bang of noise with a 2 ms attack and a long fade. Noise has no pitch, so 300 merely feeds the
// seed together with the start time, which makes bursts at different times sound different.
void Burst(Buffer& b, double at, double volume) {
    b.Add({at, 0.5, 300, 80, Wave::Noise, volume, 0.002, 0.3});
}

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> kSounds{
        {"CashFireworks", 1.4,
         [](Buffer& b) {
             Burst(b, 0, 0.5);
             Sparkles(b, 0.15, 12, 12);
             Arpeggio(b, 7, {0, 4, 7, 12}, 0.08, Wave::Triangle, 0.5);
         }},
        {"Fireworks", 2.0,
         [](Buffer& b) {
             for (int i = 0; i < 4; ++i) {
                 b.Add({i * 0.4, 0.35, 200, 900, Wave::Sine, 0.2});
                 Burst(b, i * 0.4 + 0.3, 0.6);
                 Sparkles(b, i * 0.4 + 0.35, 5, 10 + i * 2);
             }
         }},
        {"World/car_horn", 0.5,
         [](Buffer& b) {
             b.Add({0, 0.18, 415, 0, Wave::Square, 0.4, 0.005, 0.03});
             b.Add({0.24, 0.22, 415, 0, Wave::Square, 0.4, 0.005, 0.05});
             b.Add({0, 0.46, 523, 0, Wave::Square, 0.15, 0.005, 0.05});
         }},
        {"World/train_horn", 1.2,
         [](Buffer& b) {
             for (int n : {-5, -1, 2}) b.Add({0, 1.1, Semitone(n - 12), 0, Wave::Saw, 0.25, 0.05, 0.2});
         }},
        {"World/ram_bleat", 0.7,
         [](Buffer& b) {
             for (int i = 0; i < 6; ++i)
                 b.Add({i * 0.1, 0.11, 520.0 - i * 10, 470.0 - i * 10, Wave::Saw, 0.3, 0.01, 0.03});
         }},
        {"LST_Sounds/events_alert_notification", 0.6,
         [](Buffer& b) {
             Arpeggio(b, 12, {0, 7, 0, 7}, 0.1, Wave::Square, 0.35);
         }},
        {"LST_Sounds/events_job_complete", 0.8,
         [](Buffer& b) {
             Arpeggio(b, 3, {0, 4, 7, 12}, 0.09, Wave::Triangle, 0.6);
         }},
        {"LST_Sounds/events_job_refreshed", 0.5,
         [](Buffer& b) {
             b.Add({0, 0.4, 500, 1100, Wave::Sine, 0.5});
         }},
        {"LST_Sounds/events_quest_complete", 1.0,
         [](Buffer& b) {
             Arpeggio(b, 0, {0, 4, 7, 11, 12, 16}, 0.08, Wave::Triangle, 0.55);
         }},
        {"LST_Sounds/events_rank_down", 0.9,
         [](Buffer& b) {
             Arpeggio(b, 0, {7, 3, 0, -5}, 0.13, Wave::Saw, 0.35);
         }},
        {"LST_Sounds/events_rank_up", 0.9,
         [](Buffer& b) {
             Arpeggio(b, 0, {0, 5, 9, 12, 17}, 0.1, Wave::Saw, 0.35);
         }},
        {"LST_Sounds/events_sugar_empty", 0.7,
         [](Buffer& b) {
             b.Add({0, 0.6, 420, 140, Wave::Triangle, 0.6});
         }},
        {"LST_Sounds/events_sugar_ready", 0.7,
         [](Buffer& b) {
             b.Add({0, 0.5, 260, 780, Wave::Triangle, 0.5});
             Sparkles(b, 0.35, 3, 19);
         }},
        {"LST_Sounds/gameworld_empty_tap", 0.15,
         [](Buffer& b) {
             b.Add({0, 0.12, 180, 120, Wave::Square, 0.4, 0.002, 0.05});
         }},
        {"LST_Sounds/gameworld_golden_taps", 0.6,
         [](Buffer& b) {
             Sparkles(b, 0, 6, 15);
             b.Add({0, 0.3, Semitone(15), 0, Wave::Triangle, 0.4});
         }},
        {"LST_Sounds/gameworld_successful_tap", 0.18,
         [](Buffer& b) {
             b.Add({0, 0.16, 660, 990, Wave::Sine, 0.6, 0.002, 0.06});
         }},
        {"LST_Sounds/ui_collect_reward", 0.7,
         [](Buffer& b) {
             Arpeggio(b, 12, {0, 7, 12}, 0.07, Wave::Sine, 0.55);
             Sparkles(b, 0.2, 5, 17);
         }},
        {"LST_Sounds/ui_contract_ready", 0.9,
         [](Buffer& b) {
             Arpeggio(b, -2, {0, 5, 9, 14}, 0.12, Wave::Triangle, 0.5);
         }},
        {"LST_Sounds/ui_contract_upgrade", 1.2,
         [](Buffer& b) {
             Arpeggio(b, -5, {0, 4, 7, 12, 16, 19}, 0.1, Wave::Square, 0.3);
             Burst(b, 0.6, 0.3);
         }},
        {"LST_Sounds/ui_dismiss", 0.25,
         [](Buffer& b) {
             b.Add({0, 0.2, 700, 350, Wave::Sine, 0.5, 0.002, 0.08});
         }},
        {"LST_Sounds/ui_generic_click", 0.08,
         [](Buffer& b) {
             b.Add({0, 0.06, 1200, 900, Wave::Triangle, 0.5, 0.001, 0.03});
         }},
        {"LST_Sounds/ui_hire_boat", 1.0,
         [](Buffer& b) {
             b.Add({0, 0.9, 110, 100, Wave::Saw, 0.4, 0.05, 0.3});
             b.Add({0, 0.9, 165, 150, Wave::Sine, 0.3, 0.05, 0.3});
         }},
        {"LST_Sounds/ui_hire_train", 0.9,
         [](Buffer& b) {
             for (int i = 0; i < 2; ++i) b.Add({i * 0.35, 0.3, 520, 500, Wave::Square, 0.35, 0.01, 0.1});
         }},
        {"LST_Sounds/ui_hire_truck", 0.6,
         [](Buffer& b) {
             b.Add({0, 0.2, 400, 0, Wave::Square, 0.35});
             b.Add({0.25, 0.3, 400, 0, Wave::Square, 0.35});
         }},
        {"LST_Sounds/ui_menu_close", 0.22,
         [](Buffer& b) {
             b.Add({0, 0.2, 880, 440, Wave::Sine, 0.5, 0.002, 0.06});
         }},
        {"LST_Sounds/ui_menu_open", 0.22,
         [](Buffer& b) {
             b.Add({0, 0.2, 440, 880, Wave::Sine, 0.5, 0.002, 0.06});
         }},
        {"LST_Sounds/ui_upgrade_01_common", 0.5,
         [](Buffer& b) {
             Arpeggio(b, 0, {0, 7}, 0.08, Wave::Triangle, 0.5);
         }},
        {"LST_Sounds/ui_upgrade_02_rare", 0.6,
         [](Buffer& b) {
             Arpeggio(b, 2, {0, 4, 7}, 0.08, Wave::Triangle, 0.5);
         }},
        {"LST_Sounds/ui_upgrade_03_epic", 0.8,
         [](Buffer& b) {
             Arpeggio(b, 4, {0, 4, 7, 12}, 0.08, Wave::Triangle, 0.5);
             Sparkles(b, 0.3, 4, 16);
         }},
        {"LST_Sounds/ui_upgrade_04_legendary", 1.1,
         [](Buffer& b) {
             Arpeggio(b, 5, {0, 4, 7, 12, 16}, 0.08, Wave::Square, 0.3);
             Sparkles(b, 0.35, 8, 17);
         }},
    };
    return kSounds;
}

// A cheerful loop in C major: bass on the beat, chords on the off-beat, a simple tune on top.
void Music(Buffer& b) {
    // About 0.536 s. Eight bars of four beats make 32 beats, or 17.14 s, the length main passes
    // for this clip; change the tempo or the bar count in both places, or the loop ends early or
    // late.
    const double beat = 60.0 / 112;
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};  // C, F, Am, G
    const int tune[32] = {3, 7, 10, 7,  8,  12, 10, 8,  7,  3, 5, 7, 5, 2, 3, -2,
                          3, 7, 10, 15, 12, 10, 8,  12, 10, 7, 5, 3, 2, 5, 3, 3};
    for (int bar = 0; bar < 8; ++bar) {
        // The four chords come round twice in the eight bars.
        const auto& chord = chords[bar % 4];
        for (int q = 0; q < 4; ++q) {
            const double at = (bar * 4 + q) * beat;
            // The bass plays the chord's first note an octave lower.
            b.Add({at, beat * 0.9, Semitone(chord[0] - 12), 0, Wave::Triangle, 0.35, 0.01, 0.1});
            // Starting half a beat in and lasting 0.45 of a beat, the chord stops just before the
            // next beat, so the last one does not run over the loop's end.
            for (int note : chord)
                b.Add({at + beat / 2, beat * 0.45, Semitone(note), 0, Wave::Sine, 0.1, 0.01, 0.1});
        }
        // One tune note per beat, so the 32 entries last exactly eight bars.
        for (int e = 0; e < 4; ++e)
            b.Add({(bar * 4 + e) * beat, beat * 0.95, Semitone(tune[(bar * 4 + e) % 32] + 3), 0, Wave::Square,
                   0.12, 0.01, 0.15});
    }
}

// A low rumble under a fainter, brighter hiss. In the 8 s clip they breathe two and four whole
// times, so the swell ends where it began and carries on when the clip repeats.
void Wind(Buffer& b) {
    b.AddBreathingNoise(0.5, 400, 0.25);
    b.AddBreathingNoise(0.2, 1500, 0.5);
}

void FactoryAmbience(Buffer& b) {
    b.Add({0, 6, 55, 0, Wave::Saw, 0.15, 0.01, 0.01});
    b.Add({0, 6, 110, 0, Wave::Sine, 0.2, 0.01, 0.01});
    b.AddBreathingNoise(0.15, 800, 0.5);
    // A clank every half second; the last falls at 5.5 s, so the repeat at 6 s keeps the rhythm.
    for (int i = 0; i < 12; ++i) b.Add({i * 0.5, 0.08, 900, 600, Wave::Noise, 0.25, 0.001, 0.05});
}

// The world's own sounds: vehicles' engines, horns, the crossing's bell, the sea.
void TruckEngine(Buffer& b) {
    b.Add({0, 2, 48, 0, Wave::Saw, 0.3, 0.01, 0.01});
    b.Add({0, 2, 96, 0, Wave::Square, 0.08, 0.01, 0.01});
    for (int i = 0; i < 16; ++i) b.Add({i * 0.125, 0.06, 140, 90, Wave::Noise, 0.2, 0.002, 0.04});
}

void TrainEngine(Buffer& b) {
    b.Add({0, 2, 40, 0, Wave::Saw, 0.2, 0.01, 0.01});
    for (int i = 0; i < 8; ++i) b.Add({i * 0.25, 0.16, 400, 120, Wave::Noise, 0.5, 0.004, 0.12});
}

void BoatEngine(Buffer& b) {
    b.Add({0, 3, 36, 0, Wave::Square, 0.2, 0.01, 0.01});
    b.AddBreathingNoise(0.3, 300, 0.34);
}

void PlaneEngine(Buffer& b) {
    b.Add({0, 2, 110, 0, Wave::Saw, 0.25, 0.01, 0.01});
    b.Add({0, 2, 113, 0, Wave::Saw, 0.25, 0.01, 0.01});
    b.AddBreathingNoise(0.1, 2000, 0.5);
}

void CrossingBell(Buffer& b) {
    for (int i = 0; i < 2; ++i) {
        b.Add({i * 0.5, 0.45, 1320, 0, Wave::Sine, 0.5, 0.002, 0.4});
        b.Add({i * 0.5, 0.45, 2640, 0, Wave::Sine, 0.15, 0.002, 0.3});
    }
}

void Sea(Buffer& b) {
    b.AddBreathingNoise(0.6, 500, 0.125);
    b.AddBreathingNoise(0.2, 1800, 0.25);
}

// Composes, levels and saves one clip, and reports a failed write on stderr.
bool Write(const std::string& out, const std::string& path, double seconds,
           const std::function<void(Buffer&)>& compose, double peak, bool loop) {
    Buffer buffer(seconds);
    compose(buffer);
    buffer.Normalise(peak);
    // A loop gets no fade, because dropping to silence at both ends would be heard as a gap at
    // each repeat.
    if (!loop) buffer.FadeEnds(0.004);
    const std::string file = out + "/Audio/" + path + ".wav";
    if (buffer.WriteWav(file)) return true;
    std::fprintf(stderr, "caramora_synth: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: caramora_synth OUT\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = true;
    for (const Sound& s : Sounds()) ok = Write(out, s.path, s.seconds, s.compose, 0.8, false) && ok;
    ok = Write(out, "Rainbows", 60.0 / 112 * 32, &Music, 0.7, true) && ok;
    ok = Write(out, "WindThroughTrees", 8, &Wind, 0.5, true) && ok;
    ok = Write(out, "LST_Sounds/gameworld_factory_ambience", 6, &FactoryAmbience, 0.5, true) && ok;
    ok = Write(out, "World/engine_truck", 2, &TruckEngine, 0.5, true) && ok;
    ok = Write(out, "World/engine_train", 2, &TrainEngine, 0.5, true) && ok;
    ok = Write(out, "World/engine_boat", 3, &BoatEngine, 0.5, true) && ok;
    ok = Write(out, "World/engine_plane", 2, &PlaneEngine, 0.5, true) && ok;
    ok = Write(out, "World/crossing_bell", 1, &CrossingBell, 0.6, true) && ok;
    ok = Write(out, "World/sea", 8, &Sea, 0.5, true) && ok;
    return ok ? 0 : 1;
}
