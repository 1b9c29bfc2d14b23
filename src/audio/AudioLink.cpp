#include "src/audio/AudioLink.h"

#include "engine/core/Object.h"
#include "src/audio/AudioManager.h"
#include "src/core/EventManager.h"
#include "src/core/EventNames.h"
#include "src/core/GlobalController.h"

namespace Caramora {

using Orlu::Events::EventCallback;
using Orlu::Events::EventManager;

void AudioLink::Awake() {
    m_source = gameObject().GetComponent<eng::AudioSource>();
    if (eng::AudioSource* source = m_source.Get()) m_originalVolume = source->Volume();
    EventManager::Instance().RegisterListener(EventNames::m_AudioAmbientVolumeChanged,
                                              EventCallback(this, &AudioLink::OnVolumeChanged));
    // A sound placed after the player set the volume starts at it, not at full volume.
    OnVolumeChanged();
}

eng::AudioSource* AudioLink::Place(eng::Object& object, const std::string& clipPath, float volume,
                                   bool loop) {
    auto clip = eng::AudioClip::LoadResource(clipPath);
    if (!clip) return nullptr;
    auto& source = object.AddComponent<eng::AudioSource>();
    source.SetClip(std::move(clip));
    source.SetVolume(volume);
    source.SetLoop(loop);
    source.spatialBlend = 1;
    source.minDistance = kNearDistance;
    source.maxDistance = kFarDistance;
    object.AddComponent<AudioLink>();
    if (loop) source.Play();
    return &source;
}

void AudioLink::OnDestroy() {
    // Names the same object and method as the registration in Awake, so that the two match.
    EventManager::Instance().UnregisterListener(EventNames::m_AudioAmbientVolumeChanged,
                                                EventCallback(this, &AudioLink::OnVolumeChanged));
}

void AudioLink::OnVolumeChanged(const Orlu::Events::EventArg&) {
    eng::AudioSource* source = m_source.Get();
    AudioManager* audio = GlobalController::AudioManager();
    // Scales from the recorded volume, not the present one, or repeated changes would compound:
    // 0.5 at an effects volume of 0.4 gives 0.2.
    if (source && audio) source->SetVolume(m_originalVolume * audio->GetSFXVolume());
}

}  // namespace Caramora
