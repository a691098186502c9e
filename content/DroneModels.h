#pragma once
// The drone models as data (assets/drones/models.json): for each model its mark, body colour,
// base values, the primitive meshes it is made of and its rotors; and the builder that turns a
// model into objects, used for the flying drone and for the garage's stand.
//   {"materials": {"<name>": [r, g, b], ...},
//    "models": [{"mark": "<DroneMark name>", "tinted": bool, "body": [r, g, b],
//                "base": {"velocity": n, "capasity": n, "comfort": n},
//                "parts": [{"name", "mesh": Cube|Sphere|Cylinder|Capsule|Plane|Quad,
//                           "material": "body" or a material's name,
//                           "position": [x, y, z], "scale": [x, y, z], "rotation": [x, y, z]}],
//                "rotors": [{"position": [x, y, z], "blade": [length, thickness, width],
//                            "blades": 1 or 2}]}]}
// A model with an unknown or repeated mark, or any part or rotor that cannot be read, is left out
// with a logged error, so one bad entry costs that model only; colours are clamped to 0-1.
#include <memory>
#include <string>
#include <vector>

#include "game/garage/DroneId.h"
#include "platform/base/Color.h"
#include "platform/base/Vector.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
class GameObject;
class Material;
class Transform;
}  // namespace platform
namespace Dron {
class HelixRotator;
}

namespace content {

struct DronePart {
    std::string name;
    platform::PrimitiveType mesh = platform::PrimitiveType::Cube;
    std::string material;
    platform::Vector3 position{0, 0, 0}, scale{1, 1, 1}, rotation{0, 0, 0};
};

struct DroneRotor {
    platform::Vector3 position{0, 0, 0};
    platform::Vector3 blade{1, 0.03f, 0.1f};
    int blades = 1;
};

struct DroneModelData {
    Dron::BaseDronParam base;
    // The body takes the drone's own (colourable) material.
    bool tinted = false;
    platform::Color body{1, 1, 1, 1};
    std::vector<DronePart> parts;
    std::vector<DroneRotor> rotors;
};

struct DroneModels {
    std::vector<std::pair<std::string, platform::Color>> materials;
    std::vector<DroneModelData> models;

    // Reads the file; a file that cannot be read or is not JSON gives no models (logged).
    static DroneModels Load(const std::string& path);
    static DroneModels Parse(const std::string& text, const std::string& name);
    // The model of this mark, or null.
    const DroneModelData* Find(Dron::DroneMark mark) const;
};

// Builds one model under parent: an object "Model_<mark>" carrying its DroneId, the parts, and
// rotors added to the rotator's list. tintedBody is the material of a tinted model's body.
platform::GameObject* BuildDroneModel(const DroneModels& all, const DroneModelData& model,
                                      platform::Transform* parent,
                                      const std::shared_ptr<platform::Material>& tintedBody,
                                      Dron::HelixRotator& rotors);

// Where the models are kept among the assets.
std::string DroneModelsPath();

}  // namespace content
