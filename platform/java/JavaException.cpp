#include "platform/java/JavaException.h"

#include <utility>

namespace platform {

namespace {
// The form Java's own Throwable.toString() gives, so logs read the same on both sides.
std::string Describe(const std::string& javaClass, const std::string& message) {
    if (javaClass.empty()) return message;
    if (message.empty()) return javaClass;
    return javaClass + ": " + message;
}
}  // namespace

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(Describe(javaClass, message)),
      className_(std::move(javaClass)),
      message_(std::move(message)) {}

JavaException::JavaException(std::string message)
    : JavaException(std::string(), std::move(message)) {}

}  // namespace platform
