#include "src/audio/ShoreSound.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Transform.h"

namespace Caramora {

eng::Vec3 ShoreSound::NearestWater(eng::Vec3 listener, eng::Vec3 centre, float radius) {
    const eng::Vec3 out{listener.x - centre.x, 0, listener.z - centre.z};
    const float away = out.Length();
    if (away >= radius) return {listener.x, centre.y, listener.z};
    // Right over the middle every shore point is as near: any will do.
    const eng::Vec3 direction = away > 1e-4f ? out * (1 / away) : eng::Vec3{1, 0, 0};
    return centre + direction * radius;
}

void ShoreSound::Update() {
    transform().SetPosition(
        NearestWater(eng::AudioDevice::Current().Listener().position, m_islandCentre, m_shoreRadius));
}

}  // namespace Caramora
