/*
 * Hands the tap to the sweet in m_sb, and ignores it when that or the camera manager is absent.
 */
#include "src/interaction/SweetAction.h"

#include "src/core/GlobalController.h"
#include "src/interaction/CameraManager.h"
#include "src/interaction/IGoldenSweet.h"

namespace Caramora {

void SweetAction::OnInteract() {
    const CameraManager* camera = GlobalController::CameraManager();
    if (!m_sb || !camera || !camera->ShowFactoryInside()) return;
    m_sb->CollectGoldenSweet();
}

}  // namespace Caramora
