/*
 * Reads decoded JSON values without failing and keeps the sorted member vector behind each table.
 * The typed getters test which alternative the variant holds and fall back to a default or a
 * shared empty object, while key lookups go through Find and then a binary search in Table. Both
 * ways of building a table, and insert_or_assign, leave its keys sorted and unique, which the
 * search and the equality test rely on.
 */
#include "sdk/core/JsonValue.h"

#include <algorithm>

namespace RovaUtils {

namespace {

// The getters return references, so a mismatch needs an object that outlives the call; a local
// empty value would dangle.
const std::string kEmptyString;
const JsonValue::List kEmptyList;
const JsonValue::Table kEmptyTable;

// The first member whose key is not less than `key`.
template <typename Iterator>
Iterator LowerBound(Iterator first, Iterator last, std::string_view key) {
    // Keys compare byte by byte, so "Z" sorts before "a". This order must match the one
    // FromMembers sorts by, or lookups would miss members.
    return std::lower_bound(first, last, key,
                            [](const JsonValue::Table::Member& member, std::string_view k) {
                                return member.first.compare(k) < 0;
                            });
}

}  // namespace

const JsonValue& NoneJsonValue() {
    static const JsonValue none;
    return none;
}

JsonValue::JsonValue(const char* text) {
    // With a null pointer the variant stays at its first alternative, which is none.
    if (text != nullptr) value = std::string(text);
}

bool JsonValue::AsBool(bool fallback) const {
    const bool* flag = std::get_if<bool>(&value);
    return flag ? *flag : fallback;
}

double JsonValue::AsNumber(double fallback) const {
    const double* number = std::get_if<double>(&value);
    return number ? *number : fallback;
}

const std::string& JsonValue::AsString() const {
    const std::string* text = IfString();
    return text ? *text : kEmptyString;
}

const JsonValue::List& JsonValue::AsList() const {
    const List* list = IfList();
    return list ? *list : kEmptyList;
}

const JsonValue::Table& JsonValue::AsTable() const {
    const Table* table = IfTable();
    return table ? *table : kEmptyTable;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const Table* table = IfTable();
    if (table == nullptr) return nullptr;
    auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* member = Find(key);
    // A miss yields none, itself indexable, so chained lookups such as v["a"]["b"] need no checks
    // in between.
    return member ? *member : NoneJsonValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    const List* list = IfList();
    if (list == nullptr || index >= list->size()) return NoneJsonValue();
    return (*list)[index];
}

std::size_t JsonValue::Size() const {
    if (const List* list = IfList()) return list->size();
    if (const Table* table = IfTable()) return table->size();
    return 0;
}

JsonValue::Table::Table(std::initializer_list<Member> list) {
    members.reserve(list.size());
    for (const Member& member : list) {
        auto at = LowerBound(members.begin(), members.end(), member.first);
        // From b=1, a=2, b=3 this keeps a=2, b=1: the second b finds its key present and is
        // skipped.
        if (at == members.end() || at->first != member.first) members.insert(at, member);
    }
}

JsonValue::Table::const_iterator JsonValue::Table::find(std::string_view key) const {
    auto at = LowerBound(members.begin(), members.end(), key);
    return at != members.end() && at->first == key ? at : members.end();
}

// Both are sorted with one member per key, so equal tables hold equal members in order.
bool JsonValue::Table::operator==(const Table& other) const {
    return members == other.members;
}

JsonValue::Table JsonValue::Table::FromMembers(std::vector<Member> members) {
    // Stability keeps equal keys in input order, so the last one given wins below: b=1, a=2, b=3
    // sorts to a=2, b=1, b=3 and ends as a=2, b=3.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    std::vector<Member> unique;
    unique.reserve(members.size());
    for (Member& member : members) {
        if (!unique.empty() && unique.back().first == member.first)
            unique.back().second = std::move(member.second);
        else
            unique.push_back(std::move(member));
    }
    return Table(std::move(unique));
}

bool JsonValue::Table::insert_or_assign(std::string key, JsonValue member) {
    auto at = LowerBound(members.begin(), members.end(), key);
    if (at != members.end() && at->first == key) {
        at->second = std::move(member);
        return false;
    }
    // Inserting at the lower bound keeps the order, but it can move members, so pointers from Find
    // and iterators taken earlier must not be used afterwards.
    members.emplace(at, std::move(key), std::move(member));
    return true;
}

}  // namespace RovaUtils
