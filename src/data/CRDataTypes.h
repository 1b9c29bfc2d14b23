/*
 * Pairs each enumeration with a constant table of its names, so that text from the data tables can
 * become a value. Utils::ParseEnum walks the matching kValues and returns the value whose name
 * equals the text, ignoring case and outer blanks. Enumerators and names are separate lists, so a
 * new enumerator needs its own pair and a larger array size before its name is recognised.
 */
#pragma once
// The kinds of data the tables speak of: what an upgrade raises, how it is paid, what a store product
// is and gives, and which in-game notification is meant.

#include <array>
#include <string_view>
#include <utility>

#include "src/core/EnumTraits.h"

namespace Caramora {

class CRDataTypes {
public:
    // INVALID is an ordinary value with a name in the table, here and in the next three
    // enumerations, so the text INVALID parses to it without an error being logged.
    enum class eModifierTypes {
        RATE_OF_PRODUCTION = 0,
        SWEET_VALUE = 1,
        INCREASE_TRANSPORT_CAPACITY = 2,
        INVALID = 3
    };
    enum class eCostTypes { SOFT = 0, HARD = 1, AD = 2, REAL = 3, INVALID = 4 };
    enum class eIapProductType { CONSUMABLE = 0, NON_CONSUMABLE = 1, SUBSCRIPTION = 2, INVALID = 3 };
    enum class eIapModifierType { ADD_HARD = 0, SWEET_JAR = 1, INVALID = 2 };
    enum class eIngameNotificationTypes {
        eAccidentReport = 0,
        eSugarOverdriveReached = 1,
        eSoftCurrencyEarnedPopup = 2,
        eQuestComplete = 3,
        eCheckinComplete = 4,
        eCheckinTimerReset = 5,
        eContractAfford = 6,
        eTransportLimitReached = 7,
        eNoInternet = 8,
        eFeedbackRequest = 9,
        eDefault = 10,
    };
};

}  // namespace Caramora

// Specialised outside namespace Caramora, because that is only allowed in a namespace enclosing
// the template's own.
template <>
struct Orlu::EnumTraits<Caramora::CRDataTypes::eModifierTypes> {
    using E = Caramora::CRDataTypes::eModifierTypes;
    // The size must equal the number of pairs. A larger one would add a pair with an empty name
    // and value 0, which text made only of blanks would then match.
    static constexpr std::array<std::pair<E, std::string_view>, 4> kValues{
        {{E::RATE_OF_PRODUCTION, "RATE_OF_PRODUCTION"},
         {E::SWEET_VALUE, "SWEET_VALUE"},
         {E::INCREASE_TRANSPORT_CAPACITY, "INCREASE_TRANSPORT_CAPACITY"},
         {E::INVALID, "INVALID"}}};
};

template <>
struct Orlu::EnumTraits<Caramora::CRDataTypes::eCostTypes> {
    using E = Caramora::CRDataTypes::eCostTypes;
    // The text " ad " is trimmed and lowered to "ad", equals the lowered "AD", and gives AD.
    static constexpr std::array<std::pair<E, std::string_view>, 5> kValues{
        {{E::SOFT, "SOFT"}, {E::HARD, "HARD"}, {E::AD, "AD"}, {E::REAL, "REAL"}, {E::INVALID, "INVALID"}}};
};

template <>
struct Orlu::EnumTraits<Caramora::CRDataTypes::eIapProductType> {
    using E = Caramora::CRDataTypes::eIapProductType;
    // Names are compared whole, so CONSUMABLE is never found inside NON_CONSUMABLE.
    static constexpr std::array<std::pair<E, std::string_view>, 4> kValues{
        {{E::CONSUMABLE, "CONSUMABLE"},
         {E::NON_CONSUMABLE, "NON_CONSUMABLE"},
         {E::SUBSCRIPTION, "SUBSCRIPTION"},
         {E::INVALID, "INVALID"}}};
};

template <>
struct Orlu::EnumTraits<Caramora::CRDataTypes::eIapModifierType> {
    using E = Caramora::CRDataTypes::eIapModifierType;
    static constexpr std::array<std::pair<E, std::string_view>, 3> kValues{
        {{E::ADD_HARD, "ADD_HARD"}, {E::SWEET_JAR, "SWEET_JAR"}, {E::INVALID, "INVALID"}}};
};

template <>
struct Orlu::EnumTraits<Caramora::CRDataTypes::eIngameNotificationTypes> {
    using E = Caramora::CRDataTypes::eIngameNotificationTypes;
    // The leading "e" is part of each name: "equestcomplete" matches, "QuestComplete" doesn't.
    static constexpr std::array<std::pair<E, std::string_view>, 11> kValues{
        {{E::eAccidentReport, "eAccidentReport"},
         {E::eSugarOverdriveReached, "eSugarOverdriveReached"},
         {E::eSoftCurrencyEarnedPopup, "eSoftCurrencyEarnedPopup"},
         {E::eQuestComplete, "eQuestComplete"},
         {E::eCheckinComplete, "eCheckinComplete"},
         {E::eCheckinTimerReset, "eCheckinTimerReset"},
         {E::eContractAfford, "eContractAfford"},
         {E::eTransportLimitReached, "eTransportLimitReached"},
         {E::eNoInternet, "eNoInternet"},
         {E::eFeedbackRequest, "eFeedbackRequest"},
         {E::eDefault, "eDefault"}}};
};
