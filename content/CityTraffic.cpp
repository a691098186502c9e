#include "content/CityTraffic.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "content/CityWorld.h"
#include "game/scenery/CarsController.h"
#include "game/scenery/Cleanup.h"
#include "game/scenery/NonTemplateSounds.h"
#include "game/scenery/RendererSortingLayer.h"
#include "game/scenery/RotatorScript.h"
#include "game/scenery/RotatorScriptSunrise.h"
#include "game/scenery/WheelSpinner.h"
#include "game/scenery/blink.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/base/RandomSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/NavMesh.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::PrimitiveType;
using platform::Vector3;

namespace {

// The streets' top: the asphalt slab of the world lies 4 cm thick on the ground.
constexpr float kStreetTop = 0.04f;
// Wheel height, tyre size and spin rate are all derived from this radius, so changing it here
// keeps the wheels on the street and rolling at a matching rate.
constexpr float kWheelRadius = 0.35f;

// Position and scale are relative to the parent, so a part placed under a scaled parent is scaled
// a second time by it.
GameObject* Part(const std::string& name, platform::Transform* parent, PrimitiveType mesh,
                 const Vector3& localPos, const Vector3& scale,
                 const std::shared_ptr<platform::Material>& mat) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition(localPos);
    go->transform().localScale(scale);
    auto* r = go->AddComponent<platform::MeshRenderer>();
    r->mesh(mesh);
    r->material(mat);
    return go;
}

// The square of cells the traffic may use, around the drone's start and inside the city.
struct Area {
    // Columns 5 to 8 are stored as col0 = 5 and col1 = 9, so col1 - col0 is the width.
    int col0 = 0, row0 = 0, col1 = 0, row1 = 0;  // [col0, col1) x [row0, row1)
    bool Contains(const Cell& c) const {
        return c.col >= col0 && c.col < col1 && c.row >= row0 && c.row < row1;
    }
};

// Centres the square on the drone's start, then slides it back inside the city instead of cutting
// it off. With a side of 20 in a city 50 wide, column 3 gives 3 - 10 = -7, clamped to 0, so [0,
// 20); column 45 gives 35, clamped to 30, so [30, 50). A city smaller than the side is taken
// whole.
Area AreaOf(const CityLayout& city) {
    auto span = [](int centre, int size) {
        const int side = std::min(TRAFFIC_AREA_CELLS, size);
        const int lo = std::clamp(centre - side / 2, 0, size - side);
        return std::pair{lo, lo + side};
    };
    const auto [c0, c1] = span(city.DroneStart().col, city.width());
    const auto [r0, r1] = span(city.DroneStart().row, city.height());
    return {c0, r0, c1, r1};
}

// Parks can count as open, so they are taken out here; otherwise cars would be routed across the
// grass.
bool IsStreet(const CityLayout& city, const Cell& c) {
    return city.IsOpen(c) && !city.IsPark(c);
}

// The street cells of the area that a car can reach from the drone's start (sides, not corners:
// the mesh keeps clear of building corners).
std::vector<Cell> ConnectedStreets(const CityLayout& city, const Area& area) {
    // One flag per cell of the whole city, row after row, so a cell's own coordinates index it
    // without subtracting the area's corner. The flags are char because mark hands out a reference
    // to one.
    std::vector<char> seen(static_cast<std::size_t>(city.width() * city.height()), 0);
    auto mark = [&](const Cell& c) -> char& {
        return seen[static_cast<std::size_t>(c.row * city.width() + c.col)];
    };
    std::vector<Cell> out;
    std::deque<Cell> open;
    // A start that is not a street gives an empty list, and BuildTraffic then creates no cars.
    if (!IsStreet(city, city.DroneStart())) return out;
    open.push_back(city.DroneStart());
    mark(city.DroneStart()) = 1;
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        out.push_back(c);
        for (const Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n{c.col + d.col, c.row + d.row};
            // The area test comes first: the area lies inside the city, so it also keeps mark from
            // indexing outside the flags.
            if (!area.Contains(n) || !IsStreet(city, n) || mark(n)) continue;
            // Marked when queued, not when taken out, so a cell reached from two neighbours enters
            // the list once.
            mark(n) = 1;
            open.push_back(n);
        }
    }
    return out;
}

// The floor of those cells: one strip of two triangles per run of cells in a row.
void StreetFloor(const CityLayout& city, std::vector<Cell> cells, std::vector<Vector3>& vertices,
                 std::vector<int>& triangles) {
    // The run search below needs neighbours in a row to be next to each other, and the
    // breadth-first order does not give that.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    const float half = city.cellSize() / 2;
    // Columns 3, 4, 5 and 8 of one row make two strips: the first reaches from the left edge of 3
    // to the right edge of 5, the second covers 8 alone. Each pass takes at least one cell, so the
    // loop ends.
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j].row == cells[i].row &&
               cells[j].col == cells[j - 1].col + 1)
            ++j;
        const Vector3 a = city.CellCenter(cells[i]), b = city.CellCenter(cells[j - 1]);
        const int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{a.x - half, kStreetTop, a.z - half},
                                         {b.x + half, kStreetTop, a.z - half},
                                         {b.x + half, kStreetTop, a.z + half},
                                         {a.x - half, kStreetTop, a.z + half}});
        // Indices are offset by the vertices already present. Both triangles are wound so that
        // (second - first) x (third - first) points up; reversing the order would turn the floor
        // face down.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        i = j;
    }
}

// Muted paints: the drone's body colours are all saturated, so it stands out from the traffic.
const Color kPaints[] = {{0.92f, 0.92f, 0.94f, 1}, {0.68f, 0.70f, 0.74f, 1},
                         {0.28f, 0.32f, 0.40f, 1}, {0.80f, 0.72f, 0.58f, 1},
                         {0.36f, 0.54f, 0.58f, 1}, {0.46f, 0.34f, 0.28f, 1}};

struct CarLooks {
    std::vector<std::shared_ptr<platform::Material>> paints;
    std::shared_ptr<platform::Material> glass = MaterialOf("CarGlass", {0.55f, 0.70f, 0.82f, 1});
    std::shared_ptr<platform::Material> tyre = MaterialOf("Tyre", {0.08f, 0.08f, 0.09f, 1});
    std::shared_ptr<platform::Material> hub = MaterialOf("Hub", {0.78f, 0.78f, 0.80f, 1});
    std::shared_ptr<platform::Material> shadow = MaterialOf("CarShadow", {0.22f, 0.23f, 0.25f, 1});
    std::shared_ptr<platform::Material> headlight =
        MaterialOf("Headlight", {1.0f, 0.97f, 0.85f, 1});
    std::shared_ptr<platform::Material> taillight =
        MaterialOf("Taillight", {0.95f, 0.12f, 0.10f, 1});
    CarLooks() {
        for (const Color& c : kPaints) paints.push_back(MaterialOf("CarPaint", c));
        headlight->surface(platform::Surface::Glow);
        taillight->surface(platform::Surface::Glow);
    }
};

// The cars' flat shadows, shown only on a quality level whose sun casts none: where the shadow
// map draws a car's real shadow, the flat one would lie beside it as a second. The level may
// change while the city runs, so it is read each frame, before drawing.
class CarBlobShadows : public platform::Component {
  public:
    // Every frame: shows or hides the shadows when the level's shadows have come or gone.
    void LateUpdate() override { Follow(); }
    void Follow() {
        const bool wanted = platform::QualitySettings::current().shadows == 0;
        if (shown_ && *shown_ == wanted) return;
        shown_ = wanted;
        for (const auto& blob : Blobs)
            if (blob) blob->enabled(wanted);
    }

    // The cars' shadow pieces.
    std::vector<platform::Ref<platform::MeshRenderer>> Blobs;

  private:
    std::optional<bool> shown_;
};

// A small car facing +z: body, cabin, head and tail lights, a flat shadow on the street (added to
// blobs) and four wheels whose hubs show them turning at the speed the car drives.
platform::NavMeshAgent* MakeCar(const std::string& name, platform::Transform* parent,
                                const Vector3& at, const CarLooks& looks, std::size_t paint,
                                float speed, std::vector<Dron::WheelSpinner*>& spinners,
                                std::vector<platform::Ref<platform::MeshRenderer>>& blobs) {
    GameObject* car = GameObject::Create(name, parent);
    platform::Transform* t = &car->transform();
    auto* spin = car->AddComponent<Dron::WheelSpinner>();
    spin->RotateVector = {1, 0, 0};  // the axles, in the car's space
    spin->Speed = speed / kWheelRadius * 57.29578f;
    spinners.push_back(spin);
    Part("Body", t, PrimitiveType::Cube, {0, 0.65f, 0}, {1.8f, 0.6f, 3.8f},
         looks.paints[paint % looks.paints.size()]);
    Part("Cabin", t, PrimitiveType::Cube, {0, 1.2f, -0.2f}, {1.6f, 0.55f, 2.0f}, looks.glass);
    // Lights that show which way it drives: white at the front, red at the back.
    for (float side : {-0.62f, 0.62f}) {
        Part("Headlight", t, PrimitiveType::Cube, {side, 0.7f, 1.9f}, {0.36f, 0.14f, 0.06f},
             looks.headlight);
        Part("Taillight", t, PrimitiveType::Cube, {side, 0.75f, -1.9f}, {0.3f, 0.12f, 0.06f},
             looks.taillight);
    }
    GameObject* shadow =
        Part("Shadow", t, PrimitiveType::Cube, {0, 0.01f, 0}, {2.0f, 0.01f, 4.0f}, looks.shadow);
    auto* layer = shadow->AddComponent<Dron::RendererSortingLayer>();
    layer->sortingLayerName = "Ground";
    layer->sortingOrder = 1;
    blobs.emplace_back(shadow->GetComponent<platform::MeshRenderer>());
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? -1.0f : 1.0f;
        GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i), t);
        wheel->transform().localPosition({side * 0.9f, kWheelRadius, i < 2 ? 1.25f : -1.25f});
        GameObject* tyre = Part("Tyre", &wheel->transform(), PrimitiveType::Cylinder, {0, 0, 0},
                                {2 * kWheelRadius, 0.15f, 2 * kWheelRadius}, looks.tyre);
        tyre->transform().localRotation(platform::AngleAxis(90, {0, 0, 1}));
        Part("Hub", &wheel->transform(), PrimitiveType::Cube, {side * 0.17f, 0, 0},
             {0.04f, 0.5f, 0.12f}, looks.hub);
        spin->Wheels.push_back(&wheel->transform());
    }
    // The agent joins the crowd where its object stands.
    car->transform().position(at);
    auto* agent = car->AddComponent<platform::NavMeshAgent>();
    agent->speed(speed);
    agent->acceleration(6);
    agent->radius(1.0f);
    agent->height(1.5f);
    agent->angularSpeed = 180;
    return agent;
}

int Manhattan(const Cell& a, const Cell& b) {
    return std::abs(a.col - b.col) + std::abs(a.row - b.row);
}

}  // namespace

Traffic BuildTraffic(const CityLayout& city, int carCount) {
    Traffic traffic;
    traffic.root = GameObject::Create("Traffic");
    const std::vector<Cell> streets = ConnectedStreets(city, AreaOf(city));
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    StreetFloor(city, streets, vertices, triangles);
    platform::NavMeshSettings settings;
    settings.agentRadius = 1.0f;
    settings.agentHeight = 1.5f;
    settings.maxAgents = std::max(carCount, 1);
    traffic.driving = platform::NavMesh::Build(vertices, triangles, settings);

    // A copy of the game's generator seeds the traffic's own: equal seeds give equal routes,
    // and the game's sequence is not moved on by them.
    platform::RandomSource rng(platform::Random::state().NextUInt64() ^ 0x7261666669637353ull);
    std::vector<Cell> order = streets;
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(rng.Next(0, static_cast<int>(i)))]);
    // The first cars start on the street ahead of the drone (its camera looks north), so the
    // opening view has traffic in it.
    std::vector<Cell> nearStart;
    const Cell from = city.DroneStart();
    for (const Cell& c : order)
        if (std::abs(c.col - from.col) <= 1 && from.row - c.row >= 1 && from.row - c.row <= 5)
            nearStart.push_back(c);
    std::vector<Cell> starts;
    for (std::size_t i = 0; i < nearStart.size() && starts.size() < 4; ++i)
        starts.push_back(nearStart[i]);
    for (const Cell& c : order) {
        if (static_cast<int>(starts.size()) >= carCount) break;
        if (c == city.DroneStart() || std::find(starts.begin(), starts.end(), c) != starts.end())
            continue;
        starts.push_back(c);
    }

    auto* cars = traffic.root->AddComponent<Dron::CarsController>();
    traffic.cars = cars;
    CarLooks looks;
    std::vector<Dron::WheelSpinner*> wheels;
    auto* blobs = traffic.root->AddComponent<CarBlobShadows>();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::string name = "Car" + std::to_string(i);
        GameObject* route =
            GameObject::Create("Route" + std::to_string(i), &traffic.root->transform());
        Dron::CarData data;
        // A loop of four waypoints, each a few blocks from the one before: a car keeps to its
        // part of town, and a short corridor keeps its every step cheap.
        std::vector<Cell> stops{starts[i]};
        for (int tries = 0; stops.size() < 4 && tries < 400; ++tries) {
            const Cell c =
                streets[static_cast<std::size_t>(rng.Next(0, static_cast<int>(streets.size())))];
            const int d = Manhattan(c, stops.back());
            if (d >= 5 && d <= 12) stops.push_back(c);
        }
        for (const Cell& c : stops) {
            Vector3 at = city.CellCenter(c) + Vector3(0, kStreetTop, 0);
            if (traffic.driving) platform::NavMesh::SamplePosition(at, 2.0f, at);
            GameObject* point =
                GameObject::Create("Point" + std::to_string(data.Path.size()), &route->transform());
            point->transform().position(at);
            data.Path.push_back(&point->transform());
        }
        const float speed = 6.0f + 3.0f * rng.NextFloat();
        const std::size_t paint = static_cast<std::size_t>(rng.Next(0, 6));
        platform::NavMeshAgent* agent =
            MakeCar(name, &traffic.root->transform(), data.Path.front()->position(), looks, paint,
                    speed, wheels, blobs->Blobs);
        data.Car = agent;
        cars->CarsData.push_back(std::move(data));
    }
    blobs->Follow();
    // Parked cars keep their wheels still.
    if (!traffic.driving)
        for (Dron::WheelSpinner* w : wheels) w->enabled(false);
    return traffic;
}

// Returns the looping city sound without starting it, so the caller can pass it on to whatever
// decides when it plays.
platform::AudioSource* BuildScenery(const CityLayout& city, GameObject* world) {
    GameObject* root = GameObject::Create("Scenery");
    // Both the world and its "Sun" child are optional; without either, no sun rotation is added.
    if (world)
        if (platform::Transform* sun = world->transform().Find("Sun"))
            sun->gameObject().AddComponent<Dron::RotatorScriptSunrise>()->Speed = 0.1f;

    const Area area = AreaOf(city);
    auto fanMetal = MaterialOf("Fan", {0.70f, 0.72f, 0.74f, 1});
    auto lamp = MaterialOf("Beacon", {0.95f, 0.15f, 0.12f, 1});
    int fans = 0, beacons = 0;
    const float cell = city.cellSize();
    for (int r = area.row0; r < area.row1; ++r) {
        for (int c = area.col0; c < area.col1; ++c) {
            const Cell at{c, r};
            const char ch = city.At(at);
            if (!city.IsBuilding(at) || ch < '7' || ch > '9') continue;
            const Vector3 roof =
                city.CellCenter(at) + Vector3(0, city.BuildingHeight(at) + 0.3f, 0);
            // After twelve beacons, further '9' buildings fall through to the fan test below.
            if (ch == '9' && beacons < 12) {
                GameObject* beacon =
                    GameObject::Create("Beacon" + std::to_string(beacons++), &root->transform());
                beacon->transform().position(roof + Vector3(0, 0.5f, 0));
                Part("Lamp", &beacon->transform(), PrimitiveType::Sphere, {0, 0, 0},
                     {0.6f, 0.6f, 0.6f}, lamp);
                GameObject* flashObj = GameObject::Create("Flash", &beacon->transform());
                flashObj->transform().localPosition({0, 0.4f, 0});
                auto* flash = flashObj->AddComponent<platform::ParticleSystem>();
                flash->startColor({1.0f, 0.25f, 0.2f, 1});
                // A single short burst: 40 per second for 0.25 seconds is about ten particles, and
                // the last fades half a second later.
                flash->loop = false;
                flash->duration = 0.25f;
                flash->emissionRate = 40;
                flash->startLifetime = 0.5f;
                flash->startSize = 0.7f;
                flash->startSpeed = 0.6f;
                beacon->AddComponent<Dron::blink>();
            } else if ((c * 5 + r * 3) % 4 == 0 && fans < 12) {
                GameObject* fan =
                    Part("Fan" + std::to_string(fans++), &root->transform(),
                         PrimitiveType::Cylinder, {0, 0, 0}, {0.6f, 0.15f, 0.6f}, fanMetal);
                fan->transform().position(roof + Vector3(cell * 0.2f, 0.45f, cell * 0.2f));
                Part("BladeA", &fan->transform(), PrimitiveType::Cube, {0, 0, 0},
                     {5.0f, 0.4f, 0.6f}, fanMetal);
                Part("BladeB", &fan->transform(), PrimitiveType::Cube, {0, 0, 0},
                     {0.6f, 0.4f, 5.0f}, fanMetal);
                auto* spin = fan->AddComponent<Dron::RotatorScript>();
                spin->BoundsCenterMode = true;
                spin->Speed = 200;
            }
        }
    }

    GameObject* ambience = GameObject::Create("CityAmbience", &root->transform());
    auto* source = ambience->AddComponent<platform::AudioSource>();
    source->clip("Traffic");
    source->loop(true);
    source->volume(0.35f);
    // The content manager starts it once the first offer window has closed.
    source->playOnAwake(false);
    ambience->AddComponent<Dron::NonTemplateSounds>()->Sounds.push_back(source);

    GameObject* sparkles = GameObject::Create("StartSparkles", &root->transform());
    sparkles->transform().position(city.CellCenter(city.DroneStart()) + Vector3(0, 1.5f, 0));
    auto* burst = sparkles->AddComponent<platform::ParticleSystem>();
    burst->startColor({1.0f, 0.95f, 0.8f, 1});
    burst->loop = false;
    burst->duration = 1.2f;
    burst->emissionRate = 30;
    burst->startLifetime = 1.5f;
    burst->startSpeed = 1.5f;
    burst->Play();
    sparkles->AddComponent<Dron::Cleanup>()->TimeBeforeCleanup = 4;
    return source;
}

}  // namespace content
