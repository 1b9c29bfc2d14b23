/*
 * Mixes notes and filtered noise into a buffer of doubles and saves it as a mono 16-bit WAV.
 * Layers are summed without a limit, so the mix may pass 1.0 until Normalise scales it; WriteWav
 * clips what is still too loud. Callers therefore add layers first, then normalise, then fade,
 * then write. Noise seeds are fixed or come from the note itself, so the same calls give the same
 * noise again.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>

namespace synth {
namespace {

// Only the fraction of the phase counts, so callers may let it grow. Noise ignores the phase and
// draws a fresh value per sample.
double Oscillator(Wave wave, double phase, std::minstd_rand& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Noise:
            return std::uniform_real_distribution<double>(-1, 1)(noise);
    }
    return 0;
}

// Low byte first on any host, as WAV needs: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

double Semitone(int fromA4) {
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Buffer::Buffer(double seconds) : m_samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0) {}

// Needs a start of zero or later; whatever runs past the end of the buffer is cut off.
void Buffer::Add(const Note& n) {
    std::minstd_rand noise(static_cast<unsigned>(n.frequency * 1000 + n.start * 77));
    const auto first = static_cast<std::size_t>(n.start * kSampleRate);
    const auto count = static_cast<std::size_t>(n.length * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double share = t / n.length;
        const double f = n.glideTo > 0 ? n.frequency + (n.glideTo - n.frequency) * share : n.frequency;
        // Summing the phase step by step keeps a glide smooth; frequency times time would sweep
        // twice as far.
        phase += f / kSampleRate;
        const double attack = std::min(1.0, t / n.attack);
        const double release = std::min(1.0, (n.length - t) / n.release);
        const double decay = std::exp(-2.5 * share);
        m_samples[first + i] += Oscillator(n.wave, phase, noise) * n.volume * attack * release * decay;
    }
}

void Buffer::AddBreathingNoise(double volume, double cutoff, double breathHz) {
    std::minstd_rand noise(1234);
    std::uniform_real_distribution<double> white(-1, 1);
    // One-pole filter coefficient: a 400 Hz cutoff gives about 0.108. Running it twice cuts the
    // highs more steeply.
    const double alpha = 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
    double low = 0, lower = 0;
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        low += alpha * (white(noise) - low);
        lower += alpha * (low - lower);
        const double t = static_cast<double>(i) / kSampleRate;
        const double breath = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * breathHz * t);
        m_samples[i] += lower * volume * breath * 4;
    }
}

void Buffer::Normalise(double peak) {
    double loudest = 0;
    for (double s : m_samples) loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    for (double& s : m_samples) s *= peak / loudest;
}

void Buffer::FadeEnds(double seconds) {
    // At most half the clip, so the two ramps never overlap.
    const auto n = std::min(m_samples.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(n);
        m_samples[i] *= g;
        m_samples[m_samples.size() - 1 - i] *= g;
    }
}

bool Buffer::WriteWav(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    out.write("RIFF", 4);
    // Bytes after this field: one second has 44100 data bytes, giving 44136.
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, kSampleRate, 4);
    PutLE(out, kSampleRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    for (double s : m_samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        PutLE(out, static_cast<std::uint16_t>(v), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace synth
