#pragma once
// The managers above the economy whose state changes production: the staff settings and the
// accidents. Each hands itself in when it wakes, so the production inputs can read them without the
// economy knowing them.

#include <array>

#include "engine/core/Component.h"
#include "src/data/AccidentDataTypes.h"
#include "src/data/StaffManagementData.h"

namespace Caramora {

class IStaffModifiers {
public:
    using Kinds = std::array<StaffManagementData::IncrementType, 4>;
    virtual ~IStaffModifiers() = default;
    virtual float CalculateModifier(StaffManagementData::IncrementType type) const = 0;
    // The totals of several kinds at once, in one pass over the staff rows.
    virtual std::array<float, 4> CalculateModifiers(const Kinds& types) const = 0;
};

class IAccidentState {
public:
    virtual ~IAccidentState() = default;
    virtual bool IsAccidentActive() const = 0;
    // The accident in progress or the next one (drawn when none is yet).
    virtual const AccidentDataTypes& GetCurrentAccident() = 0;
};

class ProductionSources {
public:
    template <class T>
    static void SetStaff(T& staff) {
        Put(Slot::Staff, staff, static_cast<IStaffModifiers*>(&staff));
    }
    template <class T>
    static void SetAccidents(T& accidents) {
        Put(Slot::Accidents, accidents, static_cast<IAccidentState*>(&accidents));
    }
    // Null while none is alive.
    static const IStaffModifiers* Staff() { return static_cast<const IStaffModifiers*>(Find(Slot::Staff)); }
    static IAccidentState* Accidents() { return static_cast<IAccidentState*>(Find(Slot::Accidents)); }

private:
    enum class Slot { Staff, Accidents };
    static void Put(Slot slot, eng::Component& owner, void* source);
    static void* Find(Slot slot);
};

}  // namespace Caramora
