#pragma once
// A prop that answers a tap with its own sound, at a slightly random pitch, at the effects volume.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "src/interaction/InteractAction.h"

namespace eng {
class AudioSource;
}

namespace Caramora {

class BeepAction : public InteractAction {
public:
    std::shared_ptr<const eng::AudioClip> m_sound;

    void Awake() override;
    void Update() override;
    void OnInteract() override { Beep(m_sound); }

protected:
    // Plays `clip` once unless the source is busy or absent.
    void Beep(const std::shared_ptr<const eng::AudioClip>& clip);

    eng::AudioSource* m_audioSource = nullptr;
};

}  // namespace Caramora
