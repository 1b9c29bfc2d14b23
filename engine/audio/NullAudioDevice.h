#pragma once
// A device that plays nothing and knows what would be playing: each voice's position runs with the
// run's unscaled time (times its pitch) while it is playing and not paused.

#include <map>

#include "engine/audio/AudioDevice.h"

namespace eng {

class NullAudioDevice : public AudioDevice {
public:
    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override { m_voices.erase(voice); }
    void Play(Voice voice, std::shared_ptr<const AudioClip> clip, bool loop) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice, float) override {}
    void SetPitch(Voice voice, float pitch) override;
    void SetLoop(Voice voice, bool loop) override;
    void Place(Voice, const Placement&, Vec3) override {}
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return m_paused; }

private:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool started = false;
        bool paused = false;
        float pitch = 1;
        double played = 0;    // clip seconds before the current run
        double runStart = 0;  // run time when it last started running
    };
    static double Now();
    bool Running(const State& s) const { return s.started && !s.paused && !m_paused; }
    // Folds the running stretch into `played` (before anything changes the rate or stops it).
    void Settle(State& s) const;
    double Played(const State& s) const;

    std::map<Voice, State> m_voices;
    Voice m_next = 1;
    bool m_paused = false;
};

}  // namespace eng
