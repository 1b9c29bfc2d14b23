#pragma once
// Keeps a world sound source at its own share of the effects volume: the volume set in the scene,
// times the audio manager's effects volume, every time that changes.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "src/core/IEventManager.h"

namespace Caramora {

class AudioLink : public eng::Component {
public:
    float OriginalVolume() const { return m_originalVolume; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnVolumeChanged(const Orlu::Events::EventArg&);

    eng::Handle<eng::AudioSource> m_source;
    float m_originalVolume = 1;
};

}  // namespace Caramora
