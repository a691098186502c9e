#include "content/GarageStand.h"

#include "game/flight/HelixRotator.h"
#include "game/garage/DroneModelSelector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using platform::GameObject;
using platform::Vector3;

namespace {
// Well below the city's ground, so neither its camera nor the stand's sees the other, and far
// off to the side, so the low sun never throws the city's shadows down onto the stand.
const Vector3 kStandAt{0, -100, -2000};
}  // namespace

void Turntable::Update() {
    platform::Transform& t = transform();
    t.localRotation(t.localRotation() *
                    platform::AngleAxis(DegreesPerSecond * platform::Time::deltaTime(), {0, 1, 0}));
}

GarageStand BuildGarageStand(GameObject* owner, const DroneModels& models,
                             const std::shared_ptr<platform::Material>& tintedBody) {
    GarageStand stand;
    stand.root = GameObject::Create("GarageStand", &owner->transform());
    stand.root->transform().position(kStandAt);

    GameObject* plinth = GameObject::Create("Plinth", &stand.root->transform());
    plinth->transform().localPosition({0, -1.0f, 0});
    plinth->transform().localScale({2.5f, 0.2f, 2.5f});
    auto* r = plinth->AddComponent<platform::MeshRenderer>();
    r->mesh(platform::PrimitiveType::Cylinder);
    auto steel = std::make_shared<platform::Material>("Plinth");
    steel->color({0.55f, 0.58f, 0.64f, 1});
    r->material(steel);

    GameObject* turning = GameObject::Create("Turntable", &stand.root->transform());
    turning->AddComponent<Turntable>();
    auto* rotors = turning->AddComponent<Dron::HelixRotator>();
    // The selector starts when the garage first opens; until then every model is built hidden.
    GameObject* selectorObj = GameObject::Create("ModelSelector", &stand.root->transform());
    selectorObj->SetActive(false);
    stand.selector = selectorObj->AddComponent<Dron::DroneModelSelector>();
    for (const DroneModelData& m : models.models) {
        GameObject* model = BuildDroneModel(models, m, &turning->transform(), tintedBody, *rotors);
        model->SetActive(false);
        stand.selector->Drones.push_back(model);
    }
    selectorObj->SetActive(true);

    GameObject* pivot = GameObject::Create("StandView", &stand.root->transform());
    pivot->transform().localPosition({0, 0.2f, -6.5f});
    stand.camera = GameObject::Create("StandCamera", &pivot->transform());
    auto* cam = stand.camera->AddComponent<platform::Camera>();
    cam->fieldOfView(60);
    cam->farClipPlane(60);
    // Above the drone's camera, so while the garage is open this is the view.
    cam->depth(10);
    // The garage's own back wall fills the view behind the stand, so the screen needs no dimmed
    // backdrop over the sky to read: the drone shows the colours the player is choosing at full
    // strength. It gives off its colour, so neither the sun's angle nor the city's shadows above
    // change it, and it rides with the camera wherever the layout puts it.
    GameObject* wall = GameObject::Create("BackWall", &stand.camera->transform());
    wall->transform().localPosition({0, 0, 20});
    wall->transform().localScale({100, 60, 1});
    auto* wr = wall->AddComponent<platform::MeshRenderer>();
    auto paint = std::make_shared<platform::Material>("GarageWall");
    paint->color({0.27f, 0.36f, 0.48f, 1});
    paint->surface(platform::Surface::Glow);
    wr->material(paint);
    wr->castShadows = false;
    return stand;
}

}  // namespace content
