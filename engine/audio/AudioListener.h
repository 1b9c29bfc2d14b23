#pragma once
// Where the player hears from (kept on the camera rig), and the engine-wide audio pause.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    static bool IsPaused() { return AudioDevice::Current().IsPaused(); }
    static void SetPaused(bool paused) { AudioDevice::Current().SetPaused(paused); }
};

}  // namespace eng
