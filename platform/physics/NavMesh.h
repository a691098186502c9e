#pragma once
// The running scene's navigation mesh and the crowd of agents that drive on it. The mesh is built
// at load from the walkable surfaces a scene hands in, one tile at a time and only where those
// surfaces are, so its cost follows the area given, not the size of the world. The crowd is
// stepped every few fixed steps of game time, and the agents' objects are moved at every fixed
// step between the last two crowd steps: smooth to look at, and the same inputs give the same
// paths on every run.
#include <vector>

#include "platform/base/Vector.h"

namespace platform {

struct NavMeshSettings {
    // Voxel size on the ground and in height (metres); finer is closer to the input, slower.
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    // The widest agent: the mesh keeps this far from every edge of the walkable surface.
    float agentRadius = 1.0f;
    float agentHeight = 1.5f;
    // Steps an agent can drive up (metres), and the steepest slope (degrees) it drives on.
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 45.0f;
    // Side of a tile in voxels.
    int tileSize = 128;
    // How many agents the crowd can hold; agents past it stay where they are.
    int maxAgents = 64;
    // Fixed steps (0.02 s) per crowd step: 10 steers the crowd five times a second, which
    // vehicles at street speeds (a metre or so a step) need no more than, their objects moving
    // smoothly between the steps; 1 steps it with every fixed step.
    int fixedStepsPerCrowdStep = 10;
};

class NavMesh {
  public:
    // Builds the mesh from walkable triangles (world coordinates, three vertex indices each, wound
    // either way) and makes it the scene's mesh with a new crowd; enabled agents join it. False
    // when nothing could be built (no triangles, an index out of range, a world too large for the
    // tile grid, a failed build step): the reason is logged, the previous mesh is gone and agents
    // stay parked where they are.
    static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                      const NavMeshSettings& settings = {});
    // True while a built mesh is in place.
    static bool Exists();
    // Tiles and polygons of the mesh (0 without one).
    static int TileCount();
    static int PolygonCount();
    // The settings of the last build.
    static const NavMeshSettings& Settings();
    // The point of the mesh nearest to p within `reach` metres along each axis; false when none.
    static bool SamplePosition(const Vector3& p, float reach, Vector3& hit);
    // Drops the mesh and the crowd; agents stay parked until the next build.
    static void Clear();
    // Clear, and forget the frame hook (in-process tests).
    static void Reset();
};

}  // namespace platform
