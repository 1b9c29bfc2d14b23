#pragma once
// Moving one staff setting to another increment within its range; the production and accident
// formulas read the new value from the staff manager at once.

#include "src/core/PlayerAction.h"
#include "src/data/StaffManagementData.h"

namespace Caramora {

class ChangeStaffSettingAction : public PlayerAction {
public:
    ChangeStaffSettingAction(const StaffManagementData& setting, int increment)
        : m_setting(setting), m_increment(increment) {}

    ActionCheck Check() const override;
    void Apply() override;

private:
    const StaffManagementData& m_setting;
    int m_increment;
};

}  // namespace Caramora
