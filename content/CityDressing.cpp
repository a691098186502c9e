#include "content/CityDressing.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/MeshBatch.h"

namespace content {

using platform::Color;
using platform::MeshBatch;
using platform::PrimitiveType;
using platform::Surface;
using platform::Vector3;

namespace {

// Facade colours: warm stone, brick, sand, slate and glass, picked per cell so neighbours differ.
const Color kFacades[] = {{0.86f, 0.80f, 0.70f, 1}, {0.72f, 0.42f, 0.34f, 1},
                          {0.93f, 0.86f, 0.62f, 1}, {0.52f, 0.58f, 0.66f, 1},
                          {0.55f, 0.72f, 0.80f, 1}, {0.80f, 0.66f, 0.56f, 1},
                          {0.66f, 0.70f, 0.60f, 1}};
const Color kRoof{0.36f, 0.35f, 0.37f, 1};
const Color kLedge{0.78f, 0.76f, 0.72f, 1};
const Color kPavement{0.70f, 0.69f, 0.66f, 1};
const Color kKerb{0.52f, 0.52f, 0.53f, 1};
const Color kPark{0.30f, 0.58f, 0.28f, 1};
const Color kMarking{0.93f, 0.93f, 0.88f, 1};
const Color kLane{0.95f, 0.80f, 0.25f, 1};
const Color kMetal{0.30f, 0.32f, 0.34f, 1};
const Color kTank{0.62f, 0.60f, 0.56f, 1};
const Color kLampLight{1.0f, 0.92f, 0.70f, 1};
const Color kBark{0.38f, 0.27f, 0.18f, 1};
const Color kLeaves[] = {
    {0.22f, 0.48f, 0.22f, 1}, {0.30f, 0.55f, 0.25f, 1}, {0.18f, 0.42f, 0.26f, 1}};

// Pavements reach this far from a block into the street; the rest is the carriageway.
constexpr float kPavementWidth = 1.6f;
constexpr float kPavementHeight = 0.16f;

// A small, stable hash of a cell and a salt, for choices that must not move between runs.
std::uint32_t Hash(const Cell& c, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(c.col) * 73856093u ^
                      static_cast<std::uint32_t>(c.row) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

bool IsStreet(const CityLayout& city, const Cell& c) {
    return city.IsOpen(c) && !city.IsPark(c);
}

// How a street cell runs: along x (east-west), along z, or both ways (a crossing or a square).
enum class Run { AlongX, AlongZ, Both };

// A street is at most this many cells across; a wider open run is a square.
constexpr int kWidestStreet = 3;

// Street cells next to c on one side, in the direction (dc, dr), up to the widest street.
int StreetCellsBeside(const CityLayout& city, const Cell& c, int dc, int dr) {
    int n = 0;
    for (Cell p{c.col + dc, c.row + dr}; n < kWidestStreet && IsStreet(city, p);
         p = {p.col + dc, p.row + dr})
        ++n;
    return n;
}

// A kerb: a cell beside a street that is no street (the map's edge is none: streets run on
// past it).
bool IsKerb(const CityLayout& city, const Cell& c) {
    return city.Inside(c) && !IsStreet(city, c);
}

// A street runs along its kerbs: a cell with a kerb beside it across x only runs along z, one
// with a kerb across z only runs along x. A cell with kerbs both ways (a corner, a dead end) or
// none (inside a crossing or a square) is left bare.
Run RunOf(const CityLayout& city, const Cell& c) {
    const bool kerbAlongX = IsKerb(city, {c.col, c.row - 1}) || IsKerb(city, {c.col, c.row + 1});
    const bool kerbAlongZ = IsKerb(city, {c.col - 1, c.row}) || IsKerb(city, {c.col + 1, c.row});
    if (kerbAlongX && !kerbAlongZ) return Run::AlongX;
    if (kerbAlongZ && !kerbAlongX) return Run::AlongZ;
    return Run::Both;
}

// The trees planted so far, for the world to make solid.
using Trees = std::vector<DressingTree>;

void Tree(MeshBatch& batch, Trees& trees, const Vector3& foot, float scale, const Cell& c,
          std::uint32_t salt) {
    const DressingTree tree{foot, scale};
    const Color& leaves = kLeaves[Hash(c, salt) % 3];
    // The primitives are a unit across; the cylinder is two tall.
    const float trunk = tree.TrunkHeight();
    batch.Add(PrimitiveType::Cylinder, foot + Vector3(0, trunk / 2, 0),
              Vector3(2 * tree.TrunkRadius(), trunk / 2, 2 * tree.TrunkRadius()), kBark);
    batch.Add(PrimitiveType::Sphere, tree.CrownCentre(),
              2.0f * Vector3(tree.CrownAcross(), tree.CrownUp(), tree.CrownAcross()), leaves);
    trees.push_back(tree);
}

// A lamp on the pavement whose arm reaches over the street along `toStreet`.
void Lamp(MeshBatch& batch, const Vector3& foot, const Vector3& toStreet) {
    // A post this thin is a line or two of pixels from the air: a box reads the same as a
    // cylinder at two thirds of the vertices.
    batch.Add(PrimitiveType::Cube, foot + Vector3(0, 2.6f, 0), {0.14f, 5.2f, 0.14f}, kMetal);
    const Vector3 arm = foot + Vector3(0, 5.1f, 0) + toStreet * 0.6f;
    const Vector3 armSize =
        std::abs(toStreet.x) > 0.5f ? Vector3(1.3f, 0.1f, 0.12f) : Vector3(0.12f, 0.1f, 1.3f);
    batch.Add(PrimitiveType::Cube, arm, armSize, kMetal);
    batch.Add(PrimitiveType::Cube, arm + toStreet * 0.55f - Vector3(0, 0.1f, 0),
              {0.45f, 0.12f, 0.45f}, kLampLight, Surface::Glow);
}

void Building(const CityLayout& city, MeshBatch& batch, const Cell& at) {
    const float cell = city.cellSize();
    const float h = city.BuildingHeight(at);
    const Vector3 centre = city.CellCenter(at);
    const float w = cell - 0.6f;  // a thin seam shows where one building meets the next
    const std::uint32_t look = Hash(at, 1);
    const Color& facade = kFacades[static_cast<std::size_t>(at.col * 7 + at.row * 13) %
                                   (sizeof(kFacades) / sizeof(kFacades[0]))];
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, h / 2, 0), {w, h, w}, facade,
              Surface::Facade, 0, static_cast<float>(look % 97) / 97.0f);
    // The roof: a ledge round its edge, the roof itself a little lower inside it.
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, h + 0.25f, 0), {w + 0.3f, 0.5f, w + 0.3f},
              kLedge);
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, h + 0.32f, 0), {w - 0.6f, 0.5f, w - 0.6f},
              kRoof);
    const float top = h + 0.57f;
    const float corner = w * 0.28f;
    const float sx = (look >> 4) % 2 ? 1.0f : -1.0f, sz = (look >> 5) % 2 ? 1.0f : -1.0f;
    if (look % 3 == 0) {
        // A water tank on short legs.
        const Vector3 foot = centre + Vector3(sx * corner, top, sz * corner);
        batch.Add(PrimitiveType::Cube, foot + Vector3(0, 0.3f, 0), {1.6f, 0.6f, 1.6f}, kMetal);
        batch.Add(PrimitiveType::Cylinder, foot + Vector3(0, 1.6f, 0), {2.0f, 1.0f, 2.0f}, kTank);
    }
    if (look % 2 == 0) {
        // Vents and a plant box.
        const Vector3 foot = centre + Vector3(-sx * corner, top, sz * corner * 0.3f);
        batch.Add(PrimitiveType::Cube, foot + Vector3(0, 0.45f, 0), {1.8f, 0.9f, 1.2f}, kTank);
        batch.Add(PrimitiveType::Cylinder, foot + Vector3(1.4f, 0.5f, 0), {0.45f, 0.5f, 0.45f},
                  kMetal);
    }
    batch.Add(PrimitiveType::Cube, centre + Vector3(sx * corner * 0.3f, top + 0.6f, -sz * corner),
              {1.0f, 1.2f, 1.0f}, kLedge);
}

// What stands on a pavement: a building or a park.
bool OnPavement(const CityLayout& city, const Cell& c) {
    return city.Inside(c) && (city.IsBuilding(c) || city.IsPark(c));
}

// Splits the cells that pass `take` into rectangles, row by row from the top left: each as
// wide as its first row runs, reaching down as far as its whole width does; calls
// `rectangle(first, last)` with the corners of each.
template <typename Take, typename Rectangle>
void Rectangles(const CityLayout& city, const Take& take, const Rectangle& rectangle) {
    const int w = city.width(), h = city.height();
    std::vector<bool> done(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), false);
    auto taken = [&](int c, int r) -> std::vector<bool>::reference {
        return done[static_cast<std::size_t>(r) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(c)];
    };
    auto free = [&](int c, int r) { return take(Cell{c, r}) && !taken(c, r); };
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (!free(c, r)) continue;
            int right = c;
            while (right + 1 < w && free(right + 1, r)) ++right;
            int bottom = r;
            for (bool whole = true; whole && bottom + 1 < h;) {
                for (int x = c; x <= right && whole; ++x) whole = free(x, bottom + 1);
                if (whole) ++bottom;
            }
            for (int y = r; y <= bottom; ++y)
                for (int x = c; x <= right; ++x) taken(x, y) = true;
            rectangle(Cell{c, r}, Cell{right, bottom});
        }
    }
}

// The centre and the size on the ground of the cells from `first` to `last`.
void Span(const CityLayout& city, const Cell& first, const Cell& last, Vector3& centre, float& sx,
          float& sz) {
    const Vector3 a = city.CellCenter(first), b = city.CellCenter(last);
    centre = (a + b) * 0.5f;
    sx = std::abs(b.x - a.x) + city.cellSize();
    sz = std::abs(b.z - a.z) + city.cellSize();
}

// Pavement round the cells from `first` to `last` (corners of a rectangle of blocks and
// parks): a slab reaching into the streets, on a wider, lower kerb. One pair of boxes serves
// the whole rectangle, so a block costs two pieces, not two for each of its cells.
void Pavement(const CityLayout& city, MeshBatch& batch, const Cell& first, const Cell& last) {
    Vector3 centre;
    float sx = 0, sz = 0;
    Span(city, first, last, centre, sx, sz);
    sx += 2 * kPavementWidth;
    sz += 2 * kPavementWidth;
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, kPavementHeight / 2, 0),
              {sx - 0.3f, kPavementHeight, sz - 0.3f}, kPavement);
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, (kPavementHeight - 0.03f) / 2, 0),
              {sx, kPavementHeight - 0.03f, sz}, kKerb);
}

// The grass of a rectangle of park cells, one box for all of them (every park is as high).
void Lawn(const CityLayout& city, MeshBatch& batch, const Cell& first, const Cell& last) {
    Vector3 centre;
    float sx = 0, sz = 0;
    Span(city, first, last, centre, sx, sz);
    const float h = city.BuildingHeight(first);
    batch.Add(PrimitiveType::Cube, centre + Vector3(0, h / 2, 0), {sx, h, sz}, kPark);
}

// A park cell's trees (the lawn under them is laid per rectangle of parks).
void Park(const CityLayout& city, MeshBatch& batch, Trees& trees, const Cell& at) {
    const float cell = city.cellSize();
    const float h = city.BuildingHeight(at);
    const Vector3 centre = city.CellCenter(at);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t r = Hash(at, 10 + static_cast<std::uint32_t>(i));
        const float dx = (static_cast<float>(i % 2) - 0.5f) * cell * 0.5f +
                         (static_cast<float>(r % 100) / 100.0f - 0.5f) * cell * 0.15f;
        const float dz = (static_cast<float>(i / 2) - 0.5f) * cell * 0.5f +
                         (static_cast<float>((r >> 8) % 100) / 100.0f - 0.5f) * cell * 0.15f;
        Tree(batch, trees, centre + Vector3(dx, h, dz),
             0.8f + static_cast<float>((r >> 16) % 40) / 100.0f, at, static_cast<std::uint32_t>(i));
    }
}

void Street(const CityLayout& city, MeshBatch& batch, Trees& trees, const Cell& at) {
    const float cell = city.cellSize();
    const Vector3 centre = city.CellCenter(at) + Vector3(0, 0.05f, 0);
    const Run run = RunOf(city, at);
    if (run == Run::Both) return;
    const bool alongX = run == Run::AlongX;
    // Directions along the street and across it.
    const Vector3 along = alongX ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
    const Vector3 across = alongX ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    // Markings are paint: only their top is ever seen, so each is a flat plane (four
    // vertices, where a box has twenty-four) lying where a thin box's top would be. The plane
    // mesh is ten units square.
    const Vector3 paint(0, 0.01f, 0);
    auto sized = [&](float alongSize, float acrossSize) {
        return alongX ? Vector3(alongSize / 10, 0.02f, acrossSize / 10)
                      : Vector3(acrossSize / 10, 0.02f, alongSize / 10);
    };
    // The street's cells across it: `plus` on the +across side, `minus` on the other (rows grow
    // southwards, towards -z, so +z is the row before).
    const int plus =
        alongX ? StreetCellsBeside(city, at, 0, -1) : StreetCellsBeside(city, at, 1, 0);
    const int minus =
        alongX ? StreetCellsBeside(city, at, 0, 1) : StreetCellsBeside(city, at, -1, 0);
    // The centre line: dashes, two to a cell, in the middle of the street; of a street two cells
    // wide it lies on their shared edge, drawn once, by the cell on its +across side.
    const float middle = 0.5f * static_cast<float>(plus - minus);
    if (middle >= -0.5f && middle < 0.5f) {
        for (int i = 0; i < 2; ++i) {
            const float offset = (static_cast<float>(i) - 0.5f) * cell * 0.5f;
            batch.Add(PrimitiveType::Plane,
                      centre + paint + along * offset + across * (middle * cell),
                      sized(cell * 0.22f, 0.16f), kLane);
        }
    }
    // Edge lines along the kerbs this cell has.
    const float road = cell - 2 * kPavementWidth;
    for (float s : {-1.0f, 1.0f}) {
        if ((s > 0 ? plus : minus) > 0) continue;
        batch.Add(PrimitiveType::Plane, centre + paint + across * (s * (road / 2 - 0.35f)),
                  sized(cell, 0.12f), kMarking);
    }
    // A zebra crossing where the street meets a crossing or a square.
    const Cell ends[2] = {alongX ? Cell{at.col - 1, at.row} : Cell{at.col, at.row + 1},
                          alongX ? Cell{at.col + 1, at.row} : Cell{at.col, at.row - 1}};
    for (int e = 0; e < 2; ++e) {
        if (!IsStreet(city, ends[e]) || RunOf(city, ends[e]) != Run::Both) continue;
        // Row numbers grow southwards (towards -z), so the cell before along z is the one below.
        const float towards = e == 0 ? -1.0f : 1.0f;
        const Vector3 middle = centre + along * (towards * (cell / 2 - 1.6f));
        const int stripes = static_cast<int>(road / 1.0f);
        for (int k = 0; k < stripes; ++k) {
            const float offset = (static_cast<float>(k) - (static_cast<float>(stripes) - 1) / 2);
            batch.Add(PrimitiveType::Plane, middle + paint + across * offset, sized(2.4f, 0.5f),
                      kMarking);
        }
    }
    // Street lamps on alternate sides every other cell, and a tree now and then.
    const int step = alongX ? at.col : at.row;
    const float kerb = cell / 2 - kPavementWidth + 0.5f;
    if (step % 2 == 0) {
        const float s = (step / 2) % 2 ? 1.0f : -1.0f;
        const Cell beside = alongX ? Cell{at.col, at.row + (s > 0 ? -1 : 1)}
                                   : Cell{at.col + (s > 0 ? 1 : -1), at.row};
        if (!city.IsOpen(beside))
            Lamp(batch, city.CellCenter(at) + across * (s * kerb) + Vector3(0, kPavementHeight, 0),
                 across * -s);
    } else if (Hash(at, 5) % 3 == 0) {
        const float s = Hash(at, 6) % 2 ? 1.0f : -1.0f;
        const Cell beside = alongX ? Cell{at.col, at.row + (s > 0 ? -1 : 1)}
                                   : Cell{at.col + (s > 0 ? 1 : -1), at.row};
        if (!city.IsOpen(beside))
            Tree(
                batch, trees,
                city.CellCenter(at) + across * (s * (kerb + 0.2f)) + Vector3(0, kPavementHeight, 0),
                0.75f, at, 7);
    }
}

}  // namespace

std::vector<DressingTree> DressCity(const CityLayout& city, MeshBatch& batch) {
    Trees trees;
    Rectangles(
        city, [&](const Cell& c) { return OnPavement(city, c); },
        [&](const Cell& first, const Cell& last) { Pavement(city, batch, first, last); });
    Rectangles(
        city, [&](const Cell& c) { return city.IsPark(c); },
        [&](const Cell& first, const Cell& last) { Lawn(city, batch, first, last); });
    for (int r = 0; r < city.height(); ++r) {
        for (int c = 0; c < city.width(); ++c) {
            const Cell at{c, r};
            if (city.IsBuilding(at)) {
                Building(city, batch, at);
            } else if (city.IsPark(at)) {
                Park(city, batch, trees, at);
            } else {
                Street(city, batch, trees, at);
            }
        }
    }
    return trees;
}

}  // namespace content
