#pragma once
// What crosses to Java and back: arguments boxed from their C++ types, and call results.
//
// Boxing: bool -> boolean, int -> int, int64_t / long long -> long, float, double, text
// (std::string, string_view, const char*) -> String, a text-to-text map (std::map,
// std::unordered_map, JavaTextMap) -> a new java.util.HashMap<String, String>, JavaObject -> the
// class it is seen as. Other types (unsigned, short, char) are refused at compile time, so a
// value never reaches a Java method of the wrong width.
#include <concepts>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class JavaObject;

// The Java types a call passes or returns.
enum class JavaType { Void, Boolean, Int, Long, Float, Double, String, Object };

// A reference the native side holds on a Java object or class; freed with its last copy.
using JavaRef = std::shared_ptr<void>;

// A text-to-text map in the order its entries are put into the Java HashMap.
using JavaTextMap = std::vector<std::pair<std::string, std::string>>;

// A Java object as an argument or a result: the reference (null for Java's null) and the class
// it is seen as ("java.lang.CharSequence").
struct JavaObjectValue {
    JavaRef ref;
    std::string className;
};

namespace java_detail {
template <typename T>
concept Text = std::same_as<T, std::string> || std::same_as<T, std::string_view> ||
    std::same_as<T, const char*> || std::same_as<T, char*>;
template <typename T>
concept Int64 = (std::same_as<T, long> || std::same_as<T, long long>)&&sizeof(T) == 8;
template <typename T>
concept TextPairs = !std::same_as<T, JavaObject> && !Text<T> && std::ranges::input_range<const T> &&
                    requires(const std::ranges::range_value_t<const T>& entry) {
    { entry.first } -> std::convertible_to<std::string_view>;
    { entry.second } -> std::convertible_to<std::string_view>;
};
}  // namespace java_detail

// A C++ type that boxes into a Java argument (JavaObject aside, which JavaArg takes directly).
template <typename T>
concept JavaBoxable = !std::same_as<T, JavaObject> &&
                      (std::same_as<T, bool> || std::same_as<T, int> || java_detail::Int64<T> ||
                       std::same_as<T, float> || std::same_as<T, double> || java_detail::Text<T> ||
                       java_detail::TextPairs<T>);

// One argument of a Java call.
class JavaArg {
  public:
    using Value = std::variant<bool, int32_t, int64_t, float, double, std::string, JavaTextMap,
                               JavaObjectValue>;

    // Boxes a plain value (see the table at the top).
    template <typename T>
    requires JavaBoxable<std::decay_t<const T>> JavaArg(const T& value)
        : value_(Box<std::decay_t<const T>>(value)) {}
    // Passes a Java object as the class it is seen as.
    JavaArg(const JavaObject& object);

    // The Java type the argument arrives as (Object for texts, maps and objects too).
    JavaType Type() const;
    const Value& value() const { return value_; }

  private:
    template <typename V>
    static Value Box(const V& v) {
        if constexpr (std::same_as<V, bool>)
            return v;
        else if constexpr (std::same_as<V, int>)
            return static_cast<int32_t>(v);
        else if constexpr (java_detail::Int64<V>)
            return static_cast<int64_t>(v);
        else if constexpr (std::same_as<V, float> || std::same_as<V, double>)
            return v;
        else if constexpr (std::is_pointer_v<V>)
            return v ? std::string(v) : std::string();
        else if constexpr (java_detail::Text<V>)
            return std::string(v);
        else {
            JavaTextMap map;
            for (const auto& entry : v) map.emplace_back(entry.first, entry.second);
            return map;
        }
    }
    Value value_;
};

// The Java result type that goes with a C++ result type.
template <typename R>
constexpr JavaType JavaTypeOf() {
    if constexpr (std::is_void_v<R>)
        return JavaType::Void;
    else if constexpr (std::same_as<R, bool>)
        return JavaType::Boolean;
    else if constexpr (std::same_as<R, int>)
        return JavaType::Int;
    else if constexpr (java_detail::Int64<R>)
        return JavaType::Long;
    else if constexpr (std::same_as<R, float>)
        return JavaType::Float;
    else if constexpr (std::same_as<R, double>)
        return JavaType::Double;
    else if constexpr (std::same_as<R, std::string>)
        return JavaType::String;
    else if constexpr (std::same_as<R, JavaObject>)
        return JavaType::Object;
    else
        static_assert(sizeof(R) == 0, "no Java result type for this C++ type");
}

// The result of one call; empty for void methods and for calls that could not be made.
class JavaValue {
  public:
    using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               JavaObjectValue>;

    JavaValue() = default;
    explicit JavaValue(Value value) : value_(std::move(value)) {}

    // The result as R (void, bool, int, int64_t, float, double, std::string); false, 0 or an
    // empty text when it holds nothing (or another type).
    template <typename R>
    R As() const {
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (java_detail::Int64<R>) {
            const int64_t* v = std::get_if<int64_t>(&value_);
            return v ? static_cast<R>(*v) : R{};
        } else if constexpr (std::same_as<R, int>) {
            const int32_t* v = std::get_if<int32_t>(&value_);
            return v ? *v : 0;
        } else {
            const R* v = std::get_if<R>(&value_);
            return v ? *v : R{};
        }
    }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }

  private:
    Value value_;
};

}  // namespace platform
