/*
 * Holds JSON as a tree of shared nodes and converts it from and to text. TryParse feeds the
 * library's parse events to JsonNodeBuilder, which fills the tree through a stack of open
 * containers; ToString has JsonNodeWriter copy the tree into an ordered document and print that.
 * Copies of a JsonNode share one Data, so a change made through Set or Add shows in all of them,
 * while a null node has no Data at all. Readers answer an unsuitable kind with a fallback or an
 * empty result, whereas Set and Add throw.
 */
#include "platform/json/JsonNode.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// Objects are vectors of pairs, not maps: members keep their order, and finding a key is a linear
// search.
struct JsonNode::Data {
    using Member = std::pair<std::string, JsonNode>;
    using Members = std::vector<Member>;
    using Elements = std::vector<JsonNode>;

    // GetType switches on the position of these alternatives, so reordering them or inserting one
    // means changing its cases too.
    std::variant<bool, std::int64_t, std::uint64_t, double, std::string, Members, Elements> value;

    const Members* IfMembers() const { return std::get_if<Members>(&value); }
    const Elements* IfElements() const { return std::get_if<Elements>(&value); }
};

namespace {

using Data = JsonNode::Data;

// Returns a view into the same text, empty when there are only blanks. For " 42 " the first kept
// index is 1 and the last 2, giving length 2.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\n\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<double> ParseNumberText(std::string_view text) {
    text = Trim(text);
    // from_chars refuses a leading '+', so "+5" is read as "5". "+-5" keeps its plus and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12px" stops at 'p' and gives nothing, as does an
    // out-of-range "1e999". from_chars does accept "inf" and "nan", so callers can receive those.
    if (text.empty() || ec != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename Int>
Int ClampToInteger(double number) {
    // Converting NaN or an out-of-range double to an integer is undefined, so these cases are
    // settled before the cast. Otherwise the fraction is cut off: -2.9 gives -2.
    if (std::isnan(number)) return 0;
    // The bounds are compared as doubles: the top of a 64-bit range rounds up to 2^63.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    if (number <= low) return std::numeric_limits<Int>::min();
    // Equality has to count as too large: 2^63 itself does not fit in a signed 64-bit integer.
    if (number >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(number);
}

// Keeps the first position and the last value of each key, as a map assignment would.
void DropDuplicateKeys(Data::Members& members) {
    if (members.size() < 2) return;
    // The views point at the members' own keys. That holds because the first loop moves only
    // values; keys start moving in the second loop, when the map is no longer read.
    std::unordered_map<std::string_view, std::size_t> firstIndex;
    firstIndex.reserve(members.size());
    std::vector<bool> dropped(members.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        auto [it, added] = firstIndex.emplace(members[i].first, i);
        if (!added) {
            // With a:1, b:2, a:3 the 3 goes to index 0 and index 2 is dropped, leaving a:3, b:2.
            members[it->second].second = std::move(members[i].second);
            dropped[i] = true;
            any = true;
        }
    }
    if (!any) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!dropped[i]) {
            // Skips moving a member onto itself, which could lose its contents.
            if (kept != i) members[kept] = std::move(members[i]);
            ++kept;
        }
    }
    members.resize(kept);
}

}  // namespace

// Builds the node tree from the library's parse events.
struct JsonNodeBuilder {
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    JsonNode root;
    // The raw pointers stay good because each Data lives on the heap behind its node's shared
    // pointer: moving a node, or growing the vector that holds it, does not move the Data.
    std::vector<Data*> open;  // containers being filled, innermost last
    // Filled by Open or parse_error before they return false, and read by TryParse.
    std::string error;

    static JsonNode Make(Data data) { return JsonNode(std::make_shared<Data>(std::move(data))); }

    // Places a finished value in the innermost open container, or makes it the root when none is
    // open. Returning true tells the parser to go on.
    bool Put(JsonNode node) {
        if (open.empty()) {
            root = std::move(node);
            return true;
        }
        if (auto* members = std::get_if<Data::Members>(&open.back()->value)) {
            members->back().second = std::move(node);  // the key came first
        } else {
            std::get<Data::Elements>(open.back()->value).push_back(std::move(node));
        }
        return true;
    }
    bool Open(Data data) {
        // Returning false stops the parser. The limit also bounds how deep ToLibrary and Contains
        // recurse on a parsed tree.
        if (open.size() >= static_cast<std::size_t>(JsonNode::MAX_DEPTH)) {
            error = "objects and arrays nest deeper than " + std::to_string(JsonNode::MAX_DEPTH) +
                    " levels";
            return false;
        }
        JsonNode node = Make(std::move(data));
        // Taken before Put moves the node away. The container joins its parent while still empty
        // and is filled in place through this pointer.
        Data* raw = node.data.get();
        Put(std::move(node));
        open.push_back(raw);
        return true;
    }

    bool null() { return Put(JsonNode()); }
    bool boolean(bool value) { return Put(Make(Data{value})); }
    // The library reports negative integers here and the others as unsigned, so -7 is stored as
    // int64 and 7 as uint64. Both count as Type::Number.
    bool number_integer(number_integer_t value) { return Put(Make(Data{value})); }
    bool number_unsigned(number_unsigned_t value) { return Put(Make(Data{value})); }
    bool number_float(number_float_t value, const string_t&) { return Put(Make(Data{value})); }
    bool string(string_t& value) { return Put(Make(Data{std::move(value)})); }
    // Required by the library's event interface; JSON text has no binary values.
    bool binary(binary_t&) { return Put(JsonNode()); }
    bool start_object(std::size_t) { return Open(Data{Data::Members{}}); }
    bool key(string_t& key) {
        // The null is a placeholder that Put overwrites when the value arrives.
        std::get<Data::Members>(open.back()->value).emplace_back(std::move(key), JsonNode());
        return true;
    }
    bool end_object() {
        // Done only at the end, so that while the object fills, its last member is always the one
        // whose value is awaited.
        DropDuplicateKeys(std::get<Data::Members>(open.back()->value));
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Data{Data::Elements{}}); }
    bool end_array() {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
};

// Turns a node tree into the library's document for writing.
struct JsonNodeWriter {
    // Recurses once per nesting level and copies every value, so the result shares nothing with
    // the node.
    static nlohmann::ordered_json ToLibrary(const JsonNode& node) {
        if (!node.data) return nullptr;
        return std::visit(
            [](const auto& value) -> nlohmann::ordered_json {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, Data::Members>) {
                    nlohmann::ordered_json object = nlohmann::ordered_json::object();
                    auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
                    // Keys are unique already: no need for the map's linear search per key.
                    for (const auto& [key, member] : value) {
                        members.emplace_back(key, ToLibrary(member));
                    }
                    return object;
                } else if constexpr (std::is_same_v<T, Data::Elements>) {
                    nlohmann::ordered_json array = nlohmann::ordered_json::array();
                    for (const auto& element : value) array.push_back(ToLibrary(element));
                    return array;
                } else if constexpr (std::is_same_v<T, double>) {
                    // JSON has no text for these; they can only come from a caller's number.
                    if (!std::isfinite(value)) return nullptr;
                    return value;
                } else {
                    return value;
                }
            },
            node.data->value);
    }

    // The indent of -1 prints everything on one line.
    static std::string Dump(const JsonNode& node) {
        // Invalid UTF-8 in a caller's text must not throw; it is written as U+FFFD.
        return ToLibrary(node).dump(-1, ' ', false,
                                    nlohmann::ordered_json::error_handler_t::replace);
    }
};

JsonNode::JsonNode(bool flag) : data(std::make_shared<Data>(Data{flag})) {}
JsonNode::JsonNode(double number) : data(std::make_shared<Data>(Data{number})) {}
JsonNode::JsonNode(std::string text) : data(std::make_shared<Data>(Data{std::move(text)})) {}
JsonNode JsonNode::FromInteger(std::int64_t number) {
    return JsonNode(std::make_shared<Data>(Data{number}));
}
JsonNode JsonNode::FromInteger(std::uint64_t number) {
    return JsonNode(std::make_shared<Data>(Data{number}));
}
JsonNode JsonNode::NewObject() {
    return JsonNode(std::make_shared<Data>(Data{Data::Members{}}));
}
JsonNode JsonNode::NewArray() {
    return JsonNode(std::make_shared<Data>(Data{Data::Elements{}}));
}

// An empty optional means failure, whereas the text "null" succeeds and gives a null node. error
// may be null; otherwise it is cleared on success.
std::optional<JsonNode> JsonNode::TryParse(std::string_view text, std::string* error) {
    JsonNodeBuilder builder;
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions that escape the parser end up in the same error text as those
        // reported through parse_error.
        builder.error = e.what();
    }
    if (!parsed) {
        if (error) *error = builder.error.empty() ? "the text is not JSON" : builder.error;
        return std::nullopt;
    }
    if (error) error->clear();
    return std::move(builder.root);
}

JsonNode JsonNode::Parse(std::string_view text) {
    std::string error;
    std::optional<JsonNode> node = TryParse(text, &error);
    if (!node) throw JsonParseError(error);
    return std::move(*node);
}

JsonNode::Type JsonNode::GetType() const {
    if (!data) return Type::Null;
    switch (data->value.index()) {
        case 0:
            return Type::Bool;
        case 1:
        case 2:
        case 3:
            return Type::Number;
        case 4:
            return Type::String;
        case 5:
            return Type::Object;
        default:
            return Type::Array;
    }
}

std::size_t JsonNode::Count() const {
    if (!data) return 0;
    if (const auto* members = data->IfMembers()) return members->size();
    if (const auto* elements = data->IfElements()) return elements->size();
    return 0;
}

// Tells a member holding null from a missing one; operator[] gives a null node for both.
bool JsonNode::HasKey(std::string_view key) const {
    if (!data) return false;
    const auto* members = data->IfMembers();
    if (!members) return false;
    return std::any_of(members->begin(), members->end(),
                       [key](const Data::Member& member) { return member.first == key; });
}

// The result shares its Data with the member, so Set or Add on it changes this tree. For a missing
// or null member there is no Data to share, and whatever is built on the result stays apart from
// the tree.
JsonNode JsonNode::operator[](std::string_view key) const {
    if (!data) return {};
    const auto* members = data->IfMembers();
    if (!members) return {};
    for (const auto& [name, value] : *members) {
        if (name == key) return value;
    }
    return {};
}

JsonNode JsonNode::operator[](std::size_t index) const {
    if (!data) return {};
    if (const auto* elements = data->IfElements()) {
        return index < elements->size() ? (*elements)[index] : JsonNode();
    }
    // Objects can be indexed by position too, in member order.
    if (const auto* members = data->IfMembers()) {
        return index < members->size() ? (*members)[index].second : JsonNode();
    }
    return {};
}

std::string JsonNode::AsString(std::string_view fallback) const {
    if (!data) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&data->value)) return *text;
    // Other kinds give their JSON text, such as "5" or "[1,2]"; the fallback is for null only.
    return ToString();
}

// The shared basis of the numeric readers: booleans count as 1 and 0, text is parsed, and null,
// objects and arrays give nothing. Integers beyond 2^53 may be rounded here.
std::optional<double> JsonNode::NumberValue() const {
    if (!data) return std::nullopt;
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? 1.0 : 0.0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return ParseNumberText(value);
            } else {
                return std::nullopt;
            }
        },
        data->value);
}

double JsonNode::AsDouble(double fallback) const {
    return NumberValue().value_or(fallback);
}

float JsonNode::AsFloat(float fallback) const {
    std::optional<double> number = NumberValue();
    return number ? static_cast<float>(*number) : fallback;
}

std::int64_t JsonNode::AsLong(std::int64_t fallback) const {
    if (data) {
        // Stored integers skip the double, which would turn 9007199254740993 into
        // 9007199254740992.
        if (const auto* integer = std::get_if<std::int64_t>(&data->value)) return *integer;
        if (const auto* natural = std::get_if<std::uint64_t>(&data->value)) {
            // Values above the signed maximum are held at it instead of wrapping to negative.
            return static_cast<std::int64_t>(
                std::min<std::uint64_t>(*natural, std::numeric_limits<std::int64_t>::max()));
        }
    }
    std::optional<double> number = NumberValue();
    return number ? ClampToInteger<std::int64_t>(*number) : fallback;
}

int JsonNode::AsInt(int fallback) const {
    // Only decides whether the fallback applies; the value comes from AsLong, which keeps large
    // integers exact before they are clamped. 3000000000 gives 2147483647.
    if (!NumberValue()) return fallback;
    std::int64_t value = AsLong();
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Text may be "true" or "false" in any case, or a number: " 0 " is false and "2" is true, while
// "yes" gives the fallback. So do objects and arrays.
bool JsonNode::AsBool(bool fallback) const {
    if (!data) return fallback;
    if (const auto* flag = std::get_if<bool>(&data->value)) return *flag;
    if (const auto* text = std::get_if<std::string>(&data->value)) {
        std::string_view trimmed = Trim(*text);
        if (EqualsIgnoreCase(trimmed, "true")) return true;
        if (EqualsIgnoreCase(trimmed, "false")) return false;
        std::optional<double> number = ParseNumberText(trimmed);
        return number ? *number != 0.0 : fallback;
    }
    if (IsNumber()) return AsDouble() != 0.0;
    return fallback;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (const auto* members = data ? data->IfMembers() : nullptr) {
        keys.reserve(members->size());
        for (const auto& member : *members) keys.push_back(member.first);
    }
    return keys;
}

// Compares identity, not content: an equal but separate node does not count. It may walk the whole
// tree below this node, so Set and Add cost more for large values.
bool JsonNode::Contains(const Data* target) const {
    if (!data) return false;
    if (data.get() == target) return true;
    if (const auto* members = data->IfMembers()) {
        for (const auto& member : *members) {
            if (member.second.Contains(target)) return true;
        }
    } else if (const auto* elements = data->IfElements()) {
        for (const auto& element : *elements) {
            if (element.Contains(target)) return true;
        }
    }
    return false;
}

void JsonNode::Set(std::string_view key, JsonNode value) {
    // A null node becomes an object here. Only this handle gets the new Data; earlier copies of
    // the null node stay null.
    if (!data) data = std::make_shared<Data>(Data{Data::Members{}});
    auto* members = std::get_if<Data::Members>(&data->value);
    if (!members) throw std::logic_error("JsonNode::Set: the node is not an object");
    // A node holding itself would never be freed and would print forever.
    if (value.Contains(data.get())) {
        throw std::invalid_argument("JsonNode::Set: the value contains the node itself");
    }
    for (auto& member : *members) {
        if (member.first == key) {
            // A replaced member keeps its position.
            member.second = std::move(value);
            return;
        }
    }
    members->emplace_back(std::string(key), std::move(value));
}

void JsonNode::Add(JsonNode value) {
    if (!data) data = std::make_shared<Data>(Data{Data::Elements{}});
    auto* elements = std::get_if<Data::Elements>(&data->value);
    if (!elements) throw std::logic_error("JsonNode::Add: the node is not an array");
    // The same guard against cycles as in Set; it also refuses adding an array to itself. Adding
    // one node to several containers is allowed, and they then share it.
    if (value.Contains(data.get())) {
        throw std::invalid_argument("JsonNode::Add: the value contains the node itself");
    }
    elements->push_back(std::move(value));
}

std::string JsonNode::ToString() const {
    return JsonNodeWriter::Dump(*this);
}

// The iterator keeps a raw pointer, so the node must outlive the loop. For null and for plain
// values Count() is 0, so begin and end agree and nothing is dereferenced.
JsonNode::Iterator JsonNode::begin() const {
    return Iterator(data.get(), 0);
}
JsonNode::Iterator JsonNode::end() const {
    return Iterator(data.get(), Count());
}

JsonNode::Entry JsonNode::Iterator::operator*() const {
    if (const auto* members = data->IfMembers()) {
        const auto& member = (*members)[index];
        // The key is a view into the member, so it must not be used after the object changes or
        // goes away.
        return Entry{member.first, member.second};
    }
    // Array elements come with an empty key. Only an array can get here, since for other kinds the
    // range is empty.
    return Entry{std::string_view(), (*data->IfElements())[index]};
}

}  // namespace platform
