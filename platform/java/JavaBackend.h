#pragma once
// The seam under JavaClass and JavaObject: the JNI backend when the build has JNI, a stand-in
// that reports "no Java" otherwise. Callers check Jvm::Available() first; everything here throws
// JavaException for Java's failures and std::invalid_argument for misuse.
#include <map>
#include <span>
#include <string>

#include "platform/java/JavaValue.h"

namespace platform::java_backend {

// Starts the VM with these system properties besides the data dir; false with the reason in
// *failure when it cannot run.
bool StartVm(const std::string& classPath, const std::string& dataDir,
             const std::map<std::string, std::string>& properties, std::string* failure);

// Lets the calling thread go from the VM (a thread that started it and ends before the VM).
void DetachThread();

// A reference to the class with this dotted name.
JavaRef LoadClass(const std::string& className);
// Calls a static method whose signature follows from the arguments and the result type.
JavaValue CallStatic(const JavaRef& cls, const std::string& className, const std::string& method,
                     JavaType result, std::span<const JavaArg> args);
// Constructs className with the constructor of this signature ("(Ljava/lang/String;)V").
JavaRef NewObject(const std::string& className, const std::string& signature,
                  std::span<const JavaArg> args);
// Calls an instance method by explicit signature; result says what the caller reads back.
JavaValue CallMethod(const JavaRef& obj, const std::string& className, const std::string& method,
                     const std::string& signature, JavaType result, std::span<const JavaArg> args);

}  // namespace platform::java_backend
