/*
 * Forwards each analytics operation to a static method of a Java plug-in class, then passes the
 * same arguments to LineBridge. StartApp must run first, since it looks up the class and stores it
 * in eventGenerator, which Call needs for every later event. Failures on the Java side are logged
 * and swallowed in Call and StartApp, so they neither reach the game nor stop the LineBridge step.
 */
#include "sdk/analytics/bridges/AndroidBridge.h"

#include <stdexcept>

#include "sdk/analytics/EventManager.h"

namespace Tallivo {

namespace {

void LogFailure(const std::exception& e) {
    EventManager::rovaLogger->LogException(e);
}

}  // namespace

// The Java method is found by its name text and the arguments given, so a misspelt name or a wrong
// argument order still compiles here. Without TALLIVO_WITH_JAVA the body is empty and callers go
// straight on to their LineBridge step. The template is defined in this source file, so it can be
// used only from here.
template <typename... A>
void AndroidBridge::Call(const char* method, const A&... args) {
#if TALLIVO_WITH_JAVA
    // With no valid class, after a failed lookup for instance, the event is dropped for the
    // plug-in without a log line.
    if (!eventGenerator.IsValid()) return;
    try {
        eventGenerator.CallStatic(method, args...);
    } catch (const std::exception& e) {
        LogFailure(e);
    } catch (...) {
        // LogFailure takes a std::exception, so anything else thrown is wrapped in one that names
        // the method.
        LogFailure(std::runtime_error(std::string("unknown failure in ") + method));
    }
#endif
}

void AndroidBridge::StartApp() {
    try {
#if TALLIVO_WITH_JAVA
        eventGenerator = platform::JavaClass::Find(EVENT_GENERATOR_CLASS);
#else
        // Thrown so that a build without Java reports through the same handler as a failed lookup.
        throw std::runtime_error("this build has no Java interop");
#endif
    } catch (const std::exception& e) {
        LogFailure(e);
    } catch (...) {
        LogFailure(std::runtime_error("unknown failure looking up the analytics plug-in"));
    }
    // Runs even when the lookup failed; the bridge then works with LineBridge alone.
    LineBridge::StartApp();
}

void AndroidBridge::StartScene(int sceneID, const std::string& sceneName) {
    Call("generateStartSceneEvent", sceneID, sceneName);
    LineBridge::StartScene(sceneID, sceneName);
}

void AndroidBridge::ButtonClick(const std::string& buttonName) {
    Call("generateButtonClickEvent", buttonName);
    LineBridge::ButtonClick(buttonName);
}

void AndroidBridge::GameOver(const std::string& mode) {
    Call("generateGameOverEvent", mode);
    LineBridge::GameOver(mode);
}

void AndroidBridge::LootAppend(const std::string& name, int volume) {
    Call("generateLootAppendEvent", name, volume);
    LineBridge::LootAppend(name, volume);
}

void AndroidBridge::LootConsume(const std::string& name, int volume, const std::string& target) {
    // The Java side takes target before volume, unlike this method: ("coin", 5, "shop") is sent as
    // "coin", "shop", 5.
    Call("generateLootConsumeEvent", name, target, volume);
    LineBridge::LootConsume(name, volume, target);
}

void AndroidBridge::StartLevel(const std::string& name, const std::string& mode) {
    Call("generateStartLevelEvent", name, mode);
    LineBridge::StartLevel(name, mode);
}

void AndroidBridge::LevelWin(const std::string& name, const std::string& mode) {
    Call("generateWinLevelEvent", name, mode);
    LineBridge::LevelWin(name, mode);
}

void AndroidBridge::LevelLose(const std::string& name, const std::string& mode) {
    Call("generateLevelLoseEvent", name, mode);
    LineBridge::LevelLose(name, mode);
}

void AndroidBridge::InappShopButtonClick() {
    Call("generateInAppShopButtonClickEvent");
    LineBridge::InappShopButtonClick();
}

void AndroidBridge::InappItemButtonClick(const std::string& name, const std::string& inappItemID) {
    Call("generateInAppItemButtonClickEvent", name, inappItemID);
    LineBridge::InappItemButtonClick(name, inappItemID);
}

void AndroidBridge::InappPurchaseCompleted(const std::string& inappItemID) {
    Call("generateInAppPurchaseCompletedEvent", inappItemID);
    LineBridge::InappPurchaseCompleted(inappItemID);
}

void AndroidBridge::InappPurchaseFailed(const std::string& inappItemID) {
    Call("generateInAppPurchaseFailedEvent", inappItemID);
    LineBridge::InappPurchaseFailed(inappItemID);
}

void AndroidBridge::InappPurchaseCancelled(const std::string& inappItemID) {
    // The Java name spells "Canceled" with one l; matching it to this method's spelling would
    // break the lookup.
    Call("generateInAppPurchaseCanceledEvent", inappItemID);
    LineBridge::InappPurchaseCancelled(inappItemID);
}

void AndroidBridge::InappPurchaseRefunded(const std::string& inappItemID) {
    Call("generateInAppPurchaseRefundedEvent", inappItemID);
    LineBridge::InappPurchaseRefunded(inappItemID);
}

void AndroidBridge::InappPurchaseRestored(bool result) {
    // A false result is sent too, as the argument, not through a separate method.
    Call("generateInAppPurchaseRestoredEvent", result);
    LineBridge::InappPurchaseRestored(result);
}

void AndroidBridge::LogEvent(const std::string& logEventName) {
    Call("generateLogEvent", logEventName);
    LineBridge::LogEvent(logEventName);
}

void AndroidBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    // Same Java name as the call without data; the extra map argument tells the two apart.
    Call("generateLogEvent", logEventName, data);
    LineBridge::LogEvent(logEventName, data);
}

void AndroidBridge::LogTimedEvent(const std::string& timedEventName) {
    Call("generateLogTimedEvent", timedEventName);
    LineBridge::LogTimedEvent(timedEventName);
}

void AndroidBridge::LogTimedEvent(const std::string& timedEventName, const EventData& data) {
    Call("generateLogTimedEvent", timedEventName, data);
    LineBridge::LogTimedEvent(timedEventName, data);
}

void AndroidBridge::EndTimedEvent(const std::string& timedEventName) {
    Call("generateEndTimedEvent", timedEventName);
    LineBridge::EndTimedEvent(timedEventName);
}

void AndroidBridge::SetCustomData(const EventData& data) {
    // The map is passed on as it comes; key limits and reserved keys are not checked at this
    // level.
    Call("generateSetCustomData", data);
    LineBridge::SetCustomData(data);
}

void AndroidBridge::SetProperty(const std::string& property, const std::string& value) {
    Call("generateSetProperty", property, value);
    LineBridge::SetProperty(property, value);
}

void AndroidBridge::SetUserProperties(const std::string& properties) {
    Call("generateSetUserProperties", properties);
    LineBridge::SetUserProperties(properties);
}

}  // namespace Tallivo
