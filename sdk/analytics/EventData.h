#pragma once
// Key/value data of an analytics event: a text-to-text map that keeps its insertion order, since
// the key limit drops the oldest keys first. It crosses to Java as a java.util.HashMap.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tallivo {

class EventData {
  public:
    using key_type = std::string;
    using mapped_type = std::string;
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    EventData() = default;
    // Pairs in order; a repeated key keeps its first place and takes the later value.
    EventData(std::initializer_list<value_type> pairs);

    // Sets key to value: a new key goes last, a known one keeps its place.
    void Set(const std::string& key, const std::string& value);
    // Removes key; false when it was not there.
    bool Remove(const std::string& key);
    // Removes the `count` oldest keys (all of them when there are fewer) in one pass.
    void RemoveOldest(std::size_t count);
    bool Contains(const std::string& key) const;
    // The value of key, or null when it is missing.
    const std::string* Find(const std::string& key) const;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const EventData& other) const { return entries_ == other.entries_; }

  private:
    // Where each key sits in entries_, so that setting and finding stay cheap in large data
    // (one entry per provider of the configuration, for one).
    void Reindex(std::size_t from);
    std::vector<value_type> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The data as a JSON object of texts (the framework's JSON writer; keys come out sorted).
std::string ToJson(const EventData& data);

}  // namespace Tallivo
