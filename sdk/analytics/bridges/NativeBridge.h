#pragma once
// Static facade over the one analytics bridge of this platform, made on first use: Android's
// Java bridge on Android, the iOS, tvOS or macOS line bridge there, and on the desktop the
// Java bridge when a Java VM can run, else the mock. Every operation forwards unchanged.
#include <memory>
#include <string>

#include "sdk/analytics/EventData.h"
#include "sdk/analytics/bridges/INativeBridge.h"

namespace Tallivo {

class NativeBridge {
  public:
    // Writes the bridge's DebugMode.
    static void SetDebugMode(bool debugMode);
    static void StartApp();
    static void PauseApp();
    // The bridges know no resume: the SDK starts again.
    static void ResumeApp();

    // NativeInfo's fields.
    static std::string GetAppID();
    static std::string GetURL();
    static std::string GetDeviceInfo();
    static std::string GetGeoInfo();
    static std::string GetAppInfo();

    static void StartScene(int sceneID, const std::string& sceneName);
    static void ButtonClick(const std::string& buttonName);
    static void GameOver(const std::string& mode);
    static void LootAppend(const std::string& name, int volume);
    static void LootConsume(const std::string& name, int volume, const std::string& target);
    static void StartLevel(const std::string& name, const std::string& mode);
    static void LevelWin(const std::string& name, const std::string& mode);
    static void LevelLose(const std::string& name, const std::string& mode);
    static void InappShopButtonClick();
    static void InappItemButtonClick(const std::string& name, const std::string& inappItemID);
    static void InappPurchaseCompleted(const std::string& inappItemID);
    static void InappPurchaseFailed(const std::string& inappItemID);
    static void InappPurchaseCancelled(const std::string& inappItemID);
    static void InappPurchaseRefunded(const std::string& inappItemID);
    static void InappPurchaseRestored(bool result);
    static void LogEvent(const std::string& logEventName);
    static void LogEvent(const std::string& logEventName, const EventData& data);
    static void LogTimedEvent(const std::string& timedEventName);
    static void LogTimedEvent(const std::string& timedEventName, const EventData& data);
    static void EndTimedEvent(const std::string& timedEventName);
    static void SetCustomData(const EventData& data);
    static void TLlogRevenue(const std::string& productID, float price, int quantity);
    static void TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                     const std::string& type, const std::string& receipt,
                                     const std::string& data);
    static void SetProperty(const std::string& property, const std::string& value);
    static void SetPropertyOnce(const std::string& property, const std::string& value);
    static void UnsetProperty(const std::string& property);
    static void AddValue(float value, const std::string& property);
    static void AppendProperty(const std::string& property, const std::string& value);
    static void PrependProperty(const std::string& property, const std::string& value);
    static void SetUserProperties(const std::string& properties);
    static void ClearUserProperties();

    // The bridge in use, made on first use.
    static INativeBridge& Bridge();
    // Puts another bridge in place (tests, tools); null goes back to the platform's choice.
    static void SetBridge(std::unique_ptr<INativeBridge> bridge);

  private:
    static std::unique_ptr<INativeBridge> nativeBridge;
};

}  // namespace Tallivo
