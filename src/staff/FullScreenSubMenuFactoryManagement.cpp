/*
 * Builds the staff page and, once its rows exist, records the total accident-rate modifier;
 * closing compares the current total with that record and forces a new accident only if it moved
 * beyond the tolerance. BuildMenu therefore has to run before CloseMenu, or the comparison is made
 * against 0.
 */
#include "src/staff/FullScreenSubMenuFactoryManagement.h"

#include <cmath>

#include "src/core/GlobalController.h"
#include "src/staff/AccidentManager.h"
#include "src/staff/StaffManagementEntryUI.h"
#include "src/staff/StaffManager.h"

namespace Caramora {

float FullScreenSubMenuFactoryManagement::AccidentRate() {
    const StaffManager* staff = GlobalController::StaffManager();
    return staff ? staff->CalculateModifier(StaffManagementData::IncrementType::ACCIDENT_RATE) : 0.0f;
}

void FullScreenSubMenuFactoryManagement::BuildMenu() {
    PinHeader(m_header.Get());
    const StaffManager* staff = GlobalController::StaffManager();
    if (const auto* records = staff ? staff->Records() : nullptr)
        SpawnEntries<StaffManagementEntryUI>(m_entryPrefab ? &m_entryPrefab : nullptr, "staff entry",
                                             *records,
                                             [](const StaffManagementData& record) { return record.m_uid; });
    m_accidentRateOnBuild = AccidentRate();
}

void FullScreenSubMenuFactoryManagement::CloseMenu() {
    // With 0.10 at build, going to 0.15 and back to 0.10 counts as unchanged.
    if (std::fabs(AccidentRate() - m_accidentRateOnBuild) <= kAccidentRateTolerance) return;
    if (AccidentManager* accidents = GlobalController::AccidentManager()) accidents->ForceNewAccident();
}

}  // namespace Caramora
