/*
 * Fills the specs from sysconf: an unreadable core count becomes 1, an unreadable memory size
 * stays 0, and the graphics memory stays unknown.
 */
#include "src/persistence/DeviceSpecs.h"

#include <unistd.h>

namespace Caramora {

DeviceSpecs DeviceSpecs::OfThisMachine() {
    DeviceSpecs specs;
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    specs.processorCount = cores > 0 ? static_cast<int>(cores) : 1;
    // Converted to double before multiplying, so the byte count cannot overflow a 32-bit long.
    if (pages > 0 && pageSize > 0)
        specs.systemMemoryMb = static_cast<double>(pages) * static_cast<double>(pageSize) / (1024.0 * 1024.0);
    return specs;
}

}  // namespace Caramora
