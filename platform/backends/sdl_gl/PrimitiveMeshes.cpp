#include "platform/backends/sdl_gl/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

std::uint32_t Add(MeshData& m, const Vector3& p, const Vector3& n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

void Triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat rectangle centred at c, spanned by u and v, facing along cross(u, v).
void Face(MeshData& m, const Vector3& c, const Vector3& u, const Vector3& v) {
    const Vector3 n = glm::normalize(glm::cross(u, v));
    const std::uint32_t a = Add(m, c - u - v, n), b = Add(m, c + u - v, n);
    const std::uint32_t d = Add(m, c + u + v, n), e = Add(m, c - u + v, n);
    Triangle(m, a, b, d);
    Triangle(m, a, d, e);
}

MeshData Cube() {
    MeshData m;
    const float h = 0.5f;
    Face(m, {h, 0, 0}, {0, h, 0}, {0, 0, h});
    Face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
    Face(m, {0, h, 0}, {0, 0, h}, {h, 0, 0});
    Face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
    Face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
    Face(m, {0, 0, -h}, {0, h, 0}, {h, 0, 0});
    return m;
}

// Rings of a surface of revolution about y: each ring is (radius, height, normal's y part and
// radial part). Consecutive rings are joined by quads.
struct Ring {
    float radius, y, ny, nr;
};

void Revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
    for (const Ring& r : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), sz = std::sin(a);
            Add(m, {r.radius * cx, r.y, r.radius * sz},
                glm::normalize(Vector3(r.nr * cx, r.ny, r.nr * sz)));
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // Rings run from the bottom up and angles from +x towards +z, so (lower, upper,
            // next lower) winds counter-clockwise seen from outside. A ring of radius 0 (a
            // pole) would make one of the two triangles empty.
            const std::uint32_t a = base + i * stride + s, b = a + 1;
            const std::uint32_t c = a + stride, d = b + stride;
            if (rings[i].radius > 1e-5f) Triangle(m, a, c, b);
            if (rings[i + 1].radius > 1e-5f) Triangle(m, b, c, d);
        }
    }
}

// A flat disc at height y facing up (or down).
void Disc(MeshData& m, float y, float radius, bool up, int segments) {
    const Vector3 n(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = Add(m, {0, y, 0}, n);
    const std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Add(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        if (up)
            Triangle(m, centre, first + s + 1, first + s);
        else
            Triangle(m, centre, first + s, first + s + 1);
    }
}

// Rings of a hemisphere of radius r centred at height cy, from its pole to its equator.
void Hemisphere(std::vector<Ring>& rings, float r, float cy, bool top, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const int k = top ? i : steps - i;  // bottom: pole first; top: equator first
        const float phi = kPi / 2 * static_cast<float>(k) / static_cast<float>(steps);
        const float s = std::sin(phi), c = std::cos(phi);
        const float ny = top ? s : -s;
        rings.push_back({r * c, cy + r * ny, ny, c});
    }
}

MeshData Sphere(int segments) {
    MeshData m;
    std::vector<Ring> rings;
    const int stacks = std::max(2, segments * 2 / 3);
    for (int i = 0; i <= stacks; ++i) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(stacks);
        rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi), std::cos(phi)});
    }
    Revolve(m, rings, segments);
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    Revolve(m, {{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}}, segments);
    Disc(m, 1, 0.5f, true, segments);
    Disc(m, -1, 0.5f, false, segments);
    return m;
}

MeshData Capsule(int segments) {
    MeshData m;
    std::vector<Ring> rings;
    const int steps = std::max(1, segments / 3);
    Hemisphere(rings, 0.5f, -0.5f, false, steps);
    Hemisphere(rings, 0.5f, 0.5f, true, steps);
    Revolve(m, rings, segments);
    return m;
}

MeshData Plane() {
    MeshData m;
    Face(m, {0, 0, 0}, {0, 0, 5}, {5, 0, 0});
    return m;
}

MeshData Quad() {
    MeshData m;
    Face(m, {0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
    return m;
}

}  // namespace

MeshData MakePrimitiveMesh(PrimitiveType type, int segments) {
    segments = std::max(3, segments);
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return Sphere(segments);
        case PrimitiveType::Cylinder:
            return Cylinder(segments);
        case PrimitiveType::Capsule:
            return Capsule(segments);
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Cube();
}

}  // namespace platform
