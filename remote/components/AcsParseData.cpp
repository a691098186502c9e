/*
 * Resolves slash-separated paths in the parsed configuration. GetElement wraps GetElementData,
 * which makes sure the pass has been run, then lets Walk descend from the handler's jsonNode;
 * ElementText turns the node reached into plain text. The last path and node stay in static fields
 * shared by all callers, so each read overwrites the one before.
 */
#include "remote/components/AcsParseData.h"

#include <exception>

#include "platform/base/ClassState.h"
#include "platform/core/Debug.h"
#include "remote/balancer/GCCconfigsHandler.h"

namespace GameDev::OfferTemplates {

namespace {

// Keeps empty parts: "a/b" gives "a" and "b", "a/" gives "a" and "", and an empty path gives one
// empty part.
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

platform::JsonNode AcsParseData::Walk(const platform::JsonNode& root, const std::string& path,
                                      std::vector<std::string>& links) {
    // The full path is recorded before the descent, so links is complete even when the walk stops
    // early.
    links = {"offers", "config"};
    for (std::string& part : Split(path)) links.push_back(std::move(part));
    platform::JsonNode node = root;
    for (const std::string& member : links) {
        // Checking the type first keeps a path that runs through a text or number from being
        // indexed as an object.
        if (!node.IsObject() || !node.HasKey(member)) return platform::JsonNode();
        node = node[member];
    }
    return node;
}

platform::JsonNode AcsParseData::GetElementData(const std::string& path) {
    const std::string& load = GCCconfigsHandler::default_storage_configs_load;
    // After a failed request the outcome stays "error", so each read calls the pass again; it
    // returns without work once it has completed.
    if (load.empty() || load == GCCconfigsHandler::ERROR_TEXT) GCCconfigsHandler::GCCConfigs();
    return currentJson = Walk(GCCconfigsHandler::jsonNode, path, dataLinkArray);
}

std::string AcsParseData::ElementText(const platform::JsonNode& node) {
    if (node.IsNull()) return {};
    const std::string text = node.ToString();
    // For "Cross" with its JSON quotes, 7 characters, first is 1 and last is 5, which leaves the 5
    // letters. Quotes and blanks inside the text are kept.
    const std::size_t first = text.find_first_not_of(" '\"");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" '\"");
    return text.substr(first, last - first + 1);
}

std::string AcsParseData::GetElement(const std::string& path) {
    try {
        return ElementText(GetElementData(path));
    } catch (const std::exception& e) {
        platform::Debug::LogError(e.what());
        return {};
    }
}

void AcsParseData::Reset() {
    dataLinkArray.clear();
    currentJson = platform::JsonNode();
}
[[maybe_unused]] const bool kAcsParseDataStateRegistered =
    platform::ClassState::Register("AcsParseData", &AcsParseData::Reset);

}  // namespace GameDev::OfferTemplates
