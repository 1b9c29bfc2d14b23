/*
 * Translates layer names into layer numbers through a small fixed table.
 */
#include "engine/render/Layers.h"

#include <array>
#include <string_view>
#include <utility>

namespace eng {

// The match is exact, including case and spaces. Mask turns the -1 for an unknown name into 0, so
// such a name adds no layer to a mask.
int Layers::NameToLayer(const std::string& name) {
    // The numbers have gaps: 3, 6 and 7 carry no name here.
    static constexpr std::array<std::pair<std::string_view, int>, 8> kNames{{{"Default", 0},
                                                                             {"TransparentFX", 1},
                                                                             {"Ignore Raycast", 2},
                                                                             {"Water", 4},
                                                                             {"UI", 5},
                                                                             {"TransObjects", 8},
                                                                             {"Terrain", 9},
                                                                             {"Boats", 10}}};
    for (const auto& [n, layer] : kNames)
        if (n == name) return layer;
    return -1;
}

}  // namespace eng
