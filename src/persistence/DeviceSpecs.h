#pragma once
// What the low-end test needs to know of the device: processor cores and memory.

#include <optional>

namespace Caramora {

struct DeviceSpecs {
    int processorCount = 0;
    double systemMemoryMb = 0;
    // Unknown without a graphics device (headless); an unknown size does not count against the device.
    std::optional<double> graphicsMemoryMb;

    // This machine's online cores and physical memory.
    static DeviceSpecs OfThisMachine();
};

}  // namespace Caramora
