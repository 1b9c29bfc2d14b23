#include "src/audio/AudioPitchRandom.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"

namespace Caramora {

void AudioPitchRandom::Start() {
    if (auto* source = gameObject().GetComponent<eng::AudioSource>())
        source->SetPitch(eng::Random::Scenery().Range(kMinPitch, kMaxPitch));
}

}  // namespace Caramora
