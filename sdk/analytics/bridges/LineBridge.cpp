/*
 * Turns each bridge operation into one line of text and hands it to Line, which discards it unless
 * debugMode_ is set, and otherwise adds the prefix and calls the virtual Emit. The property
 * operations pass through the virtual PropertyLine first. A subclass can therefore change where
 * lines end up by overriding those two hooks, without touching the operations. No native plug-in
 * is called from here.
 */
#include "sdk/analytics/bridges/LineBridge.h"

#include "sdk/analytics/EventManager.h"

namespace Tallivo {

// Spells the value out because std::to_string would turn a bool into "1" or "0".
std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// Callers build their text, ToJson included, before debugMode_ is checked, so the flag stops the
// output and not the formatting. With the prefix "Call Mock. ", the text "StartApp" reaches Emit
// as "Call Mock. StartApp".
void LineBridge::Line(const std::string& text) const {
    if (debugMode_) Emit(prefix_ + text);
}

// Does not look at debugMode_ itself, so code that calls it without going through Line has to
// check the flag first. rovaLogger must be set by the time a line is written.
void LineBridge::Emit(const std::string& line) const {
    EventManager::rovaLogger->Log(line);
}

// Puts the entry point's name where LineBridge writes "LogEvent."; the name and the JSON data
// follow in the same form.
void CustomEntryBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    Line("_TLcustom. name: " + logEventName + " data: " + ToJson(data));
}

void LineBridge::StartApp() {
    Line("StartApp");
}
void LineBridge::PauseApp() {
    Line("PauseApp");
}

// Scene 3 named Menu gives "StartScene with ID: 3 and name: Menu" after the prefix.
void LineBridge::StartScene(int sceneID, const std::string& sceneName) {
    Line("StartScene with ID: " + std::to_string(sceneID) + " and name: " + sceneName);
}

void LineBridge::ButtonClick(const std::string& buttonName) {
    Line("ButtonClick with name: " + buttonName);
}

void LineBridge::GameOver(const std::string& mode) {
    Line("GameOver with mode: " + mode);
}

void LineBridge::LootAppend(const std::string& name, int volume) {
    Line("LootAppend. name: " + name + " volume: " + std::to_string(volume));
}

// The target stays out of the line, so two calls that differ only in target write the same text.
void LineBridge::LootConsume(const std::string& name, int volume, const std::string&) {
    Line("LootConsume. name: " + name + " volume: " + std::to_string(volume));
}

void LineBridge::StartLevel(const std::string& name, const std::string& mode) {
    Line("StartLevel. name: " + name + " mode: " + mode);
}

void LineBridge::LevelWin(const std::string& name, const std::string& mode) {
    Line("LevelWin. name: " + name + " mode: " + mode);
}

void LineBridge::LevelLose(const std::string& name, const std::string& mode) {
    Line("LevelLose. name: " + name + " mode: " + mode);
}

void LineBridge::InappShopButtonClick() {
    Line("InappShopButtonClick");
}

void LineBridge::InappItemButtonClick(const std::string& name, const std::string& inappItemID) {
    Line("InappItemButtonClick. name: " + name + " inappItemID: " + inappItemID);
}

void LineBridge::InappPurchaseCompleted(const std::string& inappItemID) {
    Line("InappPurchaseCompleted. inappItemID: " + inappItemID);
}

void LineBridge::InappPurchaseFailed(const std::string& inappItemID) {
    Line("InappPurchaseFailed. inappItemID: " + inappItemID);
}

void LineBridge::InappPurchaseCancelled(const std::string& inappItemID) {
    Line("InappPurchaseCancelled. inappItemID: " + inappItemID);
}

void LineBridge::InappPurchaseRefunded(const std::string& inappItemID) {
    Line("InappPurchaseRefunded. inappItemID: " + inappItemID);
}

void LineBridge::InappPurchaseRestored(bool result) {
    Line("InappPurchaseRestored. result: " + BoolText(result));
}

void LineBridge::LogEvent(const std::string& logEventName) {
    Line("LogEvent. name: " + logEventName);
}

void LineBridge::LogEvent(const std::string& logEventName, const EventData& data) {
    Line("LogEvent. name: " + logEventName + " data: " + ToJson(data));
}

void LineBridge::LogTimedEvent(const std::string& timedEventName) {
    Line("LogTimedEvent. name: " + timedEventName);
}

void LineBridge::LogTimedEvent(const std::string& timedEventName, const EventData& data) {
    Line("LogTimedEvent. name: " + timedEventName + " data: " + ToJson(data));
}

void LineBridge::EndTimedEvent(const std::string& timedEventName) {
    Line("EndTimedEvent. name: " + timedEventName);
}

void LineBridge::SetCustomData(const EventData& data) {
    Line("SetCustomData. data: " + ToJson(data));
}

// Only the operation's name is written, here and in TLlogRevenueWithData; iOSBridge overrides both
// to add the values.
void LineBridge::TLlogRevenue(const std::string&, float, int) {
    Line("TLlogRevenue");
}

void LineBridge::TLlogRevenueWithData(const std::string&, float, int, const std::string&,
                                      const std::string&, const std::string&) {
    Line("TLlogRevenueWithData");
}

// Goes through PropertyLine and not Line, like the operations below, so that a single override can
// redirect them together. The property and its value are left out of the text.
void LineBridge::SetProperty(const std::string&, const std::string&) {
    PropertyLine("SetProperty");
}
void LineBridge::SetPropertyOnce(const std::string&, const std::string&) {
    PropertyLine("SetPropertyOnce");
}
void LineBridge::UnsetProperty(const std::string&) {
    PropertyLine("UnsetProperty");
}
void LineBridge::AddValue(float, const std::string&) {
    PropertyLine("AddValue");
}
void LineBridge::AppendProperty(const std::string&, const std::string&) {
    PropertyLine("AppendProperty");
}
void LineBridge::PrependProperty(const std::string&, const std::string&) {
    PropertyLine("PrependProperty");
}
void LineBridge::SetUserProperties(const std::string&) {
    PropertyLine("SetUserProperties");
}
// iOSBridge inherits this one, so there it reaches Line through the default PropertyLine.
void LineBridge::ClearUserProperties() {
    PropertyLine("ClearUserProperties");
}

}  // namespace Tallivo
