/*
 * Groups the drone's stats, physics, achievements, garage colours and material in one component.
 * Other code reaches them through the IDronData overrides, which return references to the live
 * members, so changes take effect at once but persist only after SaveData. LoadData overwrites
 * these members from the store.
 */
#pragma once
// Everything the game remembers about the player's drone, on the drone object, with its save
// to and load from the settings store.
#include <memory>
#include <vector>

#include "game/drone/DronStats.h"
#include "game/drone/IDronData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

namespace Dron {
class HelixRotator;
}

namespace DronData {

// The drone body's material and its rotor animator.
class DronSettings {
  public:
    const std::shared_ptr<platform::Material>& DronMaterial() const { return dronMaterial; }
    Dron::HelixRotator* HelixRotation() const { return helixRotation.get(); }
    // Created with the settings object, so the material exists before any colour is applied.
    std::shared_ptr<platform::Material> dronMaterial = std::make_shared<platform::Material>();
    platform::Ref<Dron::HelixRotator> helixRotation;
};

class DronData : public platform::Component, public IDronData {
  public:
    DronData();

    IDronPhysics& IPhysics() override { return physics; }
    DronPhysics& Physics() { return physics; }
    DronSettings& Settings() override { return settings; }
    IDronStats& IStats() override { return stats; }
    DronStats& Stats() { return stats; }
    DronAchievments& Achievments() override { return *achievments; }
    std::vector<ColorData>& GarageColors() override { return garageColors; }
    platform::Transform* CameraCenter() const { return cameraCenter; }
    float MinAngle() const { return minAngle; }
    float MaxAngle() const { return maxAngle; }

    void SaveData() override;
    void LoadData() override;

    // Position equals colour id; reordering or removing entries would break the lookup in LoadData
    // and the numbered GarageColors keys.
    std::vector<ColorData> garageColors;
    DronPhysics physics;
    // Null until assigned, and not deleted by this class.
    platform::Transform* cameraCenter = nullptr;
    float minAngle = -70;
    float maxAngle = 70;
    DronSettings settings;
    DronStats stats;
    // Allocated from the start so that Achievments() can dereference it even before the first
    // load.
    std::unique_ptr<DronAchievments> achievments = std::make_unique<DronAchievments>();
};

}  // namespace DronData
