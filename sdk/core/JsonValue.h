#pragma once
// One value of the framework's own JSON decoder: none, boolean, number, text, list or key table.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace RovaUtils {

class JsonValue {
  public:
    // The elements of a JSON array, in order.
    using List = std::vector<JsonValue>;

    // The members of a JSON object, one per key; key order is not kept (keys iterate sorted).
    // The members sit side by side in one block, sorted by key: a decoded document then costs
    // one allocation per object rather than one per member, and a lookup is a binary search.
    class Table {
      public:
        using Member = std::pair<std::string, JsonValue>;
        using const_iterator = std::vector<Member>::const_iterator;

        Table() = default;
        // Of members with equal keys the first is kept, as a map built from the list would.
        Table(std::initializer_list<Member> members);
        // A table of these members in any order, in n log n; of equal keys the last is kept, as
        // insert_or_assign one by one would (which costs n^2 for a large table).
        static Table FromMembers(std::vector<Member> members);

        const_iterator begin() const { return members.begin(); }
        const_iterator end() const { return members.end(); }
        std::size_t size() const { return members.size(); }
        bool empty() const { return members.empty(); }

        // The member with this key, or end().
        const_iterator find(std::string_view key) const;
        // Sets the value of the key, adding the member when it is missing; true when added.
        // An addition moves the members after it, so large tables are the decoder's to build.
        bool insert_or_assign(std::string key, JsonValue value);

        bool operator==(const Table& other) const;

      private:
        friend class JsonReader;
        // Takes members already sorted by key, each key once.
        explicit Table(std::vector<Member> sorted) : members(std::move(sorted)) {}

        std::vector<Member> members;
    };

    enum class Kind { None, Bool, Number, String, List, Table };

    // None (JSON null).
    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool flag) : value(flag) {}
    // Any number a caller holds (int, int64_t, float, ...) becomes a 64-bit float.
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        JsonValue(T number)
        : value(static_cast<double>(number)) {}
    JsonValue(std::string text) : value(std::move(text)) {}
    JsonValue(std::string_view text) : value(std::string(text)) {}
    // A null pointer reads as none.
    JsonValue(const char* text);
    JsonValue(List list) : value(std::move(list)) {}
    JsonValue(Table table) : value(std::move(table)) {}

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsList() const { return GetKind() == Kind::List; }
    bool IsTable() const { return GetKind() == Kind::Table; }

    // The value when it is of that kind, else the fallback (or an empty text, list, table).
    bool AsBool(bool fallback = false) const;
    double AsNumber(double fallback = 0.0) const;
    const std::string& AsString() const;
    const List& AsList() const;
    const Table& AsTable() const;

    // The value when it is of that kind, else null; the mutable forms allow editing in place.
    const std::string* IfString() const { return std::get_if<std::string>(&value); }
    const List* IfList() const { return std::get_if<List>(&value); }
    const Table* IfTable() const { return std::get_if<Table>(&value); }
    List* IfList() { return std::get_if<List>(&value); }
    Table* IfTable() { return std::get_if<Table>(&value); }

    // The member of a table, or null when missing or when this is not a table.
    const JsonValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The member of a table, or none when missing or when this is not a table.
    const JsonValue& operator[](std::string_view key) const;
    // The element of a list, or none when out of range or when this is not a list.
    const JsonValue& operator[](std::size_t index) const;
    // Elements of a list or members of a table; 0 for any other kind.
    std::size_t Size() const;

    // Same kind and same content (numbers compare as doubles, tables ignore key order).
    bool operator==(const JsonValue& other) const { return value == other.value; }

  private:
    friend class JsonReader;
    std::variant<std::monostate, bool, double, std::string, List, Table> value;
};

// The shared none that lookups of missing members and elements return.
const JsonValue& NoneJsonValue();

}  // namespace RovaUtils
