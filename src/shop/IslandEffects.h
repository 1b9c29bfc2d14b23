#pragma once
// The island's effects an island theme sets besides its materials: which section of the theme's colours
// a terrain part wears, the water's planar reflections, the caustics under the water and the
// post-processing volume. Each keeps what the theme gave it for the renderer to use.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Orlu {

class TerrainSection : public eng::Component {
public:
    int m_section = 0;  // ThemeDataSO::Section
};

class PlanarReflections : public eng::Component {
public:
    eng::Color m_clearColour;
};

class CausticsProjector : public eng::Component {
public:
    std::string m_materialName;
};

class PostProcessVolume : public eng::Component {
public:
    std::string m_profile;
};

}  // namespace Orlu
