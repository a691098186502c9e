#pragma once
// A Java exception thrown by a call into the VM, carried over as a C++ exception (the Java side
// has been cleared by then). Failures on the native side (no VM) carry no Java class name.
#include <stdexcept>
#include <string>

namespace platform {

class JavaException : public std::runtime_error {
  public:
    // The Java exception of class javaClass ("java.lang.IllegalStateException") with its message.
    JavaException(std::string javaClass, std::string message);
    // A failure before any Java code could run, such as a missing VM.
    explicit JavaException(std::string message);

    // The dotted name of the Java exception's class; empty for a native-side failure.
    const std::string& ClassName() const { return className_; }
    // The Java exception's message (empty when it had none).
    const std::string& Message() const { return message_; }

  private:
    std::string className_;
    std::string message_;
};

}  // namespace platform
