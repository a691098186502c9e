/*
 * Loads a class through java_backend, keeps the reference and sends static calls to it. Find()
 * throws on failure, while the constructor wraps Find() and turns the failure into a logged, empty
 * handle. Invoke() checks for that empty handle before it reaches the backend.
 */
#include "platform/java/JavaClass.h"

#include <span>

#include "platform/core/Debug.h"
#include "platform/java/JavaBackend.h"
#include "platform/java/Jvm.h"

namespace platform {

namespace {
constexpr const char* kNoVm = "no Java VM is available";
}  // namespace

JavaClass::JavaClass(const std::string& className) : name_(className) {
    try {
        *this = Find(className);
    } catch (const std::exception& e) {
        // The assignment never took place, so ref_ is still null and name_ still holds the
        // requested name, which Invoke() puts in its warning.
        error_ = e.what();
        Debug::LogWarning("Java class " + className + " is not loaded: " + error_);
    }
}

JavaClass JavaClass::Find(const std::string& className) {
    if (!Jvm::Available()) throw JavaException(kNoVm);
    JavaClass found;
    found.name_ = className;
    found.ref_ = java_backend::LoadClass(className);
    return found;
}

JavaValue JavaClass::Invoke(const std::string& method, JavaType result,
                            std::initializer_list<JavaArg> args) const {
    if (!IsValid()) {
        Debug::LogWarning((name_.empty() ? std::string("no Java class")
                                         : "Java class " + name_ + " is not loaded") +
                          "; " + method + " was not called");
        return {};
    }
    return java_backend::CallStatic(ref_, name_, method, result,
                                    std::span<const JavaArg>(args.begin(), args.size()));
}

}  // namespace platform
