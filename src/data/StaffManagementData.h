/*
 * Holds the staff settings and the range of positions each one allows. A setting carries two
 * parallel slots, suffixed 1 and 2, and each slot has a change type, a fraction per increment, an
 * effect type and a flip flag. The type and the number of increments together decide the lowest
 * and highest position. The trait specialisations at the end pair the enumerators with their text.
 */
#pragma once
// One staff setting: a slider of increments, each moving one or two factory values by a fraction.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/core/EnumTraits.h"
#include "src/data/LocalisationCheck.h"

namespace Caramora {

class StaffManagementData {
public:
    // Only MID_POINT is tested for in the range methods, so INVALID gets the same range as
    // INCREASE_ONLY.
    enum class Type { MID_POINT = 0, INCREASE_ONLY = 1, INVALID = 2 };
    enum class IncrementType {
        SWEET_VALUE = 0,
        RATE_OF_PRODUCTION = 1,
        PRODUCTION_BOOST_COOLDOWN = 2,
        ACCIDENT_RATE = 3,
        EMPLOYEE_TAP_COOLDOWN = 4,
        EMPLOYEE_TAP_BONUS_STRENGTH = 5,
        ANIMAL_CHARGE_RARITY = 6,
        PLANE_CHANCE_RATE = 7,
        TREE_DENSITY = 8,
        GOLDEN_SWEET_ADDITIONAL_CHANCE = 9,
        OBJECT_CHARGE_DURATION = 10,
        EMPLOYEE_TAP_BONUS_TIME = 11,
        ANIMAL_DENSITY = 12,
        // Marks an unused slot and is the default for both; this enum has no Count, so NONE is
        // also its last value.
        NONE = 13,
    };
    enum class IncrementEffectType { VALUE = 0, RATE = 1, INT = 2, INVALID = 3 };

    // The sheet gives the per-increment changes in percent; they are kept as fractions.
    static std::vector<StaffManagementData> LoadTable(const nlohmann::json& rows,
                                                      const LocalisationCheck& check);

    // The settings a player may choose: around the middle for a mid-point setting, up from 0 else.
    int MinIncrement() const { return m_type == Type::MID_POINT ? -(m_increments / 2) : 0; }
    // Ten increments give -5 to 5 for a mid-point setting and 0 to 10 otherwise. The halving is an
    // integer division, so 11 increments around the middle also give -5 to 5.
    int MaxIncrement() const { return m_type == Type::MID_POINT ? m_increments / 2 : m_increments; }

    std::string m_uid;
    std::string m_title;
    std::string m_iconPath;
    std::string m_minusEffectDesc;
    std::string m_positiveEffectDesc;
    Type m_type = Type::INVALID;
    // At the default of 0 both range methods return 0, which leaves a single position.
    int m_increments = 0;
    IncrementType m_incrementType1 = IncrementType::NONE;
    IncrementType m_incrementType2 = IncrementType::NONE;
    // A fraction for one increment, not for the whole slider: 0.05 stands for 5 percent in the
    // sheet.
    float m_perTapIncrement1 = 0;
    float m_perTapIncrement2 = 0;
    IncrementEffectType m_incrementEffectType1 = IncrementEffectType::INVALID;
    IncrementEffectType m_incrementEffectType2 = IncrementEffectType::INVALID;
    bool m_flip1 = false;
    bool m_flip2 = false;
};

}  // namespace Caramora

template <>
struct Orlu::EnumTraits<Caramora::StaffManagementData::Type> {
    using T = Caramora::StaffManagementData::Type;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{
        {{T::MID_POINT, "MID_POINT"}, {T::INCREASE_ONLY, "INCREASE_ONLY"}, {T::INVALID, "INVALID"}}};
};

template <>
struct Orlu::EnumTraits<Caramora::StaffManagementData::IncrementType> {
    using T = Caramora::StaffManagementData::IncrementType;
    // The size must grow with the enum. A missing entry would compile and leave a pair of
    // SWEET_VALUE, which is 0, and an empty name.
    static constexpr std::array<std::pair<T, std::string_view>, 14> kValues{{
        {T::SWEET_VALUE, "SWEET_VALUE"},
        {T::RATE_OF_PRODUCTION, "RATE_OF_PRODUCTION"},
        {T::PRODUCTION_BOOST_COOLDOWN, "PRODUCTION_BOOST_COOLDOWN"},
        {T::ACCIDENT_RATE, "ACCIDENT_RATE"},
        {T::EMPLOYEE_TAP_COOLDOWN, "EMPLOYEE_TAP_COOLDOWN"},
        {T::EMPLOYEE_TAP_BONUS_STRENGTH, "EMPLOYEE_TAP_BONUS_STRENGTH"},
        {T::ANIMAL_CHARGE_RARITY, "ANIMAL_CHARGE_RARITY"},
        {T::PLANE_CHANCE_RATE, "PLANE_CHANCE_RATE"},
        {T::TREE_DENSITY, "TREE_DENSITY"},
        {T::GOLDEN_SWEET_ADDITIONAL_CHANCE, "GOLDEN_SWEET_ADDITIONAL_CHANCE"},
        {T::OBJECT_CHARGE_DURATION, "OBJECT_CHARGE_DURATION"},
        {T::EMPLOYEE_TAP_BONUS_TIME, "EMPLOYEE_TAP_BONUS_TIME"},
        {T::ANIMAL_DENSITY, "ANIMAL_DENSITY"},
        {T::NONE, "NONE"},
    }};
};

template <>
struct Orlu::EnumTraits<Caramora::StaffManagementData::IncrementEffectType> {
    using T = Caramora::StaffManagementData::IncrementEffectType;
    // INVALID is listed too, so the four entries cover the whole enum.
    static constexpr std::array<std::pair<T, std::string_view>, 4> kValues{
        {{T::VALUE, "VALUE"}, {T::RATE, "RATE"}, {T::INT, "INT"}, {T::INVALID, "INVALID"}}};
};
