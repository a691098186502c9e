#pragma once
// The city's look beyond its solid shapes, laid out from the layout's streets and buildings:
// facades with windows and shop fronts, roofs with their ledges, tanks and vents, pavements with
// kerbs, lane markings and crossings, street lamps and trees. All of it is still scenery in one
// mesh batch, so it costs neither objects nor uploads after the city is built.
#include "content/CityLayout.h"

namespace platform {
class MeshBatch;
}

namespace content {

// Fills the batch with the city's buildings and street furniture (deterministic: the same
// layout gives the same city).
void DressCity(const CityLayout& city, platform::MeshBatch& batch);

}  // namespace content
