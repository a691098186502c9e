#pragma once
// Handle to a named Java class ("com.qlv.analytics.EventGenerator") for static calls. The
// method's JNI signature follows from the C++ types of the arguments (see JavaValue.h) and of
// the result: void, bool, int, int64_t, float, double or std::string (a null String reads as
// an empty text).
//
// Failures: a class that cannot be loaded (it is missing, or no Java VM runs) leaves the handle
// empty; calls on an empty handle make no call and raise nothing: they are logged and give
// false, 0 or an empty text. A call that Java fails (the method throws, or no static method
// fits the arguments) throws JavaException; a bridge catches it. Copies share the class; a
// handle may be used from any thread.
#include <initializer_list>
#include <string>

#include "platform/java/JavaException.h"
#include "platform/java/JavaValue.h"

namespace platform {

class JavaClass {
  public:
    // An empty handle.
    JavaClass() = default;
    // Loads the class by its dotted name; the handle stays empty (logged) when it cannot.
    explicit JavaClass(const std::string& className);
    // Loads the class; throws JavaException with the reason when it cannot (nothing is logged).
    static JavaClass Find(const std::string& className);

    // Calls the static method(args...) and returns its result as R.
    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, const A&... args) const {
        return Invoke(method, JavaTypeOf<R>(), {JavaArg(args)...}).template As<R>();
    }

    // Whether the class was loaded.
    bool IsValid() const { return ref_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // The dotted name the class was asked for (empty for a default handle).
    const std::string& Name() const { return name_; }
    // Why the class could not be loaded; empty when it was.
    const std::string& Error() const { return error_; }

  private:
    JavaValue Invoke(const std::string& method, JavaType result,
                     std::initializer_list<JavaArg> args) const;

    std::string name_;
    std::string error_;
    JavaRef ref_;
};

}  // namespace platform
