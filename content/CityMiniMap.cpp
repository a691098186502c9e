#include "content/CityMiniMap.h"

#include <string>
#include <vector>

#include "content/ScreenParts.h"
#include "game/minimap/MiniMap.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shapes.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// The map's window on the canvas: top left, below the coin and waiting counters and above the
// stick, left of the mission line.
constexpr Vector2 kMapCentre{200, -350};
constexpr float kMapSide = 270;
// Smaller than a block (two cells less a seam), so a marker never hides what it stands on.
constexpr float kMarkerSide = 14;

// Images on the map never take the pointer: the map is only looked at.
platform::Image* MapImage(GameObject* go, const Color& c, float corner) {
    platform::Image* image = Panel(go, c, corner);
    image->raycastTarget = false;
    return image;
}

// A marker: a disc at the map's centre anchor with a ping of its own colour.
GameObject* Marker(const std::string& name, platform::Transform* parent, const Color& c) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                       {kMarkerSide, kMarkerSide});
    MapImage(go, c, kMarkerSide / 2);
    auto* ping = go->AddComponent<platform::ParticleSystem>();
    ping->startColor(c);
    ping->loop = false;
    ping->duration = 0.6f;
    ping->emissionRate = 5;
    ping->startLifetime = 0.9f;
    return go;
}

// Keeps the drawn streets under the point the map camera looks down on.
class StreetsFollower : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> streets;
    platform::Ref<platform::Camera> camera;
    void LateUpdate() override {
        if (!streets || !camera) return;
        const platform::Vector3 p = camera->transform().position();
        streets->anchoredPosition = -Vector2(p.x, p.z) * kMiniMapUnitsPerMetre;
    }
};

// The layout's blocks as few rectangles: runs of one kind along a row, merged with the same
// run in the rows below.
void DrawBlocks(const CityLayout& city, platform::Shapes& streets) {
    struct Run {
        int c0, c1, r0, r1;
        bool park;
    };
    std::vector<Run> done, open;
    for (int r = 0; r < city.height(); ++r) {
        std::vector<Run> row;
        for (int c = 0; c < city.width();) {
            const Cell at{c, r};
            if (!city.IsBuilding(at) && !city.IsPark(at)) {
                ++c;
                continue;
            }
            const bool park = city.IsPark(at);
            int end = c;
            while (end + 1 < city.width() &&
                   (city.IsBuilding({end + 1, r}) || city.IsPark({end + 1, r})) &&
                   city.IsPark({end + 1, r}) == park)
                ++end;
            row.push_back({c, end, r, r, park});
            c = end + 1;
        }
        std::vector<Run> next;
        for (Run run : row) {
            for (auto it = open.begin(); it != open.end(); ++it) {
                if (it->c0 == run.c0 && it->c1 == run.c1 && it->park == run.park) {
                    run.r0 = it->r0;
                    open.erase(it);
                    break;
                }
            }
            next.push_back(run);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());

    const float cell = city.cellSize() * kMiniMapUnitsPerMetre;
    for (const Run& run : done) {
        const platform::Vector3 a = city.CellCenter({run.c0, run.r0});
        const platform::Vector3 b = city.CellCenter({run.c1, run.r1});
        const Vector2 centre = Vector2(a.x + b.x, a.z + b.z) * 0.5f * kMiniMapUnitsPerMetre;
        // A seam between neighbours, as the buildings show one in the world.
        const Vector2 size(static_cast<float>(run.c1 - run.c0 + 1) * cell - 2,
                           static_cast<float>(run.r1 - run.r0 + 1) * cell - 2);
        streets.boxes.push_back(
            {centre, size, run.park ? Color(0.36f, 0.66f, 0.34f, 1) : Color(0.80f, 0.76f, 0.68f, 1),
             2});
    }
}

}  // namespace

void BuildMiniMap(Dron::MiniMap& map, GameObject* canvas, const CityLayout& city,
                  platform::Transform& drone) {
    GameObject* frame = Element("MiniMapFrame", canvas, {0, 1}, kMapCentre, {kMapSide, kMapSide});
    MapImage(frame, {0.10f, 0.12f, 0.18f, 0.85f}, 20);
    GameObject* window = Element("Window", frame, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<platform::RectTransform>()->Stretch(8);
    MapImage(window, {0.30f, 0.40f, 0.28f, 1}, 14);
    window->AddComponent<platform::RectMask>();

    // Everything that turns with the drone: the streets and the markers of what it looks for.
    GameObject* view = Element("MapView", window, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->GetComponent<platform::RectTransform>()->Stretch();
    // One element draws the whole plan: an object per block would cost every frame of play.
    GameObject* streets = Element("Streets", view, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* plan = streets->AddComponent<platform::Shapes>();
    const Vector2 half = city.HalfExtent() * kMiniMapUnitsPerMetre;
    plan->boxes.push_back({{0, 0}, half * 2.0f, {0.42f, 0.43f, 0.47f, 1}});
    DrawBlocks(city, *plan);
    GameObject* pool = Element("Pool", view, {0.5f, 0.5f}, {0, 0}, {0, 0});
    pool->GetComponent<platform::RectTransform>()->Stretch();
    GameObject* destination =
        Marker("MapDestination", &view->transform(), {0.22f, 0.86f, 0.36f, 1});
    destination->SetActive(false);

    // The drone sits at the centre, its nose up: the map turns, not the drone's marker.
    GameObject* self = Marker("MapSelf", &window->transform(), {1.0f, 0.80f, 0.16f, 1});
    GameObject* nose = Element("Nose", self, {0.5f, 1}, {0, 0}, {9, 9});
    MapImage(nose, {1.0f, 0.80f, 0.16f, 1}, 2);
    nose->GetComponent<platform::RectTransform>()->rotation(45);

    // The map's camera looks straight down on the drone, north up; its view is centred on the
    // screen's corner, so a screen point is the target's offset from the drone. It only
    // projects for the map: switched off, it never becomes the camera the window shows.
    GameObject* eye = GameObject::Create("MiniMapCamera");
    eye->transform().localEulerAngles({90, 0, 0});
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->orthographic(true);
    camera->orthographicSize(map.radius);
    camera->rect({-0.5f, -0.5f, 1, 1});
    camera->enabled(false);
    auto* follow = eye->AddComponent<platform::FollowTarget>();
    follow->offset = {0, 100, 0};
    follow->target(&drone);
    follow->Snap();
    auto* follower = canvas->AddComponent<StreetsFollower>();
    follower->streets = streets->GetComponent<platform::RectTransform>();
    follower->camera = camera;

    map.miniMapCamera = camera;
    map.miniMap = &frame->transform();
    map.MapView = &view->transform();
    map.Pool = &pool->transform();
    map.player = &drone;
    // The drone's body carries its heading; the camera rig on it only pitches.
    map.DronCamera = &drone;
    map.MapSelf = self;
    map.MapDestination = destination;
    map.MapPassenger = platform::Prefab("MapPassenger", [](platform::Transform* parent) {
        return Marker("MapPassenger", parent, Color::white());
    });
}

}  // namespace content
