/*
 * Reads a world-clock answer in two steps: FromJson copies the members of a JSON object as texts,
 * and CurrentUtc later parses the one that matters. An object without a date still yields a
 * ServerTime, so callers must check CurrentUtc before relying on the time.
 */
#include "bonus/time/ServerTime.h"

#include "platform/json/JsonNode.h"

namespace {

// Kinds other than string and number, such as true or a nested object, give empty text.
std::string Text(const platform::JsonNode& object, const char* key) {
    const platform::JsonNode node = object[key];
    if (node.IsString()) return node.AsString();
    // Numbers (the file time) are kept in their JSON form.
    return node.IsNumber() ? node.ToString() : std::string();
}

}  // namespace

std::optional<ServerTime> ServerTime::FromJson(std::string_view body) {
    const std::optional<platform::JsonNode> root = platform::JsonNode::TryParse(body);
    if (!root || !root->IsObject()) return std::nullopt;
    ServerTime t;
    t.id = Text(*root, "$id");
    // "id" is the fallback when "$id" is missing, empty or of another kind.
    if (t.id.empty()) t.id = Text(*root, "id");
    t.currentDateTime = Text(*root, "currentDateTime");
    t.utcOffset = Text(*root, "utcOffset");
    t.isDayLightSavingsTime = (*root)["isDayLightSavingsTime"].AsBool();
    t.dayOfTheWeek = Text(*root, "dayOfTheWeek");
    t.timeZoneName = Text(*root, "timeZoneName");
    t.currentFileTime = Text(*root, "currentFileTime");
    t.ordinalDate = Text(*root, "ordinalDate");
    t.serviceResponse = Text(*root, "serviceResponse");
    return t;
}

std::optional<platform::DateTime> ServerTime::CurrentUtc() const {
    const std::optional<platform::DateTime> parsed = platform::DateTime::TryParse(currentDateTime);
    if (!parsed) return std::nullopt;
    try {
        // Converting to UTC can shift the moment past the calendar's limits, hence the catch.
        return parsed->ToUniversalTime();
    } catch (const std::exception&) {
        return std::nullopt;  // at the very edge of the calendar
    }
}
