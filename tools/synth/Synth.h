#pragma once
// A tiny additive synthesiser for the game's sounds: notes with a waveform, a pitch glide and an
// attack/decay envelope, and filtered noise, mixed into a mono buffer and written as 16-bit WAV.

#include <filesystem>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Note {
    double start;      // seconds
    double length;     // seconds
    double frequency;  // Hz at the start
    double glideTo;    // Hz at the end (0: no glide)
    Wave wave;
    double volume;
    double attack = 0.005;
    double release = 0.08;  // seconds of fade at the end
};

class Buffer {
public:
    static constexpr int kSampleRate = 22050;

    explicit Buffer(double seconds);
    void Add(const Note& note);
    // Low-passed noise whose loudness breathes slowly (wind, machinery hiss).
    void AddBreathingNoise(double volume, double cutoff, double breathHz);
    // Scales the loudest sample to `peak` (0..1).
    void Normalise(double peak);
    // Fades both ends over `seconds` so the clip starts and stops without a click.
    void FadeEnds(double seconds);
    bool WriteWav(const std::filesystem::path& file) const;

private:
    std::vector<double> m_samples;
};

// Frequency of a note by its number of semitones from A4 (440 Hz).
double Semitone(int fromA4);

}  // namespace synth
