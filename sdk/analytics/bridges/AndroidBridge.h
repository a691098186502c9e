#pragma once
// The analytics bridge to the Java plug-in "com.qlv.analytics.EventGenerator": each operation of
// the plug-in's contract is a static call with boxed arguments. Until StartApp has found the
// class every call is skipped; a Java failure is logged as an exception and never reaches the
// caller. The debug line follows every call, made or skipped.
#include <string>

#include "platform/java/JavaClass.h"
#include "sdk/analytics/bridges/LineBridge.h"

namespace Tallivo {

class AndroidBridge : public LineBridge {
  public:
    // The Java class of the native analytics plug-in.
    static constexpr const char* EVENT_GENERATOR_CLASS = "com.qlv.analytics.EventGenerator";

    AndroidBridge() : LineBridge("Call Android. ") {}

    // Looks the plug-in class up (again, on resume); a failure keeps the handle it had.
    void StartApp() override;
    void StartScene(int sceneID, const std::string& sceneName) override;
    void ButtonClick(const std::string& buttonName) override;
    void GameOver(const std::string& mode) override;
    void LootAppend(const std::string& name, int volume) override;
    // Java takes the target before the volume.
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
    // The data goes over as a new java.util.HashMap (an empty one for empty data).
    void LogEvent(const std::string& logEventName, const EventData& data) override;
    void LogTimedEvent(const std::string& timedEventName) override;
    void LogTimedEvent(const std::string& timedEventName, const EventData& data) override;
    void EndTimedEvent(const std::string& timedEventName) override;
    void SetCustomData(const EventData& data) override;
    void SetProperty(const std::string& property, const std::string& value) override;
    void SetUserProperties(const std::string& properties) override;
    // PauseApp, the revenue calls and the other property calls have no Java method: their
    // debug line is all they do.

    // Whether StartApp has found the plug-in class.
    static bool HasEventGenerator() { return eventGenerator.IsValid(); }
    // Forgets the class handle (tests that start over in one process).
    static void ResetEventGenerator() { eventGenerator = {}; }

  private:
    template <typename... A>
    static void Call(const char* method, const A&... args);

    // Handle of the plug-in class; empty until StartApp succeeds. Shared by every Android bridge.
    static inline platform::JavaClass eventGenerator;
};

}  // namespace Tallivo
