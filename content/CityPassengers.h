#pragma once
// The city's passengers: a spawn point with trigger volume and indicator on every point of the
// layout, in its order, and the pool of figures for groups of one to four persons.
#include <vector>

#include "content/CityLayout.h"

namespace Dron {
class PassengersPool;
class SpawnPoint;
}  // namespace Dron
namespace platform {
class GameObject;
}

namespace content {

// Spawn points with ids 1, 2, ... in the layout's reading order.
std::vector<Dron::SpawnPoint*> BuildSpawnPoints(const CityLayout& city);
// Fills the pool's templates: two looks for each group size.
void AddFigureTemplates(Dron::PassengersPool& pool);

}  // namespace content
