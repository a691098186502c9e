#pragma once
// Builds the city's static world and the drone from the layout: ground, buildings, parks, trees,
// the bounds the drone cannot leave, the sun, and the drone's body, rotors, camera rig and sound.
#include <memory>
#include <string>

#include "content/CityLayout.h"
#include "content/DroneModels.h"
#include "platform/base/Color.h"

namespace platform {
class AudioSource;
class GameObject;
class Material;
}  // namespace platform
namespace Dron {
class JetView;
}

namespace content {

class CameraRig;

struct DroneRig {
    platform::GameObject* root = nullptr;
    Dron::JetView* view = nullptr;
    // The rotor's looping sound.
    platform::AudioSource* helix = nullptr;
    // The chase camera on its arm.
    CameraRig* camera = nullptr;
};

// A new material of that name and "_Color".
std::shared_ptr<platform::Material> MaterialOf(const std::string& name, const platform::Color& c);
// Ground, buildings, parks, the trees' trunks and crowns, bounds and light; returns the world's
// root object.
platform::GameObject* BuildWorld(const CityLayout& city);
// The drone at the layout's start, hovering a few metres up, with every model of the list
// inside it (the one chosen in the garage shown).
DroneRig BuildDrone(const CityLayout& city, const DroneModels& models);

}  // namespace content
