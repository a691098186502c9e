/*
 * Looks a member up in a parsed message and throws when it cannot be used. RequiredText goes
 * through RequiredMember first, so a missing key and a value of another type give different error
 * texts.
 */
#include "sdk/events/MessageFields.h"

#include <stdexcept>

namespace RovaEvents {

const RovaUtils::JsonValue& RequiredMember(const RovaUtils::JsonValue& table, const char* key) {
    const RovaUtils::JsonValue* value = table.Find(key);
    if (!value) throw std::runtime_error(std::string("the key \"") + key + "\" is missing");
    return *value;
}

const std::string& RequiredText(const RovaUtils::JsonValue& table, const char* key) {
    const RovaUtils::JsonValue& value = RequiredMember(table, key);
    if (!value.IsString())
        throw std::runtime_error(std::string("the value of \"") + key + "\" is not a text");
    return value.AsString();
}

}  // namespace RovaEvents
