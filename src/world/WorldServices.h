#pragma once
// What the world around the factory is handed when its scene is built: the wall clock, the game's
// variables, the staff settings' effects, the saved golden-ram schedule and the scenery's own random
// draws. The running game builds it from its services; tests hand in their own.

#include <functional>
#include <vector>

#include "engine/platform/DateTime.h"
#include "src/persistence/ProfileRecords.h"
#include "src/staff/StaffModifiers.h"

namespace Caramora {

class SceneryRandom;

struct WorldServices {
    std::function<eng::DateTime()> utcNow;
    // The game variable, or `fallback` when the tables lack it.
    std::function<float(const char* uid, float fallback)> gameVar;
    // The staff settings' total of a kind, 0 (with "<name> should not be at 100%") at ±100 %.
    std::function<float(StaffModifiers::IncrementType type, const char* name)> staffModifier;
    // The profile's golden-ram records; absent without a profile.
    std::vector<RamData>* ramRecords = nullptr;
    SceneryRandom* random = nullptr;

    static WorldServices FromGame();
};

}  // namespace Caramora
