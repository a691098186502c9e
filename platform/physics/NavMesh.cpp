/*
 * Turns walkable triangles into a tiled Detour mesh and moves a crowd of agents over it. A build
 * sorts the triangles into tiles, takes each tile through Recast's voxel, region, contour and
 * polygon stages, and puts the crowd in place last, so an unfinished mesh does not count as
 * existing. Everything shares one World: its agent list outlives the mesh, and a crowd index of -1
 * marks a parked agent. At run time Step counts fixed steps and advances the crowd when enough
 * have passed, while Pose places the objects between the crowd's last two results.
 */
#include "platform/physics/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/NavWorld.h"

namespace platform {

namespace {

// Set on each polygon in Tile and asked for by the query filter; a polygon that shares no flag
// with the filter is invisible to searches.
constexpr unsigned short kWalkFlag = 1;
// Detour packs tile and polygon numbers into 22 bits of a 32-bit reference.
constexpr int kRefBits = 22;

// Recast and Detour objects come from the libraries' own allocators, so plain delete would not
// match. The overloads let one deleter serve every kind.
struct MeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
    void operator()(rcContourSet* c) const { rcFreeContourSet(c); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, MeshFree>;

// Recast's complaints go to the log as errors; its progress lines are dropped.
class LogContext : public rcContext {
  public:
    LogContext() : rcContext(true) { enableTimer(false); }

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Debug::LogError(std::string("Navigation mesh: ") + msg);
    }
};

// The smallest number of bits whose power of two reaches v: 1 gives 0, 5 gives 3, 16384 gives 14.
// Values above 2^31 would shift too far; the callers stay at or below 16384.
int Log2Ceil(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

// Member order matters: the query and the crowd point into the mesh, and members are destroyed in
// reverse, so the mesh goes last. The agent pointers are not owned; an agent must pass through
// Dismiss before it dies.
struct World {
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query;
    Owned<dtCrowd> crowd;
    dtQueryFilter filter;
    NavMeshSettings settings;
    int tiles = 0;
    int polygons = 0;
    std::vector<NavMeshAgent*> agents;  // enabled agents, in the order they were enabled
    int systemId = 0;
    int poseSystemId = 0;
    int stepsSinceCrowdStep = 0;  // fixed steps since the crowd's last step
    bool poseDue = false;         // a fixed step went by since the objects were last posed
};

// Created on first use, so it is ready whichever static initialiser asks for it first.
World& W() {
    static World world;
    return world;
}

}  // namespace

struct NavBuild {
    // Builds one tile and adds it to the world's mesh. A tile where nothing walkable remains also
    // returns true and adds nothing; false makes Build give up the whole mesh.
    static bool Tile(LogContext& ctx, const rcConfig& base, int tx, int ty, const float* orig,
                     const std::vector<float>& verts, const std::vector<int>& tris,
                     const std::vector<unsigned char>& areas, World& w) {
        rcConfig cfg = base;
        const float tileWorld = cfg.tileSize * cfg.cs;
        // The grid covers the tile plus a border on every side, so that neighbouring tiles see the
        // same ground along their seam. With the default settings a tile is 64 m and the border 5
        // cells, 2.5 m: tile 1 runs from 61.5 to 130.5 m past the origin, 138 cells.
        cfg.bmin[0] = orig[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
        cfg.bmin[1] = orig[1];
        cfg.bmin[2] = orig[2] + ty * tileWorld - cfg.borderSize * cfg.cs;
        cfg.bmax[0] = orig[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
        cfg.bmax[1] = base.bmax[1];
        cfg.bmax[2] = orig[2] + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;

        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                           cfg.cs, cfg.ch))
            return false;
        const int nv = static_cast<int>(verts.size() / 3);
        // Triangles with area 0 are rasterized too: they become solid but unwalkable spans, which
        // still limit the headroom below them.
        if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(),
                                  static_cast<int>(tris.size() / 3), *solid, cfg.walkableClimb))
            return false;
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf ||
            !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return false;
        // The compact field holds its own copy of what is needed, so the larger voxel grid can go
        // early and keep peak memory down.
        solid.reset();
        if (chf->spanCount == 0) return true;  // nothing walkable here after all
        // Shrinks the walkable area by the agent's radius, so an agent can be treated as a point
        // afterwards. At a 1 m radius, a strip narrower than about 2 m vanishes.
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
        // Watershed regions give streets few, wide polygons: short corridors, cheap steps.
        if (!rcBuildDistanceField(&ctx, *chf)) return false;
        // Cells in the border get no region of their own, which makes the contours end exactly at
        // the tile's edge.
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return false;
        Owned<rcContourSet> cset(rcAllocContourSet());
        if (!cset ||
            !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
            return false;
        if (cset->nconts == 0) return true;
        Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
        if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
        if (pmesh->npolys == 0) return true;
        // The same split of the reference bits as in Build: 16 tiles take 4 bits and leave 18, so
        // 262144 polygons per tile. Vertex indices are 16 bits wide with 0xffff reserved, hence
        // the second limit.
        const int polyBits = kRefBits - Log2Ceil(static_cast<unsigned>(w.mesh->getMaxTiles()));
        if (pmesh->npolys > (1 << polyBits) || pmesh->nverts >= 0xffff) {
            ctx.log(RC_LOG_ERROR, "a tile has too many polygons (%d)", pmesh->npolys);
            return false;
        }
        // Recast leaves the flags at zero, and the filter would then reject every polygon.
        for (int i = 0; i < pmesh->npolys; ++i) {
            pmesh->flags[i] = kWalkFlag;
        }

        dtNavMeshCreateParams params;
        // The zeroed fields also tell Detour that there is no detail mesh and no off-mesh link; it
        // then takes surface heights from the polygons themselves.
        std::memset(&params, 0, sizeof(params));
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        // These three are in metres, unlike the voxel counts of the same name in cfg.
        params.walkableHeight = w.settings.agentHeight;
        params.walkableRadius = w.settings.agentRadius;
        params.walkableClimb = w.settings.agentMaxClimb;
        params.tileX = tx;
        params.tileY = ty;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) {
            ctx.log(RC_LOG_ERROR, "tile (%d, %d) could not be packed", tx, ty);
            return false;
        }
        // With DT_TILE_FREE_DATA the mesh owns the block once the tile is in and frees it with the
        // tile. If adding fails, the block is still ours to free.
        if (dtStatusFailed(w.mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            ctx.log(RC_LOG_ERROR, "tile (%d, %d) could not be added", tx, ty);
            return false;
        }
        ++w.tiles;
        w.polygons += pmesh->npolys;
        return true;
    }
};

namespace {

// Only logs and returns false, so callers can return its result directly. It does not tidy up:
// once the mesh is in the World, Clear has to be called first.
bool Fail(const std::string& why) {
    Debug::LogError("Navigation mesh not built: " + why + "; agents stay parked");
    return false;
}

// The two hooks are added and removed together, so looking up the first answers for both.
void EnsureHook() {
    World& w = W();
    if (Runtime::HasSystem(w.systemId)) return;
    w.systemId = Runtime::AddSystem(SystemPhase::FixedStep, [] { NavWorld::Step(); });
    w.poseSystemId = Runtime::AddSystem(SystemPhase::FixedSteps, [] { NavWorld::Pose(); });
}

}  // namespace

// The old mesh goes and the new settings are stored before any check, so after a failed build
// Settings() reports the rejected values.
bool NavMesh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                    const NavMeshSettings& settings) {
    Clear();
    World& w = W();
    w.settings = settings;
    if (triangles.empty() || triangles.size() % 3 != 0) return Fail("no walkable triangles");
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
            return Fail("a triangle names vertex " + std::to_string(i) + " of " +
                        std::to_string(vertices.size()));
    // Written as "not greater than zero" so that NaN is refused as well.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 8 ||
        !(settings.agentRadius > 0) || !(settings.agentHeight > 0) || settings.maxAgents < 1 ||
        settings.fixedStepsPerCrowdStep < 1)
        return Fail("unusable settings");

    std::vector<float> verts;
    verts.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        // One infinite or NaN coordinate would spoil the bounds, and with them the tile count.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Fail("a vertex is not a finite point");
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounded to the cautious side: height and radius up, climb down. The defaults give 8 cells of
    // headroom (1.5 / 0.2), a climb of 2 cells (0.4 m, not 0.5) and a radius of 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Zero leaves long border edges unsplit, which keeps polygons few.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells. With 0.5 m cells, isolated patches under 64 cells (16 m²) are dropped, and
    // regions under 400 cells (100 m²) are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = settings.tileSize;
    // Must be wider than the erosion, or the edge of the grid would eat into the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    rcCalcBounds(verts.data(), static_cast<int>(vertices.size()), cfg.bmin, cfg.bmax);
    // Flat input has bounds of no height; the padding gives the voxel grid room. Ground at height
    // 0 with a 1.5 m agent spans -1 to 2.5.
    cfg.bmin[1] -= 1.0f;
    cfg.bmax[1] += settings.agentHeight + 1.0f;

    const float tileWorld = cfg.tileSize * cfg.cs;
    const int tw = static_cast<int>(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / tileWorld));
    const int th = static_cast<int>(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / tileWorld));
    // Multiplied as long long, so two long sides cannot overflow the product before the limit is
    // tested.
    const long long tileCount = static_cast<long long>(std::max(tw, 1)) * std::max(th, 1);
    // 16384 tiles use 14 of the 22 bits and leave 8, just 256 polygons per tile.
    if (tileCount > (1 << 14))
        return Fail("the walkable area needs " + std::to_string(tileCount) +
                    " tiles, more than 16384");

    Owned<dtNavMesh> mesh(dtAllocNavMesh());
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    // Tiles are rounded up to a power of two and polygons get the remaining bits: 100 tiles take 7
    // bits (128 slots), leaving 15 bits, or 32768 polygons per tile.
    const int tileBits = Log2Ceil(static_cast<unsigned>(tileCount));
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    if (!mesh || dtStatusFailed(mesh->init(&params)))
        return Fail("the tile grid could not be set up");
    // Tile adds to the World's mesh, so it has to be there before the loop; every failure from
    // here on must call Clear.
    w.mesh = std::move(mesh);

    // Each tile rasterizes only the triangles whose bounds reach into it (with its border).
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tileCount));
    const float border = cfg.borderSize * cfg.cs;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const Vector3& v = vertices[static_cast<std::size_t>(triangles[t + k])];
            lo[0] = std::min(lo[0], v.x);
            hi[0] = std::max(hi[0], v.x);
            lo[1] = std::min(lo[1], v.z);
            hi[1] = std::max(hi[1], v.z);
        }
        // Widening by the border puts a triangle into each tile that will rasterize part of it:
        // with 64 m tiles and a 2.5 m border, one ending at 63 m reaches 65.5 and joins tile 1
        // too. The clamp keeps a point exactly on the far edge in the last tile.
        auto cellOf = [&](float p, float o, int n) {
            return std::clamp(static_cast<int>(std::floor((p - o) / tileWorld)), 0, n - 1);
        };
        const int x0 = cellOf(lo[0] - border, cfg.bmin[0], tw),
                  x1 = cellOf(hi[0] + border, cfg.bmin[0], tw);
        const int y0 = cellOf(lo[1] - border, cfg.bmin[2], th),
                  y1 = cellOf(hi[1] + border, cfg.bmin[2], th);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(y * tw + x)].push_back(static_cast<int>(t));
    }

    LogContext ctx;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            const auto& bucket = buckets[static_cast<std::size_t>(y * tw + x)];
            if (bucket.empty()) continue;
            tris.clear();
            for (int t : bucket)
                tris.insert(tris.end(), {triangles[static_cast<std::size_t>(t)],
                                         triangles[static_cast<std::size_t>(t) + 1],
                                         triangles[static_cast<std::size_t>(t) + 2]});
            // Recast's marking only sets the walkable value and never clears it, so the areas must
            // start at zero.
            areas.assign(tris.size() / 3, 0);
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                    static_cast<int>(vertices.size()), tris.data(),
                                    static_cast<int>(tris.size() / 3), areas.data());
            // Triangles wound the other way face down; the floor is the floor either way.
            for (std::size_t i = 0; i < areas.size(); ++i) {
                if (areas[i]) continue;
                const int* tri = &tris[i * 3];
                // The swap stays in tris, which is harmless because rasterizing ignores winding. A
                // triangle that is too steep fails the second test as well and keeps area 0.
                std::swap(tris[i * 3 + 1], tris[i * 3 + 2]);
                unsigned char a = 0;
                rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                                        static_cast<int>(vertices.size()), tri, 1, &a);
                areas[i] = a;
            }
            if (!NavBuild::Tile(ctx, cfg, x, y, cfg.bmin, verts, tris, areas, w)) {
                // Drops the tiles already added, so a half-built mesh is not left behind.
                Clear();
                return Fail("tile (" + std::to_string(x) + ", " + std::to_string(y) + ") failed");
            }
        }
    }
    if (w.polygons == 0) {
        Clear();
        return Fail("no surface is wide enough for an agent");
    }

    Owned<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    Owned<dtCrowd> crowd(dtAllocCrowd());
    // This query only serves the nearest-point lookups here; the crowd finds its paths with a
    // query of its own.
    if (!query || dtStatusFailed(query->init(w.mesh.get(), 2048)) || !crowd ||
        !crowd->init(settings.maxAgents, settings.agentRadius, w.mesh.get())) {
        Clear();
        return Fail("the crowd could not be set up");
    }
    // Cars look a short way ahead: few samples keep twenty of them cheap at every fixed step.
    dtObstacleAvoidanceParams avoid;
    // The crowd hands out its settings read-only, so slot 0 is copied, changed and written back.
    // ParamsOf assigns every agent to that slot.
    std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    w.filter.setIncludeFlags(kWalkFlag);
    w.query = std::move(query);
    w.crowd = std::move(crowd);
    EnsureHook();
    // Runs after the crowd is in place, since Enlist returns early without one. These agents are
    // already registered, so the list does not grow while it is walked.
    for (NavMeshAgent* a : w.agents) NavWorld::Enlist(a);
    return true;
}

}  // namespace platform

namespace platform {

// The crowd is the last piece a build puts in place, so its presence stands for the whole mesh.
bool NavMesh::Exists() {
    return W().crowd != nullptr;
}

int NavMesh::TileCount() {
    return W().tiles;
}

int NavMesh::PolygonCount() {
    return W().polygons;
}

const NavMeshSettings& NavMesh::Settings() {
    return W().settings;
}

// reach is a half extent: the box searched stretches that far both ways on each axis. A search
// that finds nothing still reports success with a zero reference, hence the second test; hit is
// then left untouched.
bool NavMesh::SamplePosition(const Vector3& p, float reach, Vector3& hit) {
    World& w = W();
    if (!w.query) return false;
    const float ext[3] = {reach, reach, reach};
    const float at[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(w.query->findNearestPoly(at, ext, &w.filter, &ref, pt)) || !ref)
        return false;
    hit = {pt[0], pt[1], pt[2]};
    return true;
}

// Indices are voided first because they mean nothing without this crowd, then the crowd and query
// go before the mesh they point into. Agents stay listed and keep their destinations, so the next
// build can take them up again.
void NavMesh::Clear() {
    World& w = W();
    for (NavMeshAgent* a : w.agents) a->crowdIndex_ = -1;
    w.crowd.reset();
    w.query.reset();
    w.mesh.reset();
    w.tiles = 0;
    w.polygons = 0;
    w.stepsSinceCrowdStep = 0;
    w.poseDue = false;
}

void NavMesh::Reset() {
    Clear();
    World& w = W();
    Runtime::RemoveSystem(w.systemId);
    Runtime::RemoveSystem(w.poseSystemId);
    w.systemId = 0;
    w.poseSystemId = 0;
}
// Exists for its initialiser, which registers Reset during static initialisation.
[[maybe_unused]] const bool kNavMeshStateRegistered =
    platform::ClassState::Register("NavMesh", &NavMesh::Reset);

namespace {

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = a.radius();
    p.height = a.height();
    p.maxAcceleration = a.acceleration();
    p.maxSpeed = a.speed();
    // Neighbours within a little over a car length, and no visibility raycast at every step: the
    // corridor is already pulled straight, and the raycasts were the larger part of a step.
    p.collisionQueryRange = a.radius() * 5.0f;
    // Both ranges scale with the radius: the default 0.5 m gives 2.5 m for neighbours and 15 m for
    // path optimisation.
    p.pathOptimizationRange = a.radius() * 30.0f;
    // Obstacle avoidance is left out on purpose: StepCrowd switches it on and off for each agent
    // before every crowd update.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    return p;
}

// How far from the mesh an agent or a destination may be and still be put on it.
void ReachOf(const NavMeshAgent& a, float ext[3]) {
    // Half extents with a floor of 2 m: radius 0.5 gives 2 m sideways, radius 1 gives 4 m, and
    // height 2 gives 4 m up and down.
    const float side = std::max(a.radius() * 4.0f, 2.0f);
    ext[0] = ext[2] = side;
    ext[1] = std::max(a.height() * 2.0f, 2.0f);
}

}  // namespace

// Lists the agent even when there is no mesh, so that a later build finds it. Calling it again for
// a listed agent or a crowd member does no harm.
void NavWorld::Enlist(NavMeshAgent* agent) {
    World& w = W();
    if (!agent->registered_) {
        agent->registered_ = true;
        w.agents.push_back(agent);
    }
    if (!w.crowd || agent->crowdIndex_ >= 0) return;
    // The frame loop may have dropped its hooks (a runtime shut down and started again) while
    // the mesh stayed: the agent that joins brings the step back.
    EnsureHook();
    Join(agent);
}

// Needs a mesh in place and an agent outside the crowd, both of which Enlist checks. On failure
// the index stays -1 and the agent stays listed, to be tried again at the next build.
void NavWorld::Join(NavMeshAgent* agent) {
    World& w = W();
    const Vector3 p = agent->transform().position();
    const float at[3] = {p.x, p.y, p.z};
    float ext[3];
    ReachOf(*agent, ext);
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(w.query->findNearestPoly(at, ext, &w.filter, &ref, pt)) || !ref) {
        Debug::LogWarning("Navigation agent '" + agent->gameObject().name() +
                          "' is not near the navigation mesh; it stays parked");
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(*agent);
    const int index = w.crowd->addAgent(pt, &params);
    if (index < 0) {
        Debug::LogWarning("Navigation agent '" + agent->gameObject().name() +
                          "' finds the crowd full; it stays parked");
        return;
    }
    agent->crowdIndex_ = index;
    agent->transform().position({pt[0], pt[1], pt[2]});
    // Current and last values start out equal, so the first Pose does not slide the object in from
    // an old place.
    agent->yaw_ = agent->lastYaw_ = agent->transform().eulerAngles().y;
    agent->place_ = agent->lastPlace_ = {pt[0], pt[1], pt[2]};
    // Sends the agent on to a destination it already had. This must follow the index assignment,
    // because Steer refuses parked agents.
    if (agent->hasDestination_) {
        Vector3 snapped;
        if (Steer(agent, agent->destination_, snapped)) agent->destination_ = snapped;
    }
}

// Can be called twice: the registered test stops the erase from being given an end iterator.
// Erasing in place keeps the others in the order they were enabled.
void NavWorld::Dismiss(NavMeshAgent* agent) {
    World& w = W();
    if (agent->crowdIndex_ >= 0 && w.crowd) w.crowd->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
    if (!agent->registered_) return;
    agent->registered_ = false;
    w.agents.erase(std::find(w.agents.begin(), w.agents.end(), agent));
}

bool NavWorld::Steer(NavMeshAgent* agent, const Vector3& target, Vector3& snapped) {
    World& w = W();
    if (!w.crowd || agent->crowdIndex_ < 0) return false;
    const float at[3] = {target.x, target.y, target.z};
    float ext[3];
    ReachOf(*agent, ext);
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(w.query->findNearestPoly(at, ext, &w.filter, &ref, pt)) || !ref)
        return false;
    // Only files the request; the path itself is worked out during later crowd updates.
    if (!w.crowd->requestMoveTarget(agent->crowdIndex_, ref, pt)) return false;
    snapped = {pt[0], pt[1], pt[2]};
    return true;
}

// Parked agents need nothing here, since Join reads their parameters afresh. The update also
// overwrites the avoidance flag, which the next StepCrowd sets again.
void NavWorld::Update(NavMeshAgent* agent) {
    World& w = W();
    if (!w.crowd || agent->crowdIndex_ < 0) return;
    const dtCrowdAgentParams params = ParamsOf(*agent);
    w.crowd->updateAgentParameters(agent->crowdIndex_, &params);
}

// Read from the crowd itself, so it holds steady through the fixed steps between two crowd steps.
Vector3 NavWorld::Velocity(const NavMeshAgent* agent) {
    World& w = W();
    if (!w.crowd || agent->crowdIndex_ < 0) return Vector3(0);
    const float* v = w.crowd->getAgent(agent->crowdIndex_)->vel;
    return {v[0], v[1], v[2]};
}

void NavWorld::Step() {
    World& w = W();
    if (!w.crowd) return;
    const int every = w.settings.fixedStepsPerCrowdStep;
    // With the defaults, every tenth step advances the crowd by 10 × 0.02 = 0.2 s in one go.
    if (++w.stepsSinceCrowdStep >= every) {
        w.stepsSinceCrowdStep = 0;
        StepCrowd(Time::fixedDeltaTime() * static_cast<float>(every));
    }
    // Set even when the crowd did not advance, because the blend between its two places has still
    // moved on.
    w.poseDue = true;
}

void NavWorld::Pose() {
    World& w = W();
    if (!w.crowd || !w.poseDue) return;
    w.poseDue = false;
    // The objects trail the crowd by one crowd step, so they always move between two known
    // places. They are posed once a frame, where its last fixed step puts them (the poses in
    // between were overwritten unseen but by the next fixed step's own hooks).
    const int every = w.settings.fixedStepsPerCrowdStep;
    // Runs from 0 right after a crowd step to just under 1: three steps later, out of ten, it is
    // 0.3. With one fixed step per crowd step it stays 0 and shows the previous place.
    const float along = static_cast<float>(w.stepsSinceCrowdStep) / static_cast<float>(every);
    for (NavMeshAgent* a : w.agents) {
        if (a->crowdIndex_ < 0) continue;
        // The remainder takes the short way round: from 350 to 10 degrees is +20, not -340.
        const float yaw = a->lastYaw_ + std::remainder(a->yaw_ - a->lastYaw_, 360.0f) * along;
        a->transform().SetPositionAndRotation(glm::mix(a->lastPlace_, a->place_, along),
                                              AngleAxis(yaw, Vector3(0, 1, 0)));
    }
}

void NavWorld::StepCrowd(float dt) {
    World& w = W();
    // Avoidance samples velocities against the neighbours; an agent with none in reach follows
    // its corridor as it would anyway, so it skips the sampling until one comes near.
    for (NavMeshAgent* a : w.agents) {
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ca = w.crowd->getEditableAgent(a->crowdIndex_);
        // The neighbour count dates from the previous update, so avoidance starts one crowd step
        // after a neighbour comes into range.
        const unsigned char flags = ca->nneis > 0
                                        ? ca->params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE
                                        : ca->params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
        ca->params.updateFlags = flags;
    }
    w.crowd->update(dt, nullptr);
    for (NavMeshAgent* a : w.agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ca = w.crowd->getAgent(a->crowdIndex_);
        // Saved before the new values arrive, and also for agents that skip the turn below; their
        // two headings then match and the object holds still.
        a->lastPlace_ = a->place_;
        a->lastYaw_ = a->yaw_;
        a->place_ = {ca->npos[0], ca->npos[1], ca->npos[2]};
        // Turn toward the heading at the agent's turning speed, about the vertical only.
        const float vx = ca->vel[0], vz = ca->vel[2];
        // The square of 0.1 m/s; below that the direction of the velocity is too unsteady to face.
        if (vx * vx + vz * vz < 0.01f) continue;
        // Heading 0 looks along +Z, so the arguments are x then z: moving along +X gives 90
        // degrees.
        const float want = std::atan2(vx, vz) * 57.2957795f;
        const float most = a->angularSpeed * dt;
        // From 170 toward -170 the difference is +20; at 240 degrees per second over 0.2 s the
        // limit is 48, so the heading becomes 190. It is not wrapped back, which is fine as long
        // as differences go through remainder.
        a->yaw_ += std::clamp(std::remainder(want - a->yaw_, 360.0f), -most, most);
    }
}

}  // namespace platform
