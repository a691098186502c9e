/*
 * Turns analytics calls into lines of text that tests can compare exactly. Each recording override
 * builds one line from its arguments and hands it to Note, which appends it to a list shared with
 * the test. The list therefore shows both which calls were made and in what order. Event data goes
 * through Describe, so the order of its keys is visible too.
 */
#pragma once
// A bridge that writes down every call it gets, one line a call: "ButtonClick(play)",
// "LogEvent(name, {k=v, ...})" with the data in its order.
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/bridges/INativeBridge.h"

namespace Tallivo::testing {

using CallList = std::vector<std::string>;

// The data as "{k=v, k2=v2}", in its order.
std::string Describe(const EventData& data);

// The list is shared rather than owned, so a test can keep reading it whoever holds the bridge and
// however long the bridge lives.
class RecordingBridge : public INativeBridge {
  public:
    // The pointer must not be null: Note uses it without a check.
    explicit RecordingBridge(std::shared_ptr<CallList> calls) : calls_(std::move(calls)) {}

    // Reading the flag leaves no line, so code may ask for it at any time without upsetting an
    // exact comparison of the calls.
    bool DebugMode() const override { return debugMode_; }
    // Setting the flag does show up in the list, as "DebugMode(true)" in the manager tests.
    void DebugMode(bool value) override;

    void StartApp() override { Note("StartApp()"); }
    void PauseApp() override { Note("PauseApp()"); }
    // Arguments are joined with ", " and texts are not quoted: StartScene(3, "city") becomes
    // "StartScene(3, city)", and an empty name would leave "StartScene(3, )".
    void StartScene(int sceneID, const std::string& sceneName) override {
        Note("StartScene(" + std::to_string(sceneID) + ", " + sceneName + ")");
    }
    void ButtonClick(const std::string& buttonName) override {
        Note("ButtonClick(" + buttonName + ")");
    }
    void GameOver(const std::string& mode) override { Note("GameOver(" + mode + ")"); }
    void LootAppend(const std::string& name, int volume) override {
        Note("LootAppend(" + name + ", " + std::to_string(volume) + ")");
    }
    void LootConsume(const std::string& name, int volume, const std::string& target) override {
        Note("LootConsume(" + name + ", " + std::to_string(volume) + ", " + target + ")");
    }
    void StartLevel(const std::string& name, const std::string& mode) override {
        Note("StartLevel(" + name + ", " + mode + ")");
    }
    void LevelWin(const std::string& name, const std::string& mode) override {
        Note("LevelWin(" + name + ", " + mode + ")");
    }
    void LevelLose(const std::string& name, const std::string& mode) override {
        Note("LevelLose(" + name + ", " + mode + ")");
    }
    void InappShopButtonClick() override { Note("InappShopButtonClick()"); }
    void InappItemButtonClick(const std::string& name, const std::string& inappItemID) override {
        Note("InappItemButtonClick(" + name + ", " + inappItemID + ")");
    }
    void InappPurchaseCompleted(const std::string& id) override {
        Note("InappPurchaseCompleted(" + id + ")");
    }
    void InappPurchaseFailed(const std::string& id) override {
        Note("InappPurchaseFailed(" + id + ")");
    }
    void InappPurchaseCancelled(const std::string& id) override {
        Note("InappPurchaseCancelled(" + id + ")");
    }
    void InappPurchaseRefunded(const std::string& id) override {
        Note("InappPurchaseRefunded(" + id + ")");
    }
    // Spelled out by hand because std::to_string(true) would give "1".
    void InappPurchaseRestored(bool result) override {
        Note(std::string("InappPurchaseRestored(") + (result ? "true" : "false") + ")");
    }
    void LogEvent(const std::string& name) override { Note("LogEvent(" + name + ")"); }
    // The overload with data writes a second part, so a test can tell which of the two was
    // reached: "LogEvent(e)" or "LogEvent(e, {k=v})".
    void LogEvent(const std::string& name, const EventData& data) override {
        Note("LogEvent(" + name + ", " + Describe(data) + ")");
    }
    void LogTimedEvent(const std::string& name) override { Note("LogTimedEvent(" + name + ")"); }
    void LogTimedEvent(const std::string& name, const EventData& data) override {
        Note("LogTimedEvent(" + name + ", " + Describe(data) + ")");
    }
    void EndTimedEvent(const std::string& name) override { Note("EndTimedEvent(" + name + ")"); }
    void SetCustomData(const EventData& data) override {
        Note("SetCustomData(" + Describe(data) + ")");
    }
    // The tests expect the short form of a float, "TLlogRevenue(p, 1.5, 2)". std::to_string would
    // write 1.500000 here, so it does not suit the price, nor the value in AddValue.
    void TLlogRevenue(const std::string& productID, float price, int quantity) override;
    void TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                              const std::string& type, const std::string& receipt,
                              const std::string& data) override;
    void SetProperty(const std::string& property, const std::string& value) override {
        Note("SetProperty(" + property + ", " + value + ")");
    }
    void SetPropertyOnce(const std::string& property, const std::string& value) override {
        Note("SetPropertyOnce(" + property + ", " + value + ")");
    }
    void UnsetProperty(const std::string& property) override {
        Note("UnsetProperty(" + property + ")");
    }
    void AddValue(float value, const std::string& property) override;
    void AppendProperty(const std::string& property, const std::string& value) override {
        Note("AppendProperty(" + property + ", " + value + ")");
    }
    void PrependProperty(const std::string& property, const std::string& value) override {
        Note("PrependProperty(" + property + ", " + value + ")");
    }
    // The properties arrive as ready text and go in as they are, so "{}" gives
    // "SetUserProperties({})".
    void SetUserProperties(const std::string& properties) override {
        Note("SetUserProperties(" + properties + ")");
    }
    void ClearUserProperties() override { Note("ClearUserProperties()"); }

  private:
    // The single way into the list. Taking the text by value lets the temporaries built above be
    // moved in without a copy.
    void Note(std::string call) { calls_->push_back(std::move(call)); }

    std::shared_ptr<CallList> calls_;
    bool debugMode_ = false;
};

}  // namespace Tallivo::testing
