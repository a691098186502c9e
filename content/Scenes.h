#pragma once
// The game's scenes, built from data under the assets folder.
#include <string>

namespace Dron {
class ContentManager;
}

namespace content {

// Name of the game scene.
inline constexpr const char* SCENE_CITY = "city";

// Makes every scene of the game loadable by name and build index.
void RegisterScenes();
// The game scene's content manager, or null outside the game scene.
Dron::ContentManager* FindContentManager();

}  // namespace content
