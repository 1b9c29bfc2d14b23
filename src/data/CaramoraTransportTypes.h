/*
 * Names the vehicle kinds and pairs them with their texts for Utils::ParseEnum.
 */
#pragma once
// The kind of a hired vehicle.

#include <array>
#include <string_view>
#include <utility>

#include "src/core/EnumTraits.h"

namespace Caramora {

class CaramoraTransportTypes {
public:
    // The vehicles are 0 to 2; eMax is one past them and eInvalidValue one below, yet both have
    // names and so parse like the rest.
    enum class eTransportTypes { eInvalidValue = -1, eTruck = 0, eTrain = 1, eShip = 2, eMax = 3 };
};

}  // namespace Caramora

template <>
struct Orlu::EnumTraits<Caramora::CaramoraTransportTypes::eTransportTypes> {
    using E = Caramora::CaramoraTransportTypes::eTransportTypes;
    static constexpr std::array<std::pair<E, std::string_view>, 5> kValues{
        {{E::eInvalidValue, "eInvalidValue"},
         {E::eTruck, "eTruck"},
         {E::eTrain, "eTrain"},
         {E::eShip, "eShip"},
         {E::eMax, "eMax"}}};
};
