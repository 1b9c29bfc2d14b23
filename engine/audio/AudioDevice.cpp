/*
 * Keeps the single device in a function-local static. Installing null only empties it; the next
 * Current call then creates the null device, so callers always get one.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace eng {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
    auto& device = Installed();
    if (!device) device = std::make_unique<NullAudioDevice>();
    return *device;
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Installed() = std::move(device);
}

}  // namespace eng
