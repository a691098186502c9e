#pragma once
// A node of a JSON document read with the platform's JSON library; missing parts read as null.
// Nodes are shared handles: copies are cheap and see the same document, members keep their
// document order, and a null node (missing key, JSON null) is detached from any document.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Thrown by JsonNode::Parse for text that is not JSON.
class JsonParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class JsonNode {
  public:
    enum class Type { Null, Object, Array, String, Number, Bool };
    struct Entry;
    class Iterator;
    // Storage of a node, opaque outside the source.
    struct Data;

    // Objects and arrays nested deeper than this fail the parse.
    static constexpr int MAX_DEPTH = 512;

    JsonNode() noexcept = default;  // null
    JsonNode(std::nullptr_t) noexcept {}
    JsonNode(bool flag);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) JsonNode(T number)
        : JsonNode(FromInteger(number)) {}
    JsonNode(double number);
    JsonNode(std::string text);
    JsonNode(std::string_view text) : JsonNode(std::string(text)) {}
    // A null pointer reads as null.
    JsonNode(const char* text) : JsonNode(text ? JsonNode(std::string(text)) : JsonNode()) {}
    // A new, empty object or array.
    static JsonNode NewObject();
    static JsonNode NewArray();

    // The document's root; throws JsonParseError for text that is not JSON.
    static JsonNode Parse(std::string_view text);
    // The document's root, or nothing (and the reason in error) for text that is not JSON.
    static std::optional<JsonNode> TryParse(std::string_view text, std::string* error = nullptr);

    Type GetType() const;
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsObject() const { return GetType() == Type::Object; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsBool() const { return GetType() == Type::Bool; }

    // Members of an object or elements of an array; 0 for any other node.
    std::size_t Count() const;
    bool HasKey(std::string_view key) const;
    // The member with that key, or a null node.
    JsonNode operator[](std::string_view key) const;
    // The element at that index of an array (or the value of an object's member at that
    // position), or a null node.
    JsonNode operator[](std::size_t index) const;

    // Text of a string; JSON text of a number, boolean, object or array; the fallback for null.
    std::string AsString(std::string_view fallback = {}) const;
    // Numbers as they are, numeric texts parsed, booleans 1/0; the fallback for anything else.
    double AsDouble(double fallback = 0.0) const;
    float AsFloat(float fallback = 0.0f) const;
    // As AsDouble, truncated toward zero and clamped to the type's range.
    std::int64_t AsLong(std::int64_t fallback = 0) const;
    int AsInt(int fallback = 0) const;
    // Booleans as they are, numbers not 0, texts "true"/"false" (any case) or numeric; the
    // fallback for anything else.
    bool AsBool(bool fallback = false) const;
    // The keys of an object in document order; empty for any other node.
    std::vector<std::string> Keys() const;

    // Adds or replaces a member; a null node becomes a new object. Throws std::logic_error on
    // other non-objects and std::invalid_argument when the value contains this node.
    void Set(std::string_view key, JsonNode value);
    // Appends an element; a null node becomes a new array. Throws like Set.
    void Add(JsonNode value);

    // The compact JSON text of the node ("null" for a null node; a text keeps its quotes).
    std::string ToString() const;

    // Members or elements in document order; nothing for other nodes.
    Iterator begin() const;
    Iterator end() const;

  private:
    friend struct JsonNodeBuilder;
    friend struct JsonNodeWriter;
    explicit JsonNode(std::shared_ptr<Data> node) noexcept : data(std::move(node)) {}
    static JsonNode FromInteger(std::int64_t number);
    static JsonNode FromInteger(std::uint64_t number);
    template <std::integral T>
    static JsonNode FromInteger(T number) {
        if constexpr (std::is_signed_v<T>)
            return FromInteger(static_cast<std::int64_t>(number));
        else
            return FromInteger(static_cast<std::uint64_t>(number));
    }
    bool Contains(const Data* target) const;
    // The node read as a number, or nothing when it has no numeric reading.
    std::optional<double> NumberValue() const;

    std::shared_ptr<Data> data;  // null for a null node
};

// One member of an object (its key) or one element of an array (empty key).
struct JsonNode::Entry {
    std::string_view key;
    JsonNode value;
};

class JsonNode::Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    Iterator() = default;
    Entry operator*() const;
    Iterator& operator++() {
        ++index;
        return *this;
    }
    Iterator operator++(int) {
        Iterator old = *this;
        ++index;
        return old;
    }
    bool operator==(const Iterator& other) const = default;

  private:
    friend class JsonNode;
    Iterator(const Data* node, std::size_t at) : data(node), index(at) {}
    const Data* data = nullptr;
    std::size_t index = 0;
};

}  // namespace platform
