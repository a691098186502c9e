#pragma once
// Public face of the analytics SDK: static operations that report named events to the native
// analytics plug-in through NativeBridge. The manager validates key/value data, caches the
// custom and timed events (and the custom data) that arrive before the SDK has started and
// replays them at start, writes a log line per event and raises its listener hooks. One manager
// object per process; it survives scene loads.
//
// Reserved keys ("custom_event_name", "end_timed_event") in data fail the call with a
// std::invalid_argument before anything is cached or sent.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "sdk/analytics/EventData.h"
#include "sdk/core/logging/RovaLogger.h"

namespace Tallivo {

namespace UI {
class Menu;
}

// A listener that takes nothing and returns nothing; the hooks below are lists of them.
using EmptyEventHandler = std::function<void()>;
using EmptyEvent = platform::Event<>;

// Shared key/value data of an event: the cache keeps the caller's map, not a copy.
using EventDataRef = std::shared_ptr<EventData>;

// An event logged before the SDK started, replayed at start in the order it came.
struct CachedLogEvent {
    std::string name;
    // The caller's map, when the call carried data.
    EventDataRef data;
    // "start" for a timed event, "stop" for its end; none for a plain custom event.
    std::optional<std::string> timed;
};

class EventManager : public platform::Behaviour {
  public:
    // Event keys for callers; the manager's own logic uses none of them.
    static constexpr const char* CUSTOM_EVENT_NAME_KEY = "custom_event_name";
    static constexpr const char* END_TIMED_EVENT_KEY = "end_timed_event";
    static constexpr const char* BALANCER_CONFIG_VERSION_KEY = "version_config";
    static constexpr const char* BALANCER_CONFIG_VERSION_FIELD = "version_congig_save";
    static constexpr const char* SCENE_START = "scene_start";
    static constexpr const char* BUTTON_CLICK = "button_click";
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_WIN = "level_win";
    static constexpr const char* LEVEL_LOSE = "level_lose";
    static constexpr const char* LOOT_APPEND = "loot_append";
    static constexpr const char* LOOT_CONSUME = "loot_consume";
    static constexpr const char* GAME_OVER = "game_over";
    static constexpr const char* INAPP_SHOP_BUTTON_CLICK = "inapp_shop_button_click";
    static constexpr const char* INAPP_ITEM_BUTTON_CLICK = "inapp_item_button_click";
    static constexpr const char* INAPP_PURCHASE_COMPLETED = "inapp_purchase_completed";
    static constexpr const char* INAPP_PURCHASE_FAILED = "inapp_purchase_failed";
    static constexpr const char* INAPP_PURCHASE_CANCELLED = "inapp_purchase_cancelled";
    static constexpr const char* INAPP_PURCHASE_REFUNDED = "inapp_purchase_refunded";
    static constexpr const char* INAPP_PURCHASE_RESTORED = "inapp_purchase_restored";
    static constexpr const char* REVENUE_LOG = "amplitude_revenue_logged";
    static constexpr const char* REVENUE_LOG_WITH_DATA = "amplitude_revenue_with_data_logged";
    // Data that SetCustomData and timed events keep: the newest keys, at most this many.
    static constexpr std::size_t MAX_DATA_KEYS = 8;

    // ---- plain events: sent at once (also before start), logged, then the hook is raised ----
    static void StartScene(int sceneID, const std::string& sceneName);
    static void ButtonClick(const std::string& nameButton);
    static void GameOver(const std::string& mode);
    static void StartLevel(const std::string& nameLevel, const std::string& mode);
    static void LevelWin(const std::string& nameLevel, const std::string& mode);
    static void LevelLose(const std::string& nameLevel, const std::string& mode);
    static void LootAppend(const std::string& name, int volume);
    static void LootConsume(const std::string& name, int volume, const std::string& target);
    static void InappShopButtonClick();
    static void InappItemButtonClick(const std::string& name, const std::string& inappItemID);
    static void InappPurchaseCompleted(const std::string& inappItemID);
    static void InappPurchaseFailed(const std::string& inappItemID);
    static void InappPurchaseCancelled(const std::string& inappItemID);
    static void InappPurchaseRefunded(const std::string& inappItemID);
    static void InappPurchaseRestored(bool result);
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

    // ---- custom and timed events: validated, cached before start ----
    // A custom event; an empty name is logged and dropped.
    static void LogEvent(const std::string& logEventName);
    // A custom event with data of any size; null data is logged and dropped.
    static void LogEvent(const std::string& logEventName, const EventDataRef& data);
    static void LogEvent(const std::string& logEventName, EventData data);
    // Starts a timed event; its data keeps only the newest MAX_DATA_KEYS keys (trimmed in place).
    static void LogTimedEvent(const std::string& timedEventName);
    static void LogTimedEvent(const std::string& timedEventName, const EventDataRef& data);
    static void LogTimedEvent(const std::string& timedEventName, EventData data);
    // Ends a timed event.
    static void EndTimedEvent(const std::string& timedEventName);
    // Data attached to all later events (trimmed like timed data); before start only the last
    // map given is kept, and sent after the cached events. Empty data does nothing.
    static void SetCustomData(const EventDataRef& data);
    static void SetCustomData(EventData data);

    // ---- other operations ----
    // The balancer client's configuration version, or empty text when the app provides none.
    static std::string BalancerConfigVersion();
    // Lets the app provide that version without the SDK depending on the balancer client.
    static void SetBalancerConfigVersionSource(std::function<std::string()> source);
    // Draws the debug menu's current folder (the start-up manager's overlay calls this).
    static void DrawDebugMenu();
    // Clears DebugMenu and returns the menu to its main folder.
    static void CloseDebugMenu();
    // Starts and stops random test events: the first after 0.3 s, then one every 0.1 s.
    static void GenerateEventsStart();
    static void GenerateEventsStop();
    // The SDK's on-screen debug menu, built on first use.
    static UI::Menu& newMenu();
    // Back to the start-up state: not started, nothing cached, no custom data, the start-up
    // manager's flags off, no version source, the debug menu on its main folder (in-process
    // tests).
    static void Reset();

    // ---- lifecycle ----
    // Waits for the configuration files, then starts the SDK (LoadPlugin).
    void Start() override;
    // Takes the start-up manager's debug flags, reports scene changes, tracks pause and resume
    // of game time.
    void Update() override;
    // Draws the debug menu when DebugMenu is on and no start-up manager draws it.
    void OnGUI() override;
    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool paused) override;
    // The one started manager becomes Instance, starts the bridge and replays the cache; a
    // later manager destroys its object.
    void LoadPlugin();

    // ---- class-wide state ----
    // The started manager; null until the SDK has started.
    static inline platform::Ref<EventManager> Instance;
    // Every debug line of the SDK and its bridges.
    static inline const std::shared_ptr<RovaLogging::RovaLogger> rovaLogger =
        RovaLogging::RovaLogger::GetInstance("Tallivo: ");
    // Custom data set before start, replayed at start (and kept).
    static inline EventDataRef custoData;
    // Events logged before start; null once they have been replayed.
    static inline std::unique_ptr<std::vector<CachedLogEvent>> cachedLogEvents;
    // Set by the start-up manager; the manager then takes DebugMode and DebugMenu from
    // ccDebugMode and ccDebugMenu.
    static inline bool customCodeEnable = false;
    static inline bool ccDebugMode = false;
    static inline bool ccDebugMenu = false;
    // The names the test-event generator draws from; the last seven fire nothing.
    static const std::array<const char*, 26> listGenerateEvents;

    // ---- per-object state ----
    // Name of the active scene last reported.
    std::string currentLevel;
    // Game time scale seen on the previous frame.
    float currentTimescale = 1;
    // Verbose bridge lines; the SDK's own debug menu.
    bool DebugMode = false;
    bool DebugMenu = false;
    // Whether the test-event generator runs.
    bool isGenerateEvent = false;

    // ---- hooks, raised after the matching operation when an Instance exists ----
    EmptyEvent StartSceneEvent;
    EmptyEvent ButtonClickEvent;
    EmptyEvent GameOverEvent;
    EmptyEvent StartLevelEvent;
    EmptyEvent LevelWinEvent;
    EmptyEvent LevelLoseEvent;
    EmptyEvent LootAppendEvent;
    EmptyEvent LootConsumeEvent;
    EmptyEvent InappShopButtonClickEvent;
    EmptyEvent InappItemButtonClickEvent;
    EmptyEvent InappPurchaseCompletedEvent;
    EmptyEvent InappPurchaseFailedEvent;
    EmptyEvent InappPurchaseCancelledEvent;
    EmptyEvent InappPurchaseRefundedEvent;
    EmptyEvent InappPurchaseRestoredEvent;
    EmptyEvent RevenueLogEvent;
    EmptyEvent RevenueLogWithDataEvent;
    EmptyEvent SetPropertyEvent;
    EmptyEvent SetPropertyOnceEvent;
    EmptyEvent UnsetPropertyEvent;
    EmptyEvent AddValueEvent;
    EmptyEvent AppendPropertyEvent;
    EmptyEvent PrependPropertyEvent;
    EmptyEvent SetUserPropertiesEvent;
    EmptyEvent ClearUserPropertiesEvent;
    EmptyEvent LogEventEvent;
    EmptyEvent LogTimedEventEvent;
    EmptyEvent EndTimedEventEvent;
    // Raised by this object's frame: a new active scene, game time stopped (every frame it
    // stays stopped), game time running again.
    EmptyEvent NewSceneEvent;
    EmptyEvent PauseEvent;
    EmptyEvent ResumeEvent;

  private:
    // Fails the call when data holds a reserved key.
    static void CheckReservedKeys(const EventData& data);
    // Drops the oldest keys beyond MAX_DATA_KEYS, each with a warning on the platform log.
    static void LimitKeys(EventData& data);
    static void Cache(CachedLogEvent record);
    static void ReplayCache();
    static void Raise(EmptyEvent EventManager::*hook);
    // Fires the generator's event called name with its test arguments.
    static void FireTestEvent(const std::string& name);
    platform::Routine GenerateEvents();

    static inline std::function<std::string()> balancerConfigVersionSource;
    platform::RoutineHandle generator;
};

}  // namespace Tallivo
