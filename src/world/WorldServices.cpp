#include "src/world/WorldServices.h"

#include "engine/core/Runtime.h"
#include "src/core/GlobalController.h"
#include "src/data/DataManager.h"
#include "src/interaction/SceneryRandom.h"
#include "src/persistence/ProfileManager.h"

namespace Caramora {

WorldServices WorldServices::FromGame() {
    WorldServices services;
    services.utcNow = [] { return eng::Runtime::Get().GetClock().UtcNow(); };
    services.gameVar = [](const char* uid, float fallback) {
        const DataManager* data = GlobalController::DataManager();
        return data && data->HasGameVar(uid) ? data->GetGameVar(uid) : fallback;
    };
    services.staffModifier = [](StaffModifiers::IncrementType type, const char* name) {
        return StaffModifiers::Bounded(type, name);
    };
    if (ProfileManager* profile = GlobalController::ProfileManager())
        services.ramRecords = &profile->GetGoldenRamTimers();
    services.random = &SceneryRandom::Game();
    return services;
}

}  // namespace Caramora
