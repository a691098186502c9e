#pragma once
// Reading the plug-in's JSON messages: a member that must be there, and a text member. Both
// throw std::runtime_error naming the key, so a handler takes its error path in one place.
#include <string>

#include "sdk/core/JsonValue.h"

namespace RovaEvents {

// The member key of table; throws when it is missing (or table is not an object).
const RovaUtils::JsonValue& RequiredMember(const RovaUtils::JsonValue& table, const char* key);
// The text of member key; throws when it is missing or not a text.
const std::string& RequiredText(const RovaUtils::JsonValue& table, const char* key);

}  // namespace RovaEvents
