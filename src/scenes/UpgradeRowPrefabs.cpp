#include "src/scenes/UpgradeRowPrefabs.h"

namespace Caramora {

void UpgradeRowPrefabs::Register(eng::Resources&) {}

}  // namespace Caramora
