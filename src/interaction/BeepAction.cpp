#include "src/interaction/BeepAction.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/platform/Random.h"
#include "src/audio/AudioManager.h"
#include "src/core/GlobalController.h"

namespace Caramora {

void BeepAction::Awake() {
    InteractAction::Awake();
    m_audioSource = gameObject().GetComponent<eng::AudioSource>();
    if (!m_audioSource) {
        m_audioSource = &gameObject().AddComponent<eng::AudioSource>();
        // Only a source added here has its spatialBlend zeroed; one already on the object keeps
        // its own settings.
        m_audioSource->spatialBlend = 0;
    }
}

void BeepAction::Update() {
    if (const AudioManager* audio = GlobalController::AudioManager())
        if (m_audioSource) m_audioSource->SetVolume(audio->GetSFXVolume());
}

void BeepAction::Beep(const std::shared_ptr<const eng::AudioClip>& clip) {
    if (!clip || !m_audioSource || !m_audioSource->IsActiveAndEnabled() || m_audioSource->IsPlaying()) return;
    m_audioSource->SetPitch(eng::Random::Scenery().Range(0.9f, 1.1f));
    m_audioSource->SetClip(clip);
    m_audioSource->Play();
}

}  // namespace Caramora
