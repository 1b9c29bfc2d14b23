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
    // A world sound is heard in full within this distance of the listener and not at all beyond the
    // far one: close up (the listener low over the view) what is on screen is loud and what lies a
    // view's width away is faint; zoomed right out only the middle of the view is heard, softly.
    static constexpr float kNearDistance = 15;
    static constexpr float kFarDistance = 100;

    // A world sound on `object`, heard from there: its own source with `clipPath` at `volume` (its
    // share of the effects volume), linked; a loop starts at once. Absent when the sound cannot be had.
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
