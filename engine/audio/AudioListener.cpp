#include "engine/audio/AudioListener.h"

#include "engine/core/Transform.h"

namespace eng {

ListenerPose AudioListener::Pose() const {
    const Quat rotation = transform().Rotation();
    return {transform().Position(), rotation * Vec3{0, 0, 1}, rotation * Vec3{0, 1, 0}};
}

void AudioListener::OnEnable() {
    AudioDevice::Current().SetListener(Pose());
}

// After every object has moved for the frame, the camera's rig included.
void AudioListener::LateUpdate() {
    AudioDevice::Current().SetListener(Pose());
}

}  // namespace eng
