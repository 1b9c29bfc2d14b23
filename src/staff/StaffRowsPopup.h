#pragma once
// The staff settings in a message box: one slider row per staff record, in table order. Closing it
// after a change of the accident rate schedules the next accident afresh.

namespace Caramora {

class GenericPopup;

class StaffRowsPopup {
public:
    static constexpr float kRowHeight = 76;
    static constexpr float kAccidentRateTolerance = 1e-4f;

    static GenericPopup* Open();
};

}  // namespace Caramora
