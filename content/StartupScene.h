#pragma once
// The first scene of the build (build index 0, named as the ads SDK knows it): one object with the
// start-up manager, its settings read from the scene file assets/scenes/SceneCustomCode.json. The
// file holds an object whose members are the manager's setting names with values of their type; a
// member the manager does not have, or of the wrong type, is logged and left at its default, and a
// missing or broken file leaves every setting at its default.
#include <string>

namespace platform {
class Scene;
}
namespace CustomCode {
class CustomResourcesManager;
}

namespace content {

// The scene file, under the assets folder.
inline constexpr const char* CUSTOM_CODE_SCENE_FILE = "scenes/SceneCustomCode.json";

// With bundles, the manager is set to add its bundle downloader and leave the opening of the
// start scene to it (over the scene file's settings), and the bundle loading screen is shown.
void BuildCustomCodeScene(platform::Scene& scene, bool bundles = false);
// Sets the manager's settings from the scene file's text, as the scene does with its file (its
// faults logged under `name`).
void ApplySceneSettings(CustomCode::CustomResourcesManager& manager, const std::string& text,
                        const std::string& name);

}  // namespace content
