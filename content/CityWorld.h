#pragma once
// Builds the city's static world and the drone from the layout: ground, buildings, parks, the
// bounds the drone cannot leave, the sun, and the drone's body, rotors, camera rig and sound.
#include "content/CityLayout.h"
#include "content/DroneModels.h"

namespace platform {
class GameObject;
}
namespace Dron {
class JetView;
}

namespace content {

struct DroneRig {
    platform::GameObject* root = nullptr;
    Dron::JetView* view = nullptr;
};

// Ground, buildings, parks, bounds and light; returns the world's root object.
platform::GameObject* BuildWorld(const CityLayout& city);
// The drone at the layout's start, hovering a few metres up, with every model of the list
// inside it (the one chosen in the garage shown).
DroneRig BuildDrone(const CityLayout& city, const DroneModels& models);

}  // namespace content
