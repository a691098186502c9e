#pragma once
// What a platform's analytics plug-in is reached through: one operation per event the SDK sends.
// Implementations never throw; a failed native call is logged and goes no further.
#include <string>

#include "sdk/analytics/EventData.h"

namespace Tallivo {

class INativeBridge {
  public:
    virtual ~INativeBridge() = default;

    // Whether each call writes its debug line.
    virtual bool DebugMode() const = 0;
    virtual void DebugMode(bool value) = 0;

    // The SDK starts (and, on resume, starts again).
    virtual void StartApp() = 0;
    // The app went to the background.
    virtual void PauseApp() = 0;
    virtual void StartScene(int sceneID, const std::string& sceneName) = 0;
    virtual void ButtonClick(const std::string& buttonName) = 0;
    virtual void GameOver(const std::string& mode) = 0;
    virtual void LootAppend(const std::string& name, int volume) = 0;
    virtual void LootConsume(const std::string& name, int volume, const std::string& target) = 0;
    virtual void StartLevel(const std::string& name, const std::string& mode) = 0;
    virtual void LevelWin(const std::string& name, const std::string& mode) = 0;
    virtual void LevelLose(const std::string& name, const std::string& mode) = 0;
    virtual void InappShopButtonClick() = 0;
    virtual void InappItemButtonClick(const std::string& name, const std::string& inappItemID) = 0;
    virtual void InappPurchaseCompleted(const std::string& inappItemID) = 0;
    virtual void InappPurchaseFailed(const std::string& inappItemID) = 0;
    virtual void InappPurchaseCancelled(const std::string& inappItemID) = 0;
    virtual void InappPurchaseRefunded(const std::string& inappItemID) = 0;
    virtual void InappPurchaseRestored(bool result) = 0;
    // A custom event without data, and with it.
    virtual void LogEvent(const std::string& logEventName) = 0;
    virtual void LogEvent(const std::string& logEventName, const EventData& data) = 0;
    // The start of a timed event, without data and with it.
    virtual void LogTimedEvent(const std::string& timedEventName) = 0;
    virtual void LogTimedEvent(const std::string& timedEventName, const EventData& data) = 0;
    // The end of a timed event.
    virtual void EndTimedEvent(const std::string& timedEventName) = 0;
    // Data attached to every later event.
    virtual void SetCustomData(const EventData& data) = 0;
    virtual void TLlogRevenue(const std::string& productID, float price, int quantity) = 0;
    virtual void TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                      const std::string& type, const std::string& receipt,
                                      const std::string& data) = 0;
    // User properties.
    virtual void SetProperty(const std::string& property, const std::string& value) = 0;
    virtual void SetPropertyOnce(const std::string& property, const std::string& value) = 0;
    virtual void UnsetProperty(const std::string& property) = 0;
    virtual void AddValue(float value, const std::string& property) = 0;
    virtual void AppendProperty(const std::string& property, const std::string& value) = 0;
    virtual void PrependProperty(const std::string& property, const std::string& value) = 0;
    virtual void SetUserProperties(const std::string& properties) = 0;
    virtual void ClearUserProperties() = 0;
};

}  // namespace Tallivo
