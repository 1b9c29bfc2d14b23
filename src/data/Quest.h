/*
 * Describes a quest as plain data: conditions to meet before it, conditions that finish it, and
 * rewards in soft or hard currency. Conditions and rewards each pair a type with a number and
 * start out as Invalid. The soft payout also depends on m_softCurrencyBase, which has to be set
 * after loading and before the reward is read. The trait specialisations after the class pair each
 * enumerator with its text.
 */
#pragma once
// One quest of the chain: a pre-requisite, a success condition and two rewards.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/core/EnumTraits.h"

namespace Caramora {

class Quest {
public:
    class Condition {
    public:
        enum class Type {
            UPGRADE_LEVEL = 0,
            RESEARCH_LEVEL = 1,
            CONTRACT_LEVEL = 2,
            TAPS = 3,
            TRANSPORT_LEVEL = 4,
            COLLECT_X_TASKS = 5,
            START_X_TASKS = 6,
            REACH_FACTORY_VALUE_OF_X = 7,
            REACH_EARN_RATE_OF_X = 8,
            HIRE_X_ADDITIONAL_STAFF = 9,
            MOTIVATE_X_STAFF = 10,
            FEEDBACK_GIVEN = 11,
            TAP_X_GOLDEN_SWEETS = 12,
            TAP_X_GOLDEN_RAMS = 13,
            TAP_X_PLANES = 14,
            TAP_X_CHARGED_TREES = 15,
            TAP_X_CHARGED_CARS = 16,
            TAP_X_CHARGED_PEOPLE = 17,
            TAP_X_CHARGED_DUCKS = 18,
            TAP_X_CHARGED_SHEEP = 19,
            TAP_X_LEGENDARY_CHARGED_OBJECTS = 20,
            TAP_X_EPIC_CHARGED_OBJECTS = 21,
            TAP_X_RARE_CHARGED_OBJECTS = 22,
            TAP_X_COMMON_CHARGED_OBJECTS = 23,
            REACH_X_EARNING_BONUS = 24,
            PURCHASE_X_LEGENDARY_UPGRADES = 25,
            PURCHASE_X_EPIC_UPGRADES = 26,
            PURCHASE_X_RARE_UPGRADES = 27,
            NONE = 28,
            // Equals the number of values before it, NONE included: 0 to 28 makes 29. A type added
            // before it shifts Count and Invalid and needs one more entry in the name table below.
            Count = 29,
            // Lies above Count, so a loop from 0 to below Count does not reach it, while NONE is
            // inside that range.
            Invalid = 30,
        };

        Type m_Type = Type::Invalid;
        double m_Delta = 0;
        std::string m_Extra;
    };

    class Reward {
    public:
        enum class Type { SOFT = 0, HARD = 1, Count = 2, Invalid = 3 };

        Type m_Type = Type::Invalid;
        // For SOFT this is a multiplier of m_softCurrencyBase, so 50 at a base of 200 pays 10000.
        // For HARD it is the amount itself, so 2.9 pays 2.
        double m_Delta = 0;
    };

    // The sheet holds one pre-requisite, one success condition and two rewards per quest; missing
    // columns read as Invalid conditions and rewards.
    static std::vector<Quest> LoadTable(const nlohmann::json& rows);

    // The first soft reward times the money base, or 0 without one.
    double GetSoftCurrencyReward() const;
    // The first hard reward cut to a whole number, or 0 without one.
    int GetHardCurrencyReward() const;

    std::string m_uid;
    std::string m_questIcon;
    std::vector<Condition> m_preRequisites;
    std::vector<Condition> m_successConditions;
    // Order matters when two rewards share a type: with SOFT 10 followed by SOFT 20, only the 10
    // is paid.
    std::vector<Reward> m_rewards;
    // Set by the quest chain from the factory's earnings; not part of the table.
    double m_softCurrencyBase = 1.0;

private:
    const Reward* FirstReward(Reward::Type type) const;
};

}  // namespace Caramora

// Needs the complete class to name its nested enum, and must be seen before any code that
// instantiates the trait for this type.
template <>
struct Orlu::EnumTraits<Caramora::Quest::Condition::Type> {
    using T = Caramora::Quest::Condition::Type;
    // The size is the 29 values below Count plus Count and Invalid. Too many entries do not
    // compile, but too few do: the rest would be filled with value 0, UPGRADE_LEVEL, under an
    // empty name.
    static constexpr std::array<std::pair<T, std::string_view>, 31> kValues{{
        {T::UPGRADE_LEVEL, "UPGRADE_LEVEL"},
        {T::RESEARCH_LEVEL, "RESEARCH_LEVEL"},
        {T::CONTRACT_LEVEL, "CONTRACT_LEVEL"},
        {T::TAPS, "TAPS"},
        {T::TRANSPORT_LEVEL, "TRANSPORT_LEVEL"},
        {T::COLLECT_X_TASKS, "COLLECT_X_TASKS"},
        {T::START_X_TASKS, "START_X_TASKS"},
        {T::REACH_FACTORY_VALUE_OF_X, "REACH_FACTORY_VALUE_OF_X"},
        {T::REACH_EARN_RATE_OF_X, "REACH_EARN_RATE_OF_X"},
        {T::HIRE_X_ADDITIONAL_STAFF, "HIRE_X_ADDITIONAL_STAFF"},
        {T::MOTIVATE_X_STAFF, "MOTIVATE_X_STAFF"},
        {T::FEEDBACK_GIVEN, "FEEDBACK_GIVEN"},
        {T::TAP_X_GOLDEN_SWEETS, "TAP_X_GOLDEN_SWEETS"},
        {T::TAP_X_GOLDEN_RAMS, "TAP_X_GOLDEN_RAMS"},
        {T::TAP_X_PLANES, "TAP_X_PLANES"},
        {T::TAP_X_CHARGED_TREES, "TAP_X_CHARGED_TREES"},
        {T::TAP_X_CHARGED_CARS, "TAP_X_CHARGED_CARS"},
        {T::TAP_X_CHARGED_PEOPLE, "TAP_X_CHARGED_PEOPLE"},
        {T::TAP_X_CHARGED_DUCKS, "TAP_X_CHARGED_DUCKS"},
        {T::TAP_X_CHARGED_SHEEP, "TAP_X_CHARGED_SHEEP"},
        {T::TAP_X_LEGENDARY_CHARGED_OBJECTS, "TAP_X_LEGENDARY_CHARGED_OBJECTS"},
        {T::TAP_X_EPIC_CHARGED_OBJECTS, "TAP_X_EPIC_CHARGED_OBJECTS"},
        {T::TAP_X_RARE_CHARGED_OBJECTS, "TAP_X_RARE_CHARGED_OBJECTS"},
        {T::TAP_X_COMMON_CHARGED_OBJECTS, "TAP_X_COMMON_CHARGED_OBJECTS"},
        {T::REACH_X_EARNING_BONUS, "REACH_X_EARNING_BONUS"},
        {T::PURCHASE_X_LEGENDARY_UPGRADES, "PURCHASE_X_LEGENDARY_UPGRADES"},
        {T::PURCHASE_X_EPIC_UPGRADES, "PURCHASE_X_EPIC_UPGRADES"},
        {T::PURCHASE_X_RARE_UPGRADES, "PURCHASE_X_RARE_UPGRADES"},
        {T::NONE, "NONE"},
        {T::Count, "Count"},
        {T::Invalid, "Invalid"},
    }};
};

template <>
struct Orlu::EnumTraits<Caramora::Quest::Reward::Type> {
    using T = Caramora::Quest::Reward::Type;
    static constexpr std::array<std::pair<T, std::string_view>, 4> kValues{
        {{T::SOFT, "SOFT"}, {T::HARD, "HARD"}, {T::Count, "Count"}, {T::Invalid, "Invalid"}}};
};
