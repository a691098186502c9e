/*
 * Sets up the start-up manager on a sleeping object, fills its settings from JSON text and only
 * then wakes it. Each key of the text is looked up in the manager's own table of settings, whose
 * entry holds a pointer to the member to write; the type of that pointer decides which values are
 * accepted. A bad entry is logged and skipped without stopping the ones after it. The bundle
 * settings are written after the file's.
 */
#include "content/StartupScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

#include "content/BundleLoadingScreen.h"
#include "content/StartScene.h"
#include "platform/base/Text.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/files/BoundedFile.h"
#include "platform/json/JsonNode.h"
#include "sdk/core/menu/MenuGrid.h"
#include "startup/CustomResourcesManager.h"

namespace content {

namespace {

// The largest scene file read: it holds a handful of settings.
constexpr std::size_t kMaxSceneFileBytes = 1024 * 1024;

using Manager = CustomCode::CustomResourcesManager;
using Field = Manager::SettingField;

// Sets one setting from its value; false when the value is not of the setting's type.
bool Apply(Manager& manager, const Field& field, const platform::JsonNode& value) {
    // One overload for each member type a setting can have. A new type in SettingField needs its
    // own overload here, or std::visit does not compile.
    struct Visitor {
        Manager& m;
        const platform::JsonNode& v;
        bool operator()(bool Manager::*f) const {
            if (!v.IsBool()) return false;
            m.*f = v.AsBool();
            return true;
        }
        bool operator()(int Manager::*f) const {
            const double d = v.AsDouble();
            // JSON has a single number type, so whole numbers are picked out by value: 3.0 is
            // accepted and 2.5 refused. The limit of 1e9 keeps the cast within a 32-bit int.
            if (!v.IsNumber() || d != std::trunc(d) || std::fabs(d) > 1e9) return false;
            m.*f = static_cast<int>(d);
            return true;
        }
        bool operator()(float Manager::*f) const {
            if (!v.IsNumber() || !std::isfinite(v.AsDouble())) return false;
            m.*f = v.AsFloat();
            return true;
        }
        bool operator()(std::string Manager::*f) const {
            if (!v.IsString()) return false;
            m.*f = v.AsString();
            return true;
        }
    };
    return std::visit(Visitor{manager, value}, field);
}

// The debug menu's grid is cut into gridX by gridY cells: a size below one is no grid.
bool IsGridSize(const std::string& key) {
    return key == "gridX" || key == "gridY";
}

void ApplySceneFile(Manager& manager, const std::string& path) {
    std::string error;
    const std::optional<std::string> bytes =
        platform::BoundedFile::Read(path, kMaxSceneFileBytes, error);
    // A file that cannot be read, or is over the size limit, leaves the manager untouched, and the
    // scene still goes on to wake it.
    if (!bytes) {
        platform::Debug::LogError("Start scene: cannot read " + path + " (" + error +
                                  "); default settings");
        return;
    }
    ApplySceneSettings(manager, *bytes, path);
}

}  // namespace

void ApplySceneSettings(Manager& manager, const std::string& text, const std::string& path) {
    std::string error;
    const std::optional<platform::JsonNode> root = platform::JsonNode::TryParse(text, &error);
    // Text that parses but holds, say, an array also ends here. There may be no parser error then,
    // which is why the message adds the reason only if there is one.
    if (!root || !root->IsObject()) {
        platform::Debug::LogError("Start scene: " + path + " is not a JSON object" +
                                  (error.empty() ? "" : " (" + error + ")") + "; default settings");
        return;
    }
    for (const std::string& key : root->Keys()) {
        const auto& settings = Manager::Settings();
        auto it = std::find_if(settings.begin(), settings.end(),
                               [&](const auto& s) { return key == s.first; });
        if (it == settings.end()) {
            // An unknown key is arbitrary text from the file, so only an excerpt is logged. The
            // messages further down print the key whole, since by then it equals a setting's name.
            platform::Debug::LogWarning("Start scene: " + path + " sets \"" +
                                        platform::Excerpt(key) +
                                        "\", which is no setting of the start-up manager");
            continue;
        }
        const platform::JsonNode& value = (*root)[key];
        // Only numbers are checked for size here. A grid size given as a string goes on to Apply,
        // which refuses it as the wrong type.
        if (IsGridSize(key) && value.IsNumber() && value.AsDouble() < RovaUtils::MIN_GRID_SIZE) {
            platform::Debug::LogError(
                "Start scene: " + path + " gives \"" + key + "\" a size below " +
                std::to_string(RovaUtils::MIN_GRID_SIZE) + "; it keeps its default");
            continue;
        }
        if (!Apply(manager, it->second, value))
            platform::Debug::LogError("Start scene: " + path + " gives \"" + key +
                                      "\" a value of the wrong type; it keeps its default");
    }
}

void BuildCustomCodeScene(platform::Scene&, bool bundles) {
    // Asleep while the settings go in, so the manager wakes with them.
    platform::GameObject* go = platform::GameObject::Create("CustomResourcesManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<Manager>();
    ApplySceneFile(*manager, platform::Application::assetsPath() + "/" + CUSTOM_CODE_SCENE_FILE);
    if (bundles) {
        // Set after the file is applied, so values in the file for these two settings cannot
        // override bundle mode.
        manager->enableAssetBundles = true;
        manager->assetBundlesNextSceneName = SCENE_START;
        BuildBundleLoadingScreen();
    }
    go->SetActive(true);
}

}  // namespace content
