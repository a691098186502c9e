#pragma once
// A Java object held by the native side: constructed by class name and constructor signature,
// or returned by a call; its methods are called by name and JNI signature
// ("(Ljava/lang/String;)I").
//
// Arguments box as JavaValue.h says and are checked against the signature before Java sees
// them: a mismatch throws std::invalid_argument. Java's failures (a throw, a missing class or
// method) and calls on a null object throw JavaException. Without a Java VM nothing throws:
// construction gives a null object and calls give false, 0, an empty text or a null object,
// all logged. Copies share the object; it may be used from any thread.
#include <initializer_list>
#include <string>

#include "platform/java/JavaException.h"
#include "platform/java/JavaValue.h"

namespace platform {

class JavaObject {
  public:
    // The null object.
    JavaObject() = default;
    // Constructs className with its no-argument constructor.
    explicit JavaObject(const std::string& className);
    // Constructs className with the constructor of this signature, e.g. "(Ljava/lang/String;)V".
    template <typename... A>
    JavaObject(const std::string& className, const std::string& signature, const A&... args) {
        Construct(className, signature, {JavaArg(args)...});
    }
    // Java's null, seen as className (to pass a null String, say).
    static JavaObject Null(const std::string& className);

    // Calls method(args...) by its signature and returns the result as R: void, bool, int,
    // int64_t, float, double, std::string or JavaObject (seen as the class the signature names).
    template <typename R = void, typename... A>
    R Call(const std::string& method, const std::string& signature, const A&... args) const {
        JavaValue v = Invoke(method, signature, JavaTypeOf<R>(), {JavaArg(args)...});
        if constexpr (std::same_as<R, JavaObject>)
            return FromValue(v);
        else
            return v.template As<R>();
    }

    // The same object, seen as className when passed as an argument (a superclass, say).
    JavaObject As(const std::string& className) const;
    bool IsNull() const { return ref_ == nullptr; }
    // The dotted name of the class the object is seen as.
    const std::string& ClassName() const { return className_; }
    // The reference and class as an argument carries them.
    JavaObjectValue Value() const { return {ref_, className_}; }

  private:
    static JavaObject FromValue(const JavaValue& value);
    void Construct(const std::string& className, const std::string& signature,
                   std::initializer_list<JavaArg> args);
    JavaValue Invoke(const std::string& method, const std::string& signature, JavaType result,
                     std::initializer_list<JavaArg> args) const;

    std::string className_;
    JavaRef ref_;
};

}  // namespace platform
