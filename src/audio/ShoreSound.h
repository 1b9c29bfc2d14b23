#pragma once
// Keeps the sound on its object (the sea) on the water nearest the listener: straight under it while
// the view is over the sea, on the shore nearest it while the view is over the island. So the sea
// grows as the view nears any coast and is loudest out over the water, wherever the waves are.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace Caramora {

class ShoreSound : public eng::Component {
public:
    // The island's middle (its height is the water's) and the shore's distance from it.
    eng::Vec3 m_islandCentre{};
    float m_shoreRadius = 50;

    // The point on the water nearest to `listener`, for an island of `radius` around `centre`.
    static eng::Vec3 NearestWater(eng::Vec3 listener, eng::Vec3 centre, float radius);

    void Update() override;
};

}  // namespace Caramora
