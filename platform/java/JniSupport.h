#pragma once
// JNI plumbing under the JNI backend (only its sources include this): the attached thread's
// environment, reference lifetimes, exception translation, strings, class and method lookup,
// signatures, and the unboxing of JavaArgs into JNI values.
#include <jni.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaValue.h"

namespace platform::jni {

// The calling thread's environment, attaching the thread when needed (detached again when the
// thread ends); throws JavaException when no VM runs.
JNIEnv* Env();
// The same, or null when no VM runs.
JNIEnv* EnvOrNull();

// A global reference shared by its copies; released when the last copy goes. Null stays null.
JavaRef MakeGlobal(JNIEnv* env, jobject ref);
inline jobject Raw(const JavaRef& ref) {
    return static_cast<jobject>(ref.get());
}

// Throws JavaException for the pending Java exception (clearing it); does nothing when none is.
void ThrowIfPending(JNIEnv* env);

// A new local java.lang.String holding utf8.
jstring NewString(JNIEnv* env, std::string_view utf8);
// The text of a Java string; null gives an empty text.
std::string ToUtf8(JNIEnv* env, jstring str);

// "a.b.C" -> "a/b/C", the form FindClass and descriptors use.
std::string SlashedName(std::string_view className);
// The descriptor of a reference type: "java.lang.String" -> "Ljava/lang/String;", "[I" stays.
std::string ObjectDescriptor(std::string_view className);
// The class named by a reference descriptor: "Ljava/util/Map;" -> "java.util.Map".
std::string ClassNameOf(std::string_view descriptor);
// A local reference to the class with this dotted name; throws JavaException when it is missing.
jclass FindClass(JNIEnv* env, const std::string& className);
// The id of a (static) method; throws JavaException when className has no such method.
jmethodID MethodId(JNIEnv* env, jclass cls, bool isStatic, const std::string& className,
                   const std::string& method, const std::string& signature);

// The parameter descriptors and the return descriptor of "(params)ret"; throws
// std::invalid_argument when the signature is malformed.
std::vector<std::string_view> ParseSignature(std::string_view signature, std::string_view* ret);
// The return descriptor a result type reads ("V", "Z", ..., "Ljava/lang/String;"); "L" for any
// object.
std::string_view ReturnDescriptor(JavaType type);

// Local references made while it lives are released when it ends: a native thread that never
// returns to Java would otherwise keep every one of them.
class LocalFrame {
  public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

  private:
    JNIEnv* env_;
};

// The JNI values of one call's arguments and the parameter descriptors they add up to. Its
// local references live in the caller's LocalFrame.
class Args {
  public:
    Args(JNIEnv* env, std::span<const JavaArg> args);

    // The parameter part of a signature, without the parentheses.
    const std::string& Descriptors() const { return descriptors_; }
    const jvalue* Values() const { return values_.data(); }
    // Checks the arguments against an explicit signature; throws std::invalid_argument when they
    // do not fit, before Java could see a value of the wrong type.
    void CheckAgainst(std::string_view signature) const;

  private:
    jvalue& Push(char kind, std::string_view descriptor);
    jobject NewHashMap(const JavaTextMap& entries);

    struct Slot {
        char kind;  // 'Z', 'I', 'J', 'F', 'D' or 'L' for any reference
        std::string descriptor;
    };
    JNIEnv* env_;
    std::string descriptors_;
    std::vector<Slot> slots_;
    std::vector<jvalue> values_;
};

}  // namespace platform::jni
