/*
 * Turns the transport hooks of LineBridge into static Java calls. Each hook overload forwards to
 * Call, which finds the class if needed, makes the call and turns an exception into a log entry
 * and a default value. The class handle is shared by all instances, while lastCallFailed_ belongs
 * to one bridge and describes only its latest call.
 */
#include "sdk/events/bridges/AndroidBridge.h"

#include <stdexcept>
#include <type_traits>

#include "platform/core/Debug.h"
#include "sdk/events/EventsLogger.h"

#if ROVAEVENTS_WITH_JAVA
#include "platform/java/JavaClass.h"
#endif

namespace RovaEvents {

#if ROVAEVENTS_WITH_JAVA
namespace {
// Handle of the plug-in class, shared by every Android bridge; empty until found.
platform::JavaClass eventClass;
}  // namespace
#endif

// A successful call returns from inside the try, so the lines after the handlers run only on
// failure. If the lookup throws during a PluginInt call, the exception is logged, the flag is set
// and int{} gives 0.
template <typename R, typename... A>
R AndroidBridge::Call(const char* method, const A&... args) {
    lastCallFailed_ = false;
    try {
#if ROVAEVENTS_WITH_JAVA
        if (!eventClass.IsValid()) eventClass = platform::JavaClass::Find(EVENT_CLASS);
        return eventClass.CallStatic<R>(method, args...);
#else
        // Caught by the handler just below, so a build without Java takes the same path as a
        // failed call.
        throw std::runtime_error(std::string("this build has no Java interop; ") + method +
                                 " was not called");
#endif
    } catch (const std::exception& e) {
        Logger().LogException(e);
    } catch (...) {
        Logger().LogException(std::runtime_error(std::string("unknown failure in ") + method));
    }
    lastCallFailed_ = true;
    if constexpr (!std::is_void_v<R>) return R{};
}

bool AndroidBridge::HasEventClass() {
#if ROVAEVENTS_WITH_JAVA
    // Looks nothing up itself, so the answer stays false until some call has found the class.
    return eventClass.IsValid();
#else
    return false;
#endif
}

void AndroidBridge::ResetEventClass() {
#if ROVAEVENTS_WITH_JAVA
    eventClass = {};
#endif
}

void AndroidBridge::NewSceneEvent() {
    Plugin("newScene");
    Line("NewScene. From: com.qlv.events.Event.newScene");
    // The debug flag's type, as the plug-in's own lines name it.
    Line("Type: Boolean");
}

void AndroidBridge::AddAdListener(const std::string& objectName, const std::string& bannerType) {
    Logger().Log("TRYING TO ADD LISTENER");
    LineBridge::AddAdListener(objectName, bannerType);
    // Still the result of addAdListener, because the base method makes no further plug-in call
    // after it. A plain false from the plug-in is not a failure and logs nothing here.
    if (lastCallFailed_) Logger().LogError("EXCEPTION AT ADD LISTENER");
}

void AndroidBridge::PolicyLine(const std::string& text) const {
    // The prefix is spelled out because prefix_ is private to LineBridge; keep it equal to the
    // constructor's text.
    if (DebugMode()) platform::Debug::Log("Call Android. " + text);
}

void AndroidBridge::Plugin(const char* method) {
    Call<void>(method);
}
// A bare string literal as second argument would select this overload, since pointer to bool beats
// the conversion to std::string.
void AndroidBridge::Plugin(const char* method, bool value) {
    Call<void>(method, value);
}
void AndroidBridge::Plugin(const char* method, const std::string& text) {
    Call<void>(method, text);
}
void AndroidBridge::Plugin(const char* method, const std::string& first,
                           const std::string& second) {
    Call<void>(method, first, second);
}
void AndroidBridge::Plugin(const char* method, const std::string& text, int number) {
    Call<void>(method, text, number);
}
void AndroidBridge::Plugin(const char* method, const std::string& text,
                           const ShareParameters& parameters) {
    // The map crosses as a new java.util.HashMap filled with put(String, String) per entry.
    Call<void>(method, text, parameters);
}
bool AndroidBridge::PluginBool(const char* method) {
    return Call<bool>(method);
}
bool AndroidBridge::PluginBool(const char* method, int number) {
    return Call<bool>(method, number);
}
bool AndroidBridge::PluginBool(const char* method, const std::string& text) {
    return Call<bool>(method, text);
}
bool AndroidBridge::PluginBool(const char* method, const std::string& first,
                               const std::string& second) {
    return Call<bool>(method, first, second);
}
int AndroidBridge::PluginInt(const char* method) {
    return Call<int>(method);
}
std::string AndroidBridge::PluginText(const char* method) {
    return Call<std::string>(method);
}

}  // namespace RovaEvents
