#pragma once
// The mini map of the game screen, built for the city: a square window at the top left, below
// the counters and clear of the flight controls, showing the streets of the layout around the
// drone, turned so that up is where the drone looks, with the markers of the waiting groups,
// the destination and the drone.
#include "content/CityLayout.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace Dron {
class MiniMap;
}

namespace content {

// Map units per metre: the streets are drawn at the scale the markers are placed at (a target
// dist metres away sits dist units from the centre, up to the map's radius).
constexpr float kMiniMapUnitsPerMetre = 1.0f;

// Builds the map's objects on the game canvas and hands them to map, which tracks drone.
void BuildMiniMap(Dron::MiniMap& map, platform::GameObject* canvas, const CityLayout& city,
                  platform::Transform& drone);

}  // namespace content
