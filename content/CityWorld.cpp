#include "content/CityWorld.h"

#include "content/CameraRig.h"
#include "content/CityDressing.h"
#include "game/drone/DronData.h"
#include "game/flight/DronTilt.h"
#include "game/flight/HelixRotator.h"
#include "game/flight/JetView.h"
#include "game/garage/DroneId.h"
#include "game/garage/DroneModelSelector.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "template/sound/Sound.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

// Each call makes a separate material, even for a repeated name; pieces that should change colour
// together must share one pointer.
std::shared_ptr<platform::Material> MaterialOf(const std::string& name, const Color& c) {
    auto m = std::make_shared<platform::Material>(name);
    m->color(c);
    return m;
}

namespace {

// pos is the box's centre, not its base, and size holds true only under an unscaled parent.
// Drawing and colliding are independent: a null mat gives an unseen obstacle, solid false a piece
// that stops nothing.
GameObject* Box(const std::string& name, platform::Transform* parent, const Vector3& pos,
                const Vector3& size, const std::shared_ptr<platform::Material>& mat, bool solid) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().position(pos);
    go->transform().localScale(size);
    if (mat) {
        auto* r = go->AddComponent<platform::MeshRenderer>();
        r->mesh(platform::PrimitiveType::Cube);
        r->material(mat);
    }
    if (solid) go->AddComponent<platform::BoxCollider>();
    return go;
}

}  // namespace

GameObject* BuildWorld(const CityLayout& city) {
    GameObject* world = GameObject::Create("City");
    GameObject* sun = GameObject::Create("Sun", &world->transform());
    sun->transform().eulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<platform::Light>();
    // Shadowed sides keep their colours: the sky lights them a good deal.
    light->ambient = {0.56f, 0.58f, 0.64f, 1};
    light->intensity = 0.8f;

    const platform::Vector2 half = city.HalfExtent();
    const float margin = 30.0f;
    auto ground = MaterialOf("Ground", {0.42f, 0.55f, 0.36f, 1});
    // The ground only takes shadows: as a caster it would cover the whole shadow map.
    Box("Ground", &world->transform(), {0, -0.5f, 0},
        {2 * (half.x + margin), 1, 2 * (half.y + margin)}, ground, true)
        ->GetComponent<platform::MeshRenderer>()
        ->castShadows = false;
    auto asphalt = MaterialOf("Asphalt", {0.36f, 0.37f, 0.40f, 1});
    Box("Streets", &world->transform(), {0, 0.02f, 0}, {2 * half.x, 0.04f, 2 * half.y}, asphalt,
        false)
        ->GetComponent<platform::MeshRenderer>()
        ->castShadows = false;

    // The buildings and parks are solid boxes; what they look like, and the streets' dressing,
    // is one batch of still scenery.
    GameObject* blocks = GameObject::Create("Buildings", &world->transform());
    const float cell = city.cellSize();
    for (int r = 0; r < city.height(); ++r) {
        for (int c = 0; c < city.width(); ++c) {
            const Cell at{c, r};
            const float h = city.BuildingHeight(at);
            if (h <= 0) continue;
            const Vector3 centre = city.CellCenter(at);
            const std::string name = "Block_" + std::to_string(c) + "_" + std::to_string(r);
            const float w = city.IsPark(at) ? cell : cell - 0.6f;
            Box(name, &blocks->transform(), centre + Vector3(0, h / 2, 0), {w, h, w}, nullptr,
                true);
        }
    }
    const std::vector<DressingTree> trees = DressCity(
        city,
        *GameObject::Create("Dressing", &world->transform())->AddComponent<platform::MeshBatch>());
    // The trees are solid as the buildings are: a trunk and a crown the drone slides off. The
    // crown's sphere takes its width, so the leaves are never entered from the side.
    GameObject* woods = GameObject::Create("Trees", &world->transform());
    for (const DressingTree& tree : trees) {
        GameObject* go = GameObject::Create("Tree", &woods->transform());
        go->transform().position(tree.foot);
        auto* trunk = go->AddComponent<platform::CapsuleCollider>();
        trunk->radius(tree.TrunkRadius());
        trunk->height(tree.TrunkHeight());
        trunk->center({0, tree.TrunkHeight() / 2, 0});
        auto* crown = go->AddComponent<platform::SphereCollider>();
        crown->radius(tree.CrownAcross());
        crown->center(tree.CrownCentre() - tree.foot);
    }

    // Invisible walls keep the drone over the city.
    GameObject* bounds = GameObject::Create("Bounds", &world->transform());
    const float wallH = 80, t = 2;
    Box("North", &bounds->transform(), {0, wallH / 2, half.y + t / 2},
        {2 * half.x + 2 * t, wallH, t}, nullptr, true);
    Box("South", &bounds->transform(), {0, wallH / 2, -half.y - t / 2},
        {2 * half.x + 2 * t, wallH, t}, nullptr, true);
    Box("East", &bounds->transform(), {half.x + t / 2, wallH / 2, 0}, {t, wallH, 2 * half.y},
        nullptr, true);
    Box("West", &bounds->transform(), {-half.x - t / 2, wallH / 2, 0}, {t, wallH, 2 * half.y},
        nullptr, true);
    return world;
}

DroneRig BuildDrone(const CityLayout& city, const DroneModels& models) {
    DroneRig rig;
    GameObject* drone = GameObject::Create("Dron");
    rig.root = drone;
    drone->transform().position(city.CellCenter(city.DroneStart()) +
                                Vector3(0, city.StartHeight(), 0));
    // A hovering body: no gravity, drag brings it to rest, the view alone turns it. The stick's
    // force acts for one physics step of each frame (about 60 % of a frame at 30 frames per
    // second), so the top speed is near 0.6 x force / (mass x drag): light and quick to answer
    // (drag 2: most of the top speed within a second), it crosses a 40 m block in about five
    // seconds at the first speed level (8 m/s) and goes four times as fast at the tenth. It
    // does not grip walls, so pressed against one it slides along.
    auto* body = drone->AddComponent<platform::Rigidbody>();
    body->mass(0.3f);
    body->drag(2.0f);
    body->angularDrag(5.0f);
    body->useGravity(false);
    body->friction(0.0f);
    body->constraints(platform::FreezeRotation);
    drone->AddComponent<platform::SphereCollider>()->radius(1.2f);

    auto* data = drone->AddComponent<DronData::DronData>();
    data->settings.dronMaterial = MaterialOf("DronBody", {1, 1, 1, 1});
    // The player's drone reads against facades, streets and shadows alike.
    data->settings.dronMaterial->surface(platform::Surface::Rim);
    data->physics.jetMaxAltitude = static_cast<int>(city.Ceiling());

    GameObject* model = GameObject::Create("Model", &drone->transform());
    // Seen from the chase camera's distance over a whole town, the drone is drawn larger than
    // the garage's stand shows it, so a player finds it at a glance; its sphere fits it.
    model->transform().localScale({1.4f, 1.4f, 1.4f});
    auto* tilt = model->AddComponent<Dron::DronTilt>();
    tilt->MeshTransform = &model->transform();
    auto* rotors = model->AddComponent<Dron::HelixRotator>();
    model->AddComponent<platform::Animator>();
    // Every model flies inside the same tilting frame; the one chosen in the garage is shown.
    auto* selector = model->AddComponent<Dron::DroneGameplayModelSlector>();
    for (const DroneModelData& m : models.models)
        selector->DronesID.push_back(
            BuildDroneModel(models, m, &model->transform(), data->settings.dronMaterial, *rotors)
                ->GetComponent<Dron::DroneId>());
    selector->SetSelectedModel();
    data->settings.helixRotation = rotors;

    // The pivot the view pitches (level at start: CamRotation 0); the camera hangs on its arm
    // but is not its child, so the arm can give way to buildings.
    GameObject* pivot = GameObject::Create("CameraCenter", &drone->transform());
    pivot->transform().localPosition({0, 0.8f, 0});
    data->cameraCenter = &pivot->transform();
    GameObject* camObj = GameObject::Create("DronCamera");
    auto* cam = camObj->AddComponent<platform::Camera>();
    cam->fieldOfView(60);
    cam->farClipPlane(600);
    cam->drawSky(true);
    rig.camera = camObj->AddComponent<CameraRig>();
    rig.camera->Follow(&pivot->transform(), body);

    GameObject* soundObj = GameObject::Create("Helix", &drone->transform());
    auto* source = soundObj->AddComponent<platform::AudioSource>();
    source->clip("Helix");
    source->loop(true);
    auto* sound = soundObj->AddComponent<Template::Sound>();

    auto* view = drone->AddComponent<Dron::JetView>();
    view->dronData = data;
    view->jetTransform = &drone->transform();
    view->jetRigidBody = body;
    view->DronTilt = tilt;
    view->HelixSound = sound;
    rig.view = view;
    rig.helix = source;
    return rig;
}

}  // namespace content
