/*
 * Checks a new increment against the setting's range and passes it to the staff manager under the
 * setting's uid. Both ends of the range are allowed.
 */
#include "src/staff/ChangeStaffSettingAction.h"

#include <fmt/format.h>

#include "src/core/GlobalController.h"
#include "src/staff/StaffManager.h"

namespace Caramora {

ActionCheck ChangeStaffSettingAction::Check() const {
    if (!GlobalController::StaffManager()) return ActionCheck::Refuse("no staff to set");
    if (m_increment < m_setting.MinIncrement() || m_increment > m_setting.MaxIncrement())
        return ActionCheck::Refuse(fmt::format("{} goes from {} to {}, not {}", m_setting.m_uid,
                                               m_setting.MinIncrement(), m_setting.MaxIncrement(),
                                               m_increment));
    return ActionCheck::Allow();
}

// Call only after Check has allowed the action: the staff manager is used here without a null
// test.
void ChangeStaffSettingAction::Apply() {
    GlobalController::StaffManager()->UpdateIncrement(m_setting.m_uid, m_increment);
}

}  // namespace Caramora
