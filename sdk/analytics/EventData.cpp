/*
 * Stores event data as a plain list of pairs searched from the front, which keeps the insertion
 * order and makes each lookup linear. Set keeps keys unique by replacing the value of a known one;
 * ToJson goes through a table, so that order is lost in the text.
 */
#include "sdk/analytics/EventData.h"

#include <algorithm>

#include "sdk/core/JsonValue.h"
#include "sdk/core/RovaJSON.h"

namespace Tallivo {

// Goes through Set instead of copying the list: a=1, b=2, a=3 becomes a=3, b=2.
EventData::EventData(std::initializer_list<value_type> pairs) {
    for (const auto& [key, value] : pairs) Set(key, value);
}

void EventData::Set(const std::string& key, const std::string& value) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const value_type& e) { return e.first == key; });
    if (it != entries_.end())
        it->second = value;
    else
        entries_.emplace_back(key, value);
}

bool EventData::Remove(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const value_type& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool EventData::Contains(const std::string& key) const {
    return Find(key) != nullptr;
}

// The pointer leads into the list itself, so a later Set or Remove can make it invalid.
const std::string* EventData::Find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

std::string ToJson(const EventData& data) {
    RovaUtils::JsonValue::Table table;
    for (const auto& [key, value] : data) table.insert_or_assign(key, RovaUtils::JsonValue(value));
    // Texts always encode, so the writer cannot refuse this table.
    return RovaUtils::RovaJSON::JsonEncode(RovaUtils::JsonValue(std::move(table))).value_or("{}");
}

}  // namespace Tallivo
