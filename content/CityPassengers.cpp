/*
 * Builds the passenger side of the city out of primitives, in two independent halves. One half
 * turns the layout's spawn cells into scene objects, each with a trigger box, a particle indicator
 * and a SpawnPoint component tied to both. The other fills the pool with prefabs whose builder
 * functions assemble a group of figures under a given parent. Group size runs through it all: it
 * sets the prefab's name, the circle the figures stand on, the Passenger's person count and the
 * place of the list in the pool.
 */
#include "content/CityPassengers.h"

#include "game/passengers/Passenger.h"
#include "game/passengers/PassengersPool.h"
#include "game/passengers/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

// Each call makes a new material, so parts share one only when the caller passes the same pointer
// on.
std::shared_ptr<platform::Material> Mat(const Color& c) {
    auto m = std::make_shared<platform::Material>("Figure");
    m->color(c);
    return m;
}

// Position and scale are relative to the parent, so a figure's parts move along with its person
// object.
GameObject* Shape(const std::string& name, platform::Transform* parent,
                  platform::PrimitiveType type, const Vector3& local, const Vector3& scale,
                  const std::shared_ptr<platform::Material>& mat) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition(local);
    go->transform().localScale(scale);
    auto* r = go->AddComponent<platform::MeshRenderer>();
    r->mesh(type);
    r->material(mat);
    return go;
}

// A group of `persons` figures standing in a small circle, in the given shirt colours.
platform::Prefab GroupTemplate(int persons, const std::vector<Color>& shirts) {
    // The builder captures the count and the colours by value: the prefab stays in the pool after
    // the local colour table it was made from is gone.
    return platform::Prefab(
        "Group" + std::to_string(persons), [persons, shirts](platform::Transform* parent) {
            GameObject* group = GameObject::Create("Passengers" + std::to_string(persons), parent);
            auto* passenger = group->AddComponent<Dron::Passenger>();
            passenger->personCount = persons;
            // One skin material serves all the heads of a group, while each body gets its own
            // shirt material.
            auto skin = Mat({0.93f, 0.76f, 0.62f, 1});
            for (int i = 0; i < persons; ++i) {
                // Figures are spread evenly round the circle, turned by 0.6 radians: four persons
                // stand at about 0.6, 2.17, 3.74 and 5.31.
                const float angle =
                    6.2831853f * static_cast<float>(i) / static_cast<float>(persons) + 0.6f;
                // A lone person stands on the group's origin; the others stand 0.7 from it, so two
                // persons are 1.4 apart.
                const float r = persons == 1 ? 0.0f : 0.7f;
                GameObject* person =
                    GameObject::Create("Person" + std::to_string(i + 1), &group->transform());
                person->transform().localPosition({r * std::cos(angle), 0, r * std::sin(angle)});
                // Shirts repeat when there are more persons than colours. The colour list must not
                // be empty, as its size is the divisor here.
                Shape("Body", &person->transform(), platform::PrimitiveType::Capsule, {0, 0.8f, 0},
                      {0.5f, 0.8f, 0.5f}, Mat(shirts[static_cast<std::size_t>(i) % shirts.size()]));
                Shape("Head", &person->transform(), platform::PrimitiveType::Sphere, {0, 1.85f, 0},
                      {0.42f, 0.42f, 0.42f}, skin);
                // Animators are added in person order, one per figure, so their number matches
                // personCount.
                passenger->passAnimator.push_back(person->AddComponent<platform::Animator>());
            }
            return group;
        });
}

}  // namespace

std::vector<Dron::SpawnPoint*> BuildSpawnPoints(const CityLayout& city) {
    std::vector<Dron::SpawnPoint*> points;
    GameObject* root = GameObject::Create("SpawnPoints");
    int id = 0;
    for (const Cell& cell : city.SpawnPoints()) {
        // Raised before use, so the first point gets id 1 and a point's id is its index in the
        // returned vector plus one.
        ++id;
        GameObject* go = GameObject::Create("SpawnPoint_" + std::to_string(id), &root->transform());
        go->transform().position(city.CellCenter(cell));
        auto* trigger = go->AddComponent<platform::BoxCollider>();
        trigger->isTrigger(true);
        // The whole column over the point counts, up to above the ceiling (a drone coasting up
        // may pass it a little): a drone passing over at any height arrives.
        const float column = city.Ceiling() + 6.0f;
        // The box is centred at half its height so that it starts at the ground: with a ceiling of
        // 10 the column is 16 high, its centre is at 8 and it spans 0 to 16.
        trigger->size({7, column, 7});
        trigger->center({0, column / 2, 0});
        GameObject* marker = GameObject::Create("Indicator", &go->transform());
        marker->transform().localPosition({0, 0.2f, 0});
        auto* fx = marker->AddComponent<platform::ParticleSystem>();
        fx->emissionRate = 18;
        fx->startLifetime = 1.6f;
        fx->startSpeed = 2.2f;
        fx->startSize = 0.45f;
        auto* point = go->AddComponent<Dron::SpawnPoint>();
        point->id = id;
        point->VerificationCollider = trigger;
        point->SelfTransform = &go->transform();
        point->Indicator = fx;
        points.push_back(point);
    }
    return points;
}

void AddFigureTemplates(Dron::PassengersPool& pool) {
    const std::vector<std::vector<Color>> looks = {
        {{0.90f, 0.30f, 0.30f, 1},
         {0.25f, 0.50f, 0.90f, 1},
         {0.95f, 0.75f, 0.20f, 1},
         {0.30f, 0.70f, 0.40f, 1}},
        {{0.60f, 0.35f, 0.80f, 1},
         {0.95f, 0.55f, 0.25f, 1},
         {0.20f, 0.65f, 0.70f, 1},
         {0.85f, 0.85f, 0.85f, 1}},
    };
    // Starting from an empty list keeps the index tied to the group size, even if the pool is
    // filled again: groups of n persons are at index n - 1, so four persons are at 3.
    pool.GOPassengers.clear();
    for (int persons = 1; persons <= 4; ++persons) {
        Dron::PassengersList list;
        for (const auto& look : looks) list.Passengers.push_back(GroupTemplate(persons, look));
        pool.GOPassengers.push_back(std::move(list));
    }
}

}  // namespace content
