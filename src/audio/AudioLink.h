#pragma once
// Keeps a world sound source at its own share of the effects volume: the volume set in the scene,
// times the audio manager's effects volume, from the start and every time that changes.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class AudioLink : public eng::Component {
public:
    // A world sound on `object`: its own source with `clipPath` at `volume` (its share of the
    // effects volume), linked; a loop starts at once. Absent when the sound cannot be had.
    static eng::AudioSource* Place(eng::Object& object, const std::string& clipPath, float volume, bool loop);

    float OriginalVolume() const { return m_originalVolume; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnVolumeChanged(const Orlu::Events::EventArg& evt = {});

    eng::Handle<eng::AudioSource> m_source;
    float m_originalVolume = 1;
};

}  // namespace Caramora
