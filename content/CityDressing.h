#pragma once
// The city's look beyond its solid shapes, laid out from the layout's streets and buildings:
// facades with windows and shop fronts, roofs with their ledges, tanks and vents, pavements with
// kerbs, lane markings and crossings, street lamps and trees. All of it is still scenery in one
// mesh batch, so it costs neither objects nor uploads after the city is built; what of it the
// drone must not fly through (the trees) it hands back for the world to make solid.
#include <vector>

#include "content/CityLayout.h"
#include "platform/base/Vector.h"

namespace platform {
class MeshBatch;
}

namespace content {

// A tree of the dressing: where its foot stands and its parts' sizes in metres, as they are
// drawn (a trunk, a crown a little wider than it is tall).
struct DressingTree {
    platform::Vector3 foot{0, 0, 0};
    float scale = 1;

    float TrunkRadius() const { return 0.14f * scale; }
    float TrunkHeight() const { return 2.4f * scale; }
    platform::Vector3 CrownCentre() const { return foot + platform::Vector3(0, 3.0f * scale, 0); }
    // Half-sizes of the crown across (x and z) and up.
    float CrownAcross() const { return 1.3f * scale; }
    float CrownUp() const { return 1.15f * scale; }
};

// Fills the batch with the city's buildings and street furniture and returns the trees it
// planted (deterministic: the same layout gives the same city).
std::vector<DressingTree> DressCity(const CityLayout& city, platform::MeshBatch& batch);

}  // namespace content
