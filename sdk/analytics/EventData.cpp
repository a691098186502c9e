/*
 * Stores event pairs in a vector that holds the order and a map from key to position that makes
 * lookups quick. Both must agree after every change, so removals erase from the two and then
 * renumber the entries that moved. ToJson copies the pairs into a table for the JSON writer.
 */
#include "sdk/analytics/EventData.h"

#include <algorithm>

#include "sdk/core/JsonValue.h"
#include "sdk/core/RovaJSON.h"

namespace Tallivo {

EventData::EventData(std::initializer_list<value_type> pairs) {
    for (const auto& [key, value] : pairs) Set(key, value);
}

void EventData::Set(const std::string& key, const std::string& value) {
    // The size is the place a new key is about to get. For a known key try_emplace changes
    // nothing, and at gives its existing place.
    auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added)
        entries_.emplace_back(key, value);
    else
        entries_[at->second].second = value;
}

bool EventData::Remove(const std::string& key) {
    auto at = index_.find(key);
    if (at == index_.end()) return false;
    const std::size_t place = at->second;
    index_.erase(at);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(place));
    // Removing b from a, b, c moves c from place 2 to 1, so renumbering starts at the gap.
    Reindex(place);
    return true;
}

void EventData::RemoveOldest(std::size_t count) {
    count = std::min(count, entries_.size());
    // The index goes first, while the vector still holds the keys to look up.
    for (std::size_t i = 0; i < count; ++i) index_.erase(entries_[i].first);
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    Reindex(0);
}

void EventData::Reindex(std::size_t from) {
    for (std::size_t i = from; i < entries_.size(); ++i) index_[entries_[i].first] = i;
}

bool EventData::Contains(const std::string& key) const {
    return Find(key) != nullptr;
}

const std::string* EventData::Find(const std::string& key) const {
    auto at = index_.find(key);
    return at == index_.end() ? nullptr : &entries_[at->second].second;
}

std::string ToJson(const EventData& data) {
    std::vector<RovaUtils::JsonValue::Table::Member> members;
    members.reserve(data.size());
    for (const auto& [key, value] : data) members.emplace_back(key, RovaUtils::JsonValue(value));
    auto table = RovaUtils::JsonValue::Table::FromMembers(std::move(members));
    // Texts always encode, so the writer cannot refuse this table.
    return RovaUtils::RovaJSON::JsonEncode(RovaUtils::JsonValue(std::move(table))).value_or("{}");
}

}  // namespace Tallivo
