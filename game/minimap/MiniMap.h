#pragma once
// The mini map: UI markers of the drone, the waiting groups and, while a group is on board, its
// destination. Markers sit at the bearing of their target, at a distance that grows with the
// real one up to the map's radius, and the map turns with the drone's camera.
#include <optional>
#include <vector>

#include "game/core/Modes.h"
#include "game/minimap/PlaceData.h"
#include "game/passengers/PassengerEvents.h"
#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace Dron {

class ContentManager;
class PassengersController;

class MiniMap : public platform::Component {
  public:
    // Passenger markers made up front; more are made when they run out.
    static constexpr int PoolSize = 10;
    // Waiting groups' markers while a group is on board, and otherwise.
    static constexpr platform::Color32 DimmedColor{255, 255, 255, 100};
    static constexpr platform::Color32 FullColor{255, 255, 255, 255};

    // Called by the content manager at the start of the game scene: builds the markers,
    // subscribes to the mode and passenger events and starts the marker routine.
    void Init(ContentManager* cm);
    // Leaves the events of the parts that outlive the map.
    void OnDestroy() override;

    // An idle marker (made from MapPassenger when none is left).
    PlaceDataPtr GetPoint();
    // Back to the idle markers.
    void PutPoint(const PlaceDataPtr& pd);
    // Tracks the destination marker at goTransform, or stops tracking and hides it.
    void SetDestinationPoint(bool active, platform::Transform* goTransform);
    // Plays the marker's particle effect.
    void PingPoint(const PlaceDataPtr& pd);
    // Full or dimmed colour for the tracked passenger markers.
    void SetPointsActive(bool active);
    // Starts the marker routine when none runs, or stops the running one.
    void SetActiveTracking(bool active);
    bool IsTracking() const;

    // Where a marker goes in the map: the screen point s, shortened to length 1 when longer,
    // times the real distance capped at radius.
    static platform::Vector2 MarkerPosition(const platform::Vector2& s, float dist, float radius);

    void HandleGameModeChange(const void* sender, const ChangeGameModeArgs& e);
    void HandlePassengerSpawn(const void* sender, const PassengerSpawnArgs& e);
    void HandlePassengerTaken(const void* sender, const PassengerTakenArgs& e);
    void HandlePassengerDelivered(const void* sender, const PassengerDeliveredArgs& e);

    platform::Ref<ContentManager> CM;
    // Projects targets for the map; the main camera when unset.
    platform::Ref<platform::Camera> miniMapCamera;
    platform::Transform* miniMap = nullptr;
    // Parent of the passenger markers.
    platform::Transform* Pool = nullptr;
    // The drone.
    platform::Transform* player = nullptr;
    platform::Ref<platform::GameObject> MapSelf;
    platform::Prefab MapPassenger;
    platform::Ref<platform::GameObject> MapDestination;
    // Largest marker distance from the map's centre, in map units.
    float radius = 100;
    // The map content that turns, and the camera whose yaw turns it.
    platform::Transform* MapView = nullptr;
    platform::Transform* DronCamera = nullptr;
    PlaceDataPtr TargetData;
    // Tracked markers, in the order they were added.
    std::vector<PlaceDataPtr> PassengersList;
    PlaceDataPtr SelfData;
    // Idle passenger markers.
    std::vector<PlaceDataPtr> PoolList;
    std::optional<platform::RoutineHandle> updateMiniMap;

  private:
    platform::Routine UpdateMiniMap();
    // Turns the map with the drone camera's yaw, so that up on the map is where it looks.
    void TurnMap();
    // Places one marker and pings it when it is new.
    void PlaceMarker(PlaceData& pd);
    void Unsubscribe();
    // A hidden copy of MapPassenger under Pool, or null without a template.
    platform::GameObject* NewMarker();

    platform::Ref<ContentManager> subscribedCM;
    platform::Ref<PassengersController> subscribedPassengers;
};

}  // namespace Dron
