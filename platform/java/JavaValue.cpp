/*
 * Completes JavaArg where JavaObject is fully defined, since the header only declares it: the
 * constructor takes over the object's reference and class, and Type() maps the stored alternative
 * to a JavaType.
 */
#include "platform/java/JavaValue.h"

#include "platform/java/JavaObject.h"

namespace platform {

JavaArg::JavaArg(const JavaObject& object) : value_(object.Value()) {}

JavaType JavaArg::Type() const {
    return std::visit(
        [](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // Chosen at compile time for each alternative. Text maps and objects share the last
            // branch, so a new alternative would become Object without a compile error.
            if constexpr (std::same_as<V, bool>)
                return JavaType::Boolean;
            else if constexpr (std::same_as<V, int32_t>)
                return JavaType::Int;
            else if constexpr (std::same_as<V, int64_t>)
                return JavaType::Long;
            else if constexpr (std::same_as<V, float>)
                return JavaType::Float;
            else if constexpr (std::same_as<V, double>)
                return JavaType::Double;
            else if constexpr (std::same_as<V, std::string>)
                return JavaType::String;
            else
                return JavaType::Object;
        },
        value_);
}

}  // namespace platform
