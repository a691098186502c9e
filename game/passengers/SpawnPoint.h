#pragma once
// A marked place in the city where a group waits or a ride ends: a trigger volume that reports
// the drone's entries and a particle indicator that shows the point's state.
#include "game/passengers/PassengerEvents.h"
#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace Dron {

class IPassenger;

class SpawnPoint : public platform::Component {
  public:
    // Indicator colours: green for the destination of the ride, violet for a waiting group.
    static constexpr platform::Color32 DestinationColor{80, 210, 0, 255};
    static constexpr platform::Color32 WaitingColor{160, 100, 255, 255};
    // Entries closer together than this (and in the point's first moments) are not reported.
    static constexpr float CoolDown = 0.3f;

    // Takes its own transform when the scene gave none; an empty point starts switched off.
    void Start() override;
    // Advances the entry cool-down.
    void Update() override;
    // Reports the entry when the cool-down has passed.
    void OnTriggerEnter(platform::Collider& other) override;

    // Places the group here, heading for destination; ignored while a group already waits.
    void SpawnPassenger(IPassenger* passenger, SpawnPoint* destination);
    // The waiting group, which no longer waits here.
    IPassenger* TakePassenger();
    // Switches the trigger volume on or off.
    void SetVerificationActive(bool active);
    // Stops the indicator, or plays it in the destination or the waiting colour.
    void SetPointerActive(bool active, bool isDestination);

    int ID() const { return id; }
    IPassenger* WaitPassenger() const { return waitPassenger; }
    bool HasPassenger() const { return waitPassenger != nullptr; }
    // Where the point is, for fares and markers.
    platform::Transform& Place() const;

    // Raised with (collider, point) for a reported entry.
    DronData::SenderEvent<PointEnterdArgs> OnPointColliderEnter;
    // The trigger volume; it must sit on this object to report entries here.
    platform::Ref<platform::Collider> VerificationCollider;
    platform::Transform* SelfTransform = nullptr;
    platform::Ref<platform::ParticleSystem> Indicator;
    // Unique among the city's points, set on the scene.
    int id = 0;
    IPassenger* waitPassenger = nullptr;
    // Seconds since the last reported entry, held at 0.35 once past the cool-down.
    float CoolTime = 0;
};

}  // namespace Dron
