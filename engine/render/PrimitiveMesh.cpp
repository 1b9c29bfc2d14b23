/*
 * Makes the vertices of each shape from two helpers, Triangle and Quad, which append corners with
 * a normal worked out from their order. The shape functions place the corners, and Build picks one
 * of them by enum value. Get runs Build for all shapes on its first call and then hands out
 * references into that one table.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/physics/Ray.h"

namespace eng {
namespace {

// Segments around round shapes; enough to read as round at the zooms the game uses.
constexpr int kSegments = 16;

// The normal is (b - a) x (c - a), so swapping two corners turns the face round, and corners on
// one line give no direction.
void Triangle(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = Normalized(Vec3::Cross(b - a, c - a));
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
}

// Splits along a-c, so the corners must go round the edge in order.
void Quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(out, a, b, c);
    Triangle(out, a, c, d);
}

std::vector<MeshVertex> Box() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(v, p[0], p[3], p[2], p[1]);  // -z
    Quad(v, p[4], p[5], p[6], p[7]);  // +z
    Quad(v, p[0], p[4], p[7], p[3]);  // -x
    Quad(v, p[1], p[2], p[6], p[5]);  // +x
    Quad(v, p[3], p[7], p[6], p[2]);  // +y
    Quad(v, p[0], p[1], p[5], p[4]);  // -y
    return v;
}

Vec3 Rim(int i, float radius, float y) {
    // i = kSegments comes back to the start and closes the ring; i = 4 is a quarter turn, about
    // (0, y, radius).
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

std::vector<MeshVertex> Cylinder(float topRadius) {
    std::vector<MeshVertex> v;
    for (int i = 0; i < kSegments; ++i) {
        const Vec3 b0 = Rim(i, 0.5f, 0), b1 = Rim(i + 1, 0.5f, 0);
        const Vec3 t0 = Rim(i, topRadius, 1), t1 = Rim(i + 1, topRadius, 1);
        if (topRadius > 0) {
            Quad(v, b0, t0, t1, b1);
            Triangle(v, {0, 1, 0}, t1, t0);
        } else {
            // With a zero top radius t0 and t1 are one point, so a quad would add an empty
            // triangle.
            Triangle(v, b0, {0, 1, 0}, b1);
        }
        Triangle(v, {0, 0, 0}, b0, b1);
    }
    return v;
}

std::vector<MeshVertex> Sphere() {
    std::vector<MeshVertex> v;
    constexpr int kRings = 8;
    const auto point = [](int ring, int seg) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
        const float az = 2 * std::numbers::pi_v<float> * static_cast<float>(seg) / kSegments;
        return Vec3{std::sin(polar) * std::cos(az) * 0.5f, std::cos(polar) * 0.5f,
                    std::sin(polar) * std::sin(az) * 0.5f};
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At the poles two corners of the patch meet, so one triangle covers it: 16 x (1 + 6 x
            // 2 + 1) = 224 triangles in all.
            if (r == 0)
                Triangle(v, a, c, d);
            else if (r == kRings - 1)
                Triangle(v, a, b, d);
            else
                Quad(v, a, b, c, d);
        }
    return v;
}

std::vector<MeshVertex> Plane() {
    std::vector<MeshVertex> v;
    Quad(v, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    return v;
}

std::vector<MeshVertex> Build(Primitive shape) {
    switch (shape) {
        case Primitive::Box:
            return Box();
        case Primitive::Cylinder:
            return Cylinder(0.5f);
        case Primitive::Cone:
            return Cylinder(0);
        case Primitive::Sphere:
            return Sphere();
        case Primitive::Plane:
        case Primitive::Count:
            break;
    }
    return Plane();
}

}  // namespace

const std::vector<MeshVertex>& PrimitiveMesh::Get(Primitive shape) {
    static const auto meshes = [] {
        std::array<std::vector<MeshVertex>, static_cast<std::size_t>(Primitive::Count)> all;
        // The index is cast to the enum, so its values must run from 0 without gaps and Count must
        // stay last.
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = Build(static_cast<Primitive>(i));
        return all;
    }();
    return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace eng
