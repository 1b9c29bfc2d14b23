#pragma once
// A sound: 16-bit mono samples at a sample rate. Clips that ship with the game are WAV files under
// content/ (Ogg Vorbis in the browser's) and load by path without extension ("Audio/Fireworks"); a path loads
// once per run and is shared, so two names for one file play the same sound.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);

    const std::string& Name() const { return m_name; }
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    int SampleRate() const { return m_sampleRate; }
    // Seconds at pitch 1.
    float Length() const;

    // Absent when the file is missing or not a PCM WAV file we can read.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name);
    // Absent when the file is missing or not an Ogg Vorbis stream.
    static std::shared_ptr<const AudioClip> LoadVorbis(const std::filesystem::path& file, std::string name);
    // A clip that ships with the game, by resource path; absent when there is none.
    static std::shared_ptr<const AudioClip> LoadResource(const std::string& path);

private:
    std::string m_name;
    std::vector<std::int16_t> m_samples;
    int m_sampleRate;
};

}  // namespace eng
