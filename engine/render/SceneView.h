#pragma once
// One frame of the world as a camera sees it: the meshes to draw (culled by layer) with their
// placement, colour and height cut-off, and the light. Built the same way for the window and for headless
// runs.

#include <limits>
#include <vector>

#include "engine/render/Matrix4.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

class Runtime;
class Camera;

struct MeshDraw {
    Primitive mesh;
    Matrix4 model;
    Color color;
    // World height above which the mesh is not drawn (the material's "_CutoffHeight").
    float cutoffHeight = std::numeric_limits<float>::max();
};

struct SceneView {
    Matrix4 viewProjection;
    Color background;
    Vec3 lightDirection{0.3f, -1, 0.4f};
    Color lightColor{1, 1, 1, 1};
    float ambient = 0.45f;
    // The sky gradient (SkyGradient): the background's bottom colour and the haze over the world;
    // no haze without one.
    Color skyBottom;
    float haze = 0;
    std::vector<MeshDraw> meshes;

    // Absent camera: an empty view with the default sky.
    static SceneView Build(const Runtime& runtime, const Camera* camera);
};

}  // namespace eng
