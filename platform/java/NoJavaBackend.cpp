// Built instead of the JNI backend when the build machine has no JNI headers: the game runs,
// and every Java call takes the "no VM" path of JavaClass and JavaObject.
#include "platform/java/JavaBackend.h"
#include "platform/java/JavaException.h"

namespace platform::java_backend {

namespace {
[[noreturn]] void NoJava() {
    throw JavaException("this build has no Java support");
}
}  // namespace

void DetachThread() {}

bool StartVm(const std::string&, const std::string&, const std::map<std::string, std::string>&,
             std::string* failure) {
    *failure = "this build has no Java support";
    return false;
}

JavaRef LoadClass(const std::string&) {
    NoJava();
}

JavaValue CallStatic(const JavaRef&, const std::string&, const std::string&, JavaType,
                     std::span<const JavaArg>) {
    NoJava();
}

JavaRef NewObject(const std::string&, const std::string&, std::span<const JavaArg>) {
    NoJava();
}

JavaValue CallMethod(const JavaRef&, const std::string&, const std::string&, const std::string&,
                     JavaType, std::span<const JavaArg>) {
    NoJava();
}

}  // namespace platform::java_backend
