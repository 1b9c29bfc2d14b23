#include "src/persistence/SaveVersions.h"

#include <algorithm>
#include <array>

namespace Orlu {
namespace {

using Step = void (*)(SaveVersions::Map&);

// Version 2 -> 3: nothing to change; records without their bought values replay from their draw.
void KeepPurchaseValues(SaveVersions::Map&) {}

// Version 3 -> 4: nothing to change; an older save starts with an empty efficiency window and the
// minimum competition moment, so its first check finds a new competition.
void AddEfficiencyWindow(SaveVersions::Map&) {}

// The step at index i lifts a save from kMinimumReadable + i to the version after it.
constexpr std::array<Step, SaveVersions::kCurrent - SaveVersions::kMinimumReadable> kSteps = {
    KeepPurchaseValues,
    AddEfficiencyWindow,
};

}  // namespace

SaveVersions::Fit SaveVersions::FitOf(int version) {
    if (version == kCurrent) return Fit::Current;
    if (version > kCurrent) return Fit::Newer;
    return version < kMinimumReadable ? Fit::TooOld : Fit::Older;
}

void SaveVersions::Migrate(Map& map, int version) {
    for (int v = std::max(version, kMinimumReadable); v < kCurrent; ++v)
        kSteps[static_cast<std::size_t>(v - kMinimumReadable)](map);
}

}  // namespace Orlu
