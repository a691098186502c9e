/*
 * Chooses between two sources for the city's layout and drone models. Load looks for a bundle
 * holding the city scene, and FromBundle reads that scene's JSON, follows its two paths and parses
 * the texts found there. A failed step yields an empty optional, which sends Load on to the
 * assets' files.
 */
#include "content/CityContent.h"

#include <optional>

#include "content/CityScene.h"
#include "content/Scenes.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/core/Debug.h"
#include "platform/json/JsonNode.h"

namespace content {

namespace {

// The city of the bundle, or nothing (the reason logged).
std::optional<CityContent> FromBundle(const platform::AssetBundle& bundle) {
    const std::string scene = std::string(platform::AssetBundle::SCENES_FOLDER) + SCENE_CITY +
                              platform::AssetBundle::SCENE_EXTENSION;
    std::string error;
    // Logs the reason and returns the empty result, so each early exit is a single return.
    auto fail = [&](const std::string& why) -> std::optional<CityContent> {
        platform::Debug::LogError("City: the content bundle " + bundle.name() +
                                  " cannot be used (" + why +
                                  "); the city of the assets is built instead");
        return std::nullopt;
    };
    const std::optional<std::string> sceneText = bundle.LoadText(scene, error);
    if (!sceneText) return fail(error);
    const std::optional<platform::JsonNode> root = platform::JsonNode::TryParse(*sceneText, &error);
    // The order matters: the root must exist and be an object before its members are looked up.
    if (!root || !root->IsObject() || !(*root)["layout"].IsString() ||
        !(*root)["models"].IsString())
        return fail(scene + " does not name a \"layout\" and \"models\"");
    const std::string layoutPath = (*root)["layout"].AsString();
    const std::string modelsPath = (*root)["models"].AsString();
    const std::optional<std::string> layoutText = bundle.LoadText(layoutPath, error);
    if (!layoutText) return fail(error);
    const std::optional<std::string> modelsText = bundle.LoadText(modelsPath, error);
    if (!modelsText) return fail(error);
    try {
        CityContent content{CityLayout::Parse(*layoutText, bundle.name() + ":" + layoutPath),
                            DroneModels::Parse(*modelsText, bundle.name() + ":" + modelsPath),
                            bundle.name(), true};
        // The bundle is taken whole or not at all: a good layout with an empty model list is
        // refused too, never mixed with the assets' models.
        if (content.models.models.empty()) return fail(modelsPath + " holds no drone models");
        return content;
    } catch (const LayoutError& e) {
        return fail(e.what());
    }
}

}  // namespace

CityContent CityContent::Load() {
    if (const platform::AssetBundle* bundle = platform::AssetBundle::FindScene(SCENE_CITY)) {
        if (std::optional<CityContent> content = FromBundle(*bundle)) {
            platform::Debug::Log("City: built from the content bundle " + bundle->name());
            // The dereferenced optional is an lvalue, so without the move the whole city would be
            // copied.
            return std::move(*content);
        }
    }
    // Nothing is left to fall back to, so errors here go to the caller.
    return CityContent{CityLayout::Load(CityLayoutPath()), DroneModels::Load(DroneModelsPath()),
                       CityLayoutPath(), false};
}

}  // namespace content
