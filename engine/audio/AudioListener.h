#pragma once
// Where the player hears from (kept on the camera rig): each frame the device hears from this
// object's position, facing its forward with its up, and the engine-wide audio pause.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    static bool IsPaused() { return AudioDevice::Current().IsPaused(); }
    static void SetPaused(bool paused) { AudioDevice::Current().SetPaused(paused); }

    // The pose this object gives the device.
    ListenerPose Pose() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng
