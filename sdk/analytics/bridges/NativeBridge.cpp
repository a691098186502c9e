/*
 * Keeps one bridge for the whole process and passes each analytics operation to it. Every
 * forwarding call goes through Bridge(), which creates the platform's bridge if none is in place,
 * so callers need no set-up step and SetBridge takes effect from the next call on. The app and
 * device getters are the exception: they read NativeInfo directly and neither create nor consult a
 * bridge.
 */
#include "sdk/analytics/bridges/NativeBridge.h"

#include "sdk/analytics/bridges/AndroidBridge.h"
#include "sdk/analytics/bridges/MacBridge.h"
#include "sdk/analytics/bridges/MockBridge.h"
#include "sdk/analytics/bridges/NativeInfo.h"
#include "sdk/analytics/bridges/iOSBridge.h"
#include "sdk/analytics/bridges/tvOSBridge.h"
#include "sdk/core/PlatformBridge.h"

#if TALLIVO_WITH_JAVA
#include "platform/java/Jvm.h"
#endif

namespace Tallivo {

// Owns the bridge. Empty until Bridge() is first called, and again after SetBridge is given null.
std::unique_ptr<INativeBridge> NativeBridge::nativeBridge;

namespace {

// The candidates are passed by position, so their order has to match the template parameters of
// RovaUtils::MakePlatformBridge. The lambda answers whether a Java VM can be used, which decides
// between AndroidBridge and MockBridge on the desktop.
std::unique_ptr<INativeBridge> MakePlatformBridge() {
    return RovaUtils::MakePlatformBridge<INativeBridge, AndroidBridge, tvOSBridge, iOSBridge,
                                         MacBridge, MockBridge>([] {
#if TALLIVO_WITH_JAVA
        return platform::Jvm::Available();
#else
        // Jvm.h is included only when TALLIVO_WITH_JAVA is set, so without it platform::Jvm cannot
        // be named and the answer is fixed at no.
        return false;
#endif
    });
}

}  // namespace

// The reference stays valid only until the next SetBridge, which destroys the bridge it refers to.
// Fetch it again for each call, as the methods below do, and do not store it.
INativeBridge& NativeBridge::Bridge() {
    if (!nativeBridge) nativeBridge = MakePlatformBridge();
    return *nativeBridge;
}

// Takes ownership and destroys the previous bridge. DebugMode lives in the bridge, so a setting
// made earlier does not carry over: a replacement brings its own value, and one made afresh after
// null starts with it off.
void NativeBridge::SetBridge(std::unique_ptr<INativeBridge> bridge) {
    nativeBridge = std::move(bridge);
}

// Creates the bridge if needed, so the flag can be set before StartApp and then covers the
// StartApp line too.
void NativeBridge::SetDebugMode(bool debugMode) {
    Bridge().DebugMode(debugMode);
}
void NativeBridge::StartApp() {
    Bridge().StartApp();
}
void NativeBridge::PauseApp() {
    Bridge().PauseApp();
}
// Calls the bridge's StartApp, so the debug line of a resume reads "StartApp". On Android this
// also looks the plug-in class up again. MockBridge's own ResumeApp is not part of INativeBridge
// and is not reached from here.
void NativeBridge::ResumeApp() {
    Bridge().StartApp();
}

// Returns a copy of the NativeInfo field, as the four getters below do; the text is empty until
// something fills the field. MockBridge has getters of the same names, but these do not call them.
std::string NativeBridge::GetAppID() {
    return NativeInfo::appId;
}
std::string NativeBridge::GetURL() {
    return NativeInfo::statUrl;
}
std::string NativeBridge::GetDeviceInfo() {
    return NativeInfo::deviceInfo;
}
std::string NativeBridge::GetGeoInfo() {
    return NativeInfo::geoInfo;
}
std::string NativeBridge::GetAppInfo() {
    return NativeInfo::appInfo;
}

void NativeBridge::StartScene(int sceneID, const std::string& sceneName) {
    Bridge().StartScene(sceneID, sceneName);
}
void NativeBridge::ButtonClick(const std::string& buttonName) {
    Bridge().ButtonClick(buttonName);
}
void NativeBridge::GameOver(const std::string& mode) {
    Bridge().GameOver(mode);
}
void NativeBridge::LootAppend(const std::string& name, int volume) {
    Bridge().LootAppend(name, volume);
}
// The target is passed on even though the line bridges leave it out of their text, because the
// Android bridge hands it to Java.
void NativeBridge::LootConsume(const std::string& name, int volume, const std::string& target) {
    Bridge().LootConsume(name, volume, target);
}
void NativeBridge::StartLevel(const std::string& name, const std::string& mode) {
    Bridge().StartLevel(name, mode);
}
void NativeBridge::LevelWin(const std::string& name, const std::string& mode) {
    Bridge().LevelWin(name, mode);
}
void NativeBridge::LevelLose(const std::string& name, const std::string& mode) {
    Bridge().LevelLose(name, mode);
}
void NativeBridge::InappShopButtonClick() {
    Bridge().InappShopButtonClick();
}
void NativeBridge::InappItemButtonClick(const std::string& name, const std::string& inappItemID) {
    Bridge().InappItemButtonClick(name, inappItemID);
}
void NativeBridge::InappPurchaseCompleted(const std::string& inappItemID) {
    Bridge().InappPurchaseCompleted(inappItemID);
}
void NativeBridge::InappPurchaseFailed(const std::string& inappItemID) {
    Bridge().InappPurchaseFailed(inappItemID);
}
void NativeBridge::InappPurchaseCancelled(const std::string& inappItemID) {
    Bridge().InappPurchaseCancelled(inappItemID);
}
void NativeBridge::InappPurchaseRefunded(const std::string& inappItemID) {
    Bridge().InappPurchaseRefunded(inappItemID);
}
void NativeBridge::InappPurchaseRestored(bool result) {
    Bridge().InappPurchaseRestored(result);
}
void NativeBridge::LogEvent(const std::string& logEventName) {
    Bridge().LogEvent(logEventName);
}
// What becomes of the data depends on the bridge: AndroidBridge sends it to Java as a map, while
// the line bridges only write it as JSON.
void NativeBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    Bridge().LogEvent(logEventName, data);
}
void NativeBridge::LogTimedEvent(const std::string& timedEventName) {
    Bridge().LogTimedEvent(timedEventName);
}
void NativeBridge::LogTimedEvent(const std::string& timedEventName, const EventData& data) {
    Bridge().LogTimedEvent(timedEventName, data);
}
void NativeBridge::EndTimedEvent(const std::string& timedEventName) {
    Bridge().EndTimedEvent(timedEventName);
}
void NativeBridge::SetCustomData(const EventData& data) {
    Bridge().SetCustomData(data);
}
void NativeBridge::TLlogRevenue(const std::string& productID, float price, int quantity) {
    Bridge().TLlogRevenue(productID, price, quantity);
}
void NativeBridge::TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                        const std::string& type, const std::string& receipt,
                                        const std::string& data) {
    Bridge().TLlogRevenueWithData(productID, price, quantity, type, receipt, data);
}
// On macOS this and the property calls below end up in the SDK log, while the other operations
// that write a line there use the platform log.
void NativeBridge::SetProperty(const std::string& property, const std::string& value) {
    Bridge().SetProperty(property, value);
}
void NativeBridge::SetPropertyOnce(const std::string& property, const std::string& value) {
    Bridge().SetPropertyOnce(property, value);
}
void NativeBridge::UnsetProperty(const std::string& property) {
    Bridge().UnsetProperty(property);
}
void NativeBridge::AddValue(float value, const std::string& property) {
    Bridge().AddValue(value, property);
}
void NativeBridge::AppendProperty(const std::string& property, const std::string& value) {
    Bridge().AppendProperty(property, value);
}
void NativeBridge::PrependProperty(const std::string& property, const std::string& value) {
    Bridge().PrependProperty(property, value);
}
void NativeBridge::SetUserProperties(const std::string& properties) {
    Bridge().SetUserProperties(properties);
}
void NativeBridge::ClearUserProperties() {
    Bridge().ClearUserProperties();
}

}  // namespace Tallivo
