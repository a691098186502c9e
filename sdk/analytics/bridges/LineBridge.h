#pragma once
// Base of the analytics bridges: holds DebugMode and writes one debug line per operation,
// "<prefix>" + what was called, when DebugMode is set. Platforms that reach a native plug-in
// make their call first and then let this write the line.
#include <string>

#include "sdk/analytics/bridges/INativeBridge.h"

namespace Tallivo {

class LineBridge : public INativeBridge {
  public:
    bool DebugMode() const override { return debugMode_; }
    void DebugMode(bool value) override { debugMode_ = value; }

    void StartApp() override;
    void PauseApp() override;
    void StartScene(int sceneID, const std::string& sceneName) override;
    void ButtonClick(const std::string& buttonName) override;
    void GameOver(const std::string& mode) override;
    void LootAppend(const std::string& name, int volume) override;
    void LootConsume(const std::string& name, int volume, const std::string& target) override;
    void StartLevel(const std::string& name, const std::string& mode) override;
    void LevelWin(const std::string& name, const std::string& mode) override;
    void LevelLose(const std::string& name, const std::string& mode) override;
    void InappShopButtonClick() override;
    void InappItemButtonClick(const std::string& name, const std::string& inappItemID) override;
    void InappPurchaseCompleted(const std::string& inappItemID) override;
    void InappPurchaseFailed(const std::string& inappItemID) override;
    void InappPurchaseCancelled(const std::string& inappItemID) override;
    void InappPurchaseRefunded(const std::string& inappItemID) override;
    void InappPurchaseRestored(bool result) override;
    void LogEvent(const std::string& logEventName) override;
    void LogEvent(const std::string& logEventName, const EventData& data) override;
    void LogTimedEvent(const std::string& timedEventName) override;
    void LogTimedEvent(const std::string& timedEventName, const EventData& data) override;
    void EndTimedEvent(const std::string& timedEventName) override;
    void SetCustomData(const EventData& data) override;
    void TLlogRevenue(const std::string& productID, float price, int quantity) override;
    void TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                              const std::string& type, const std::string& receipt,
                              const std::string& data) override;
    void SetProperty(const std::string& property, const std::string& value) override;
    void SetPropertyOnce(const std::string& property, const std::string& value) override;
    void UnsetProperty(const std::string& property) override;
    void AddValue(float value, const std::string& property) override;
    void AppendProperty(const std::string& property, const std::string& value) override;
    void PrependProperty(const std::string& property, const std::string& value) override;
    void SetUserProperties(const std::string& properties) override;
    void ClearUserProperties() override;

  protected:
    // prefix is the start of every line, e.g. "Call Android. ".
    explicit LineBridge(std::string prefix) : prefix_(std::move(prefix)) {}

    const std::string& Prefix() const { return prefix_; }
    // Writes prefix + text when DebugMode is set.
    void Line(const std::string& text) const;
    // The line of the eight property operations (SetProperty to ClearUserProperties): Line
    // unless a platform sends those elsewhere.
    virtual void PropertyLine(const std::string& text) const { Line(text); }
    // Where the lines go: the SDK log unless a platform says otherwise.
    virtual void Emit(const std::string& line) const;

  private:
    std::string prefix_;
    bool debugMode_ = false;
};

// A bridge whose one event entry point is _TLcustom: the custom event with data goes there; the
// forms without data, timed events and custom data write nothing.
class CustomEntryBridge : public LineBridge {
  public:
    void LogEvent(const std::string& logEventName) override {}
    void LogEvent(const std::string& logEventName, const EventData& data) override;
    void LogTimedEvent(const std::string& timedEventName) override {}
    void LogTimedEvent(const std::string& timedEventName, const EventData& data) override {}
    void EndTimedEvent(const std::string& timedEventName) override {}
    void SetCustomData(const EventData& data) override {}

  protected:
    using LineBridge::LineBridge;
};

// "True" or "False", the text form bools take in the SDK's lines.
std::string BoolText(bool value);

}  // namespace Tallivo
