/*
 * Pairs a shared reference with the class name it is seen as, and passes construction and calls on
 * to java_backend. Both paths check for a VM first and only log when there is none; with a VM, the
 * backend's exceptions pass through to the caller.
 */
#include "platform/java/JavaObject.h"

#include <span>

#include "platform/core/Debug.h"
#include "platform/java/JavaBackend.h"
#include "platform/java/Jvm.h"

namespace platform {

namespace {
std::span<const JavaArg> Span(std::initializer_list<JavaArg> args) {
    return std::span<const JavaArg>(args.begin(), args.size());
}
}  // namespace

JavaObject::JavaObject(const std::string& className) {
    Construct(className, "()V", {});
}

JavaObject JavaObject::Null(const std::string& className) {
    JavaObject null;
    null.className_ = className;
    return null;
}

JavaObject JavaObject::FromValue(const JavaValue& value) {
    JavaObject obj;
    // Any other content, such as the empty value of a call made without a VM, gives the null
    // object with no class name.
    if (const auto* v = std::get_if<JavaObjectValue>(&value.value())) {
        obj.className_ = v->className;
        obj.ref_ = v->ref;
    }
    return obj;
}

void JavaObject::Construct(const std::string& className, const std::string& signature,
                           std::initializer_list<JavaArg> args) {
    // Set before the VM check, so an object that could not be created still has its class name.
    className_ = className;
    if (!Jvm::Available()) {
        Debug::LogWarning("no Java VM: " + className + " was not created");
        return;
    }
    ref_ = java_backend::NewObject(className, signature, Span(args));
}

JavaObject JavaObject::As(const std::string& className) const {
    // Only the name changes; whether the object really is of that class is not checked here.
    JavaObject view = *this;
    view.className_ = className;
    return view;
}

JavaValue JavaObject::Invoke(const std::string& method, const std::string& signature,
                             JavaType result, std::initializer_list<JavaArg> args) const {
    if (!Jvm::Available()) {
        Debug::LogWarning("no Java VM: " + className_ + "." + method + " was not called");
        return {};
    }
    // ref_ may be null here; CallMethod throws for that once the signature checks have passed.
    return java_backend::CallMethod(ref_, className_, method, signature, result, Span(args));
}

}  // namespace platform
