#pragma once
// The built-in meshes mesh renderers draw, in the usual sizes: a unit cube, a sphere of
// diameter 1, a cylinder and a capsule 2 high and 1 across (along y), a 10 by 10 plane facing
// up and a unit quad facing -z. Each triangle winds counter-clockwise seen from outside (its
// cross product points along its normals).
#include <cstdint>
#include <vector>

#include "platform/base/Vector.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
};

// The mesh of one primitive type; round ones with `segments` steps around (and the sphere and
// capsule about two thirds as many from pole to pole), at least 3.
MeshData MakePrimitiveMesh(PrimitiveType type, int segments = 24);

}  // namespace platform
