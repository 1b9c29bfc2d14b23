#include "src/world/FtueGoldenSweet.h"

#include "engine/core/Object.h"
#include "src/world/SweetBehaviour.h"

namespace Caramora {

void FtueGoldenSweet::ShowSweet() {
    s_Collected = false;
    SweetBehaviour* sweet = m_sweet.Get();
    if (!sweet) return;
    sweet->gameObject().SetActive(true);
    // Without spawner or material set the display sweet is golden.
    sweet->Initialise(nullptr, nullptr);
}

}  // namespace Caramora
