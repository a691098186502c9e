/*
 * Reads the mark keys from a JSON text asset once and answers whether a key may show a window.
 * Load keeps the result of Read in a static pointer until Reset. A failed read is kept as well: it
 * leaves an empty list, for which IsShowing returns false, and the file is not tried again on each
 * call.
 */
#include "remote/interstitial/MarkData.h"

#include <optional>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/files/Resources.h"
#include "platform/json/JsonNode.h"

namespace GameDev::InterstitialManager {

namespace {
constexpr const char* kLogPrefix = "MarkData: ";
}

MarkData& MarkData::Load() {
    if (!loaded) loaded = std::make_unique<MarkData>(Read());
    return *loaded;
}

MarkData MarkData::Read() {
    MarkData data;
    const std::optional<platform::TextAsset> asset = platform::Resources::LoadText(PATH);
    if (!asset) {
        platform::Debug::LogError(std::string(kLogPrefix) + "no asset \"" + PATH +
                                  "\": marks have no keys");
        return data;
    }
    std::string error;
    const std::optional<platform::JsonNode> root =
        platform::JsonNode::TryParse(asset->text, &error);
    if (!root || !(*root)["InterstitialKeys"].IsArray()) {
        platform::Debug::LogError(
            std::string(kLogPrefix) + "\"" + asset->path + "\" has no \"InterstitialKeys\" array" +
            (root ? std::string() : " (not JSON: " + error + ")") + ": marks have no keys");
        return data;
    }
    for (const auto& entry : (*root)["InterstitialKeys"]) {
        InterstitialKey key;
        // An entry without a text key is still added, because marks refer to keys by position and
        // dropping one would shift those after it.
        if (entry.value["key"].IsString()) key.key = entry.value["key"].AsString();
        key.isShowing = entry.value["isShowing"].AsBool(false);
        data.InterstitialKeys.push_back(std::move(key));
    }
    return data;
}

bool MarkData::IsShowing(const std::string& key) const {
    // The first match decides: with "a" false and then "a" true, the answer for "a" is false.
    for (const InterstitialKey& k : InterstitialKeys)
        if (k.key == key) return k.isShowing;
    return false;
}

void MarkData::Reset() {
    loaded.reset();
}
[[maybe_unused]] const bool kMarkDataStateRegistered =
    platform::ClassState::Register("MarkData", &MarkData::Reset);

}  // namespace GameDev::InterstitialManager
