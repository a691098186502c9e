#pragma once
// Builds the game scene "city".
namespace platform {
class Scene;
}

namespace content {

void BuildCity(platform::Scene& scene);

}  // namespace content
