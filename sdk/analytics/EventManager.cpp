/*
 * Takes analytics calls from the game, passes them to NativeBridge, logs them and, for events,
 * raises a hook on the live manager. Plain events go out at once, while custom events, timed
 * events and custom data wait in static storage until LoadPlugin has set Instance. Start waits for
 * the parsed configuration; LoadPlugin then starts the native app, replays the cache in order and
 * sends the stored custom data. Update watches the scene name and time scale, and further methods
 * serve the debug menu and a generator of random test events.
 */
#include "sdk/analytics/EventManager.h"

#include <stdexcept>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "sdk/analytics/ConfigReady.h"
#include "sdk/analytics/bridges/NativeBridge.h"
#include "sdk/analytics/menu/Menu.h"
#include "sdk/analytics/menu/TallivoMenu.h"

namespace Tallivo {

// GenerateEvents draws from these names and FireTestEvent matches them by text, so a renamed entry
// must change in both places. The array size is part of the type and has to follow the list.
const std::array<const char*, 26> EventManager::listGenerateEvents = {
    "StartScene",
    "ButtonClick",
    "LootAppend",
    "LootConsume",
    "StartLevel",
    "LevelWin",
    "LevelLose",
    "GameOver",
    "InappShopButtonClick",
    "InappItemButtonClick",
    "InappPurchaseCompleted",
    "InappPurchaseFailed",
    "InappPurchaseCancelled",
    "InappPurchaseRefunded",
    "InappPurchaseRestored",
    "LogEvent",
    "TLlogRevenue",
    "TLlogRevenueWithData",
    "SetProperty",
    "SetPropertyOnce",
    "UnsetProperty",
    "AddValue",
    "AppendProperty",
    "PrependProperty",
    "SetUserProperties",
    "ClearUserProperties",
};

namespace {

void Report(const std::string& operation, const std::string& detail) {
    EventManager::rovaLogger->Log(operation + ", " + detail);
}

// Only floats and bools belong in these overloads. An int would be ambiguous between the two, so
// whole numbers go through std::to_string, and a char pointer would silently convert to bool and
// print "True".
std::string Text(float value) {
    return platform::FloatToString(value);
}
std::string Text(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// ---- plain events ----

void EventManager::Raise(EmptyEvent EventManager::*hook) {
    // The hook is a pointer to a member, so one helper can serve different events. Without a live
    // manager the raise is skipped, although the native call and the log line before it have
    // already happened.
    if (EventManager* manager = Instance.get()) (manager->*hook).Invoke();
}

// The plain events below share this order: native call, log line, hook. A listener therefore runs
// after the event has been handed over. None of them looks at Instance before the native call, so
// they are not cached when they come early.
void EventManager::StartScene(int sceneID, const std::string& sceneName) {
    NativeBridge::StartScene(sceneID, sceneName);
    Report("StartScene", "sceneName=" + sceneName + ", sceneID=" + std::to_string(sceneID));
    Raise(&EventManager::StartSceneEvent);
}

void EventManager::ButtonClick(const std::string& nameButton) {
    NativeBridge::ButtonClick(nameButton);
    Report("ButtonClick", "nameButton=" + nameButton);
    Raise(&EventManager::ButtonClickEvent);
}

void EventManager::GameOver(const std::string& mode) {
    NativeBridge::GameOver(mode);
    Report("GameOver", "mode=" + mode);
    Raise(&EventManager::GameOverEvent);
}

void EventManager::StartLevel(const std::string& nameLevel, const std::string& mode) {
    NativeBridge::StartLevel(nameLevel, mode);
    Report("StartLevel", "nameLevel=" + nameLevel + ", mode=" + mode);
    Raise(&EventManager::StartLevelEvent);
}

void EventManager::LevelWin(const std::string& nameLevel, const std::string& mode) {
    NativeBridge::LevelWin(nameLevel, mode);
    Report("LevelWin", "nameLevel=" + nameLevel + ", mode=" + mode);
    Raise(&EventManager::LevelWinEvent);
}

void EventManager::LevelLose(const std::string& nameLevel, const std::string& mode) {
    NativeBridge::LevelLose(nameLevel, mode);
    Report("LevelLose", "nameLevel=" + nameLevel + ", mode=" + mode);
    Raise(&EventManager::LevelLoseEvent);
}

void EventManager::LootAppend(const std::string& name, int volume) {
    NativeBridge::LootAppend(name, volume);
    Report("LootAppend", "name=" + name + ", volume=" + std::to_string(volume));
    Raise(&EventManager::LootAppendEvent);
}

void EventManager::LootConsume(const std::string& name, int volume, const std::string& target) {
    NativeBridge::LootConsume(name, volume, target);
    Report("LootConsume",
           "name=" + name + ", volume=" + std::to_string(volume) + ", target=" + target);
    Raise(&EventManager::LootConsumeEvent);
}

void EventManager::InappShopButtonClick() {
    NativeBridge::InappShopButtonClick();
    Report("InappShopButtonClick", "");
    Raise(&EventManager::InappShopButtonClickEvent);
}

void EventManager::InappItemButtonClick(const std::string& name, const std::string& inappItemID) {
    NativeBridge::InappItemButtonClick(name, inappItemID);
    Report("InappItemButtonClick", "name=" + name + ", inappItemID=" + inappItemID);
    Raise(&EventManager::InappItemButtonClickEvent);
}

void EventManager::InappPurchaseCompleted(const std::string& inappItemID) {
    NativeBridge::InappPurchaseCompleted(inappItemID);
    Report("InappPurchaseCompleted", "inappItemID=" + inappItemID);
    Raise(&EventManager::InappPurchaseCompletedEvent);
}

void EventManager::InappPurchaseFailed(const std::string& inappItemID) {
    NativeBridge::InappPurchaseFailed(inappItemID);
    Report("InappPurchaseFailed", "inappItemID=" + inappItemID);
    Raise(&EventManager::InappPurchaseFailedEvent);
}

void EventManager::InappPurchaseCancelled(const std::string& inappItemID) {
    NativeBridge::InappPurchaseCancelled(inappItemID);
    Report("InappPurchaseCancelled", "inappItemID=" + inappItemID);
    Raise(&EventManager::InappPurchaseCancelledEvent);
}

void EventManager::InappPurchaseRefunded(const std::string& inappItemID) {
    NativeBridge::InappPurchaseRefunded(inappItemID);
    Report("InappPurchaseRefunded", "inappItemID=" + inappItemID);
    Raise(&EventManager::InappPurchaseRefundedEvent);
}

void EventManager::InappPurchaseRestored(bool result) {
    NativeBridge::InappPurchaseRestored(result);
    Report("InappPurchaseRestored", "result=" + Text(result));
    Raise(&EventManager::InappPurchaseRestoredEvent);
}

void EventManager::TLlogRevenue(const std::string& productID, float price, int quantity) {
    NativeBridge::TLlogRevenue(productID, price, quantity);
    Report("TLlogRevenue", "productID=" + productID + ", price=" + Text(price) +
                               ", quantity=" + std::to_string(quantity));
    Raise(&EventManager::RevenueLogEvent);
}

void EventManager::TLlogRevenueWithData(const std::string& productID, float price, int quantity,
                                        const std::string& type, const std::string& receipt,
                                        const std::string& data) {
    NativeBridge::TLlogRevenueWithData(productID, price, quantity, type, receipt, data);
    Report("TLlogRevenueWithData", "productID=" + productID + ", price=" + Text(price) +
                                       ", quantity=" + std::to_string(quantity) + ", type=" + type +
                                       ", receipt=" + receipt + ", data=" + data);
    Raise(&EventManager::RevenueLogWithDataEvent);
}

void EventManager::SetProperty(const std::string& property, const std::string& value) {
    NativeBridge::SetProperty(property, value);
    Report("SetProperty", "property=" + property + ", value=" + value);
    Raise(&EventManager::SetPropertyEvent);
}

void EventManager::SetPropertyOnce(const std::string& property, const std::string& value) {
    NativeBridge::SetPropertyOnce(property, value);
    Report("SetPropertyOnce", "property=" + property + ", value=" + value);
    Raise(&EventManager::SetPropertyOnceEvent);
}

void EventManager::UnsetProperty(const std::string& property) {
    NativeBridge::UnsetProperty(property);
    Report("UnsetProperty", "property=" + property);
    Raise(&EventManager::UnsetPropertyEvent);
}

void EventManager::AddValue(float value, const std::string& property) {
    NativeBridge::AddValue(value, property);
    Report("AddValue", "value=" + Text(value) + ", property=" + property);
    Raise(&EventManager::AddValueEvent);
}

void EventManager::AppendProperty(const std::string& property, const std::string& value) {
    NativeBridge::AppendProperty(property, value);
    Report("AppendProperty", "property=" + property + ", value=" + value);
    Raise(&EventManager::AppendPropertyEvent);
}

void EventManager::PrependProperty(const std::string& property, const std::string& value) {
    NativeBridge::PrependProperty(property, value);
    Report("PrependProperty", "property=" + property + ", value=" + value);
    Raise(&EventManager::PrependPropertyEvent);
}

void EventManager::SetUserProperties(const std::string& properties) {
    NativeBridge::SetUserProperties(properties);
    Report("SetUserProperties", "properties=" + properties);
    Raise(&EventManager::SetUserPropertiesEvent);
}

void EventManager::ClearUserProperties() {
    NativeBridge::ClearUserProperties();
    // Logged directly, since Report would add a comma and an empty detail after the name.
    rovaLogger->Log("ClearUserProperties");
    Raise(&EventManager::ClearUserPropertiesEvent);
}

// ---- validation and the cache ----

void EventManager::CheckReservedKeys(const EventData& data) {
    // Callers run this check before they cache or send, so a reserved key throws at the call that
    // supplied it and not first during the replay.
    if (data.Contains(CUSTOM_EVENT_NAME_KEY))
        throw std::invalid_argument(
            "Нельзя использовать custom_event_name в качестве ключа кастомного события!");
    if (data.Contains(END_TIMED_EVENT_KEY))
        throw std::invalid_argument(
            "Нельзя использовать end_timed_event в качестве ключа кастомного события!");
}

void EventManager::LimitKeys(EventData& data) {
    if (data.size() <= MAX_DATA_KEYS) return;
    // The early return above keeps this unsigned subtraction from wrapping round when there are
    // fewer keys than the limit.
    const std::size_t surplus = data.size() - MAX_DATA_KEYS;
    std::size_t logged = 0;
    for (const auto& [key, value] : data) {
        // The count is compared before it is raised, so exactly surplus keys are named. With a
        // surplus of 2 the loop logs at 0 and 1 and stops at 2.
        if (logged++ == surplus) break;
        platform::Debug::LogWarning("Был удален эвент: " + key);
    }
    // Removal waits until the loop is over, because erasing entries would invalidate the iterators
    // it walks with.
    data.RemoveOldest(surplus);
}

void EventManager::Cache(CachedLogEvent record) {
    // A manager that went away after starting leaves the cache dropped; collect afresh until
    // the next one starts.
    if (!cachedLogEvents) cachedLogEvents = std::make_unique<std::vector<CachedLogEvent>>();
    cachedLogEvents->push_back(std::move(record));
}

// Instance must be set before this runs. The records go through the public methods again, and
// without a manager those would put them straight back into a cache.
void EventManager::ReplayCache() {
    // The cache goes as a whole, even when one of the replayed calls fails.
    std::unique_ptr<std::vector<CachedLogEvent>> cached = std::move(cachedLogEvents);
    cachedLogEvents.reset();
    if (!cached) return;
    // The walk is over the local list, so a call that caches something meanwhile fills a new list
    // and does not disturb this one. Keeping the order matters, as a timed event's start has to
    // come before its end.
    for (const CachedLogEvent& record : *cached) {
        // The timed field tells three cases apart: empty is a custom event, "start" begins a timed
        // event, and the other value stored here, "stop", ends one.
        if (record.timed && *record.timed == "start") {
            if (record.data)
                LogTimedEvent(record.name, record.data);
            else
                LogTimedEvent(record.name);
        } else if (record.timed) {
            EndTimedEvent(record.name);
        } else {
            if (record.data)
                LogEvent(record.name, record.data);
            else
                LogEvent(record.name);
        }
    }
}

// ---- custom and timed events ----

void EventManager::LogEvent(const std::string& logEventName) {
    // An empty name is refused before the Instance check, so it is logged at once and does not
    // take up a place in the cache.
    if (logEventName.empty()) {
        rovaLogger->LogError("ERROR Empty logEventName; LogEvent");
        return;
    }
    if (!Instance) {
        // The null data makes the replay choose the overload without data, and the empty timed
        // field marks this as an untimed event.
        Cache({logEventName, nullptr, std::nullopt});
        return;
    }
    NativeBridge::LogEvent(logEventName);
    rovaLogger->Log("LogEvent, with name: " + logEventName);
    Raise(&EventManager::LogEventEvent);
}

void EventManager::LogEvent(const std::string& logEventName, const EventDataRef& data) {
    if (logEventName.empty()) {
        rovaLogger->LogError("ERROR Empty logEventName at LogEvent");
        return;
    }
    if (!data) {
        rovaLogger->LogError("ERROR Data is null at LogEvent");
        return;
    }
    CheckReservedKeys(*data);
    if (!Instance) {
        // The cache shares the caller's map and does not copy it, so changes the caller makes
        // before the replay are sent too.
        Cache({logEventName, data, std::nullopt});
        return;
    }
    NativeBridge::LogEvent(logEventName, *data);
    rovaLogger->Log("LogEvent, with name: " + logEventName + ", data: " + ToJson(*data));
    Raise(&EventManager::LogEventEvent);
}

void EventManager::LogEvent(const std::string& logEventName, EventData data) {
    // The value moves into a map of its own, so nothing the caller does later can reach a cached
    // event.
    LogEvent(logEventName, std::make_shared<EventData>(std::move(data)));
}

void EventManager::LogTimedEvent(const std::string& timedEventName) {
    if (timedEventName.empty()) {
        rovaLogger->LogError("ERROR Empty timedEventName at LogTimedEvent");
        return;
    }
    if (!Instance) {
        Cache({timedEventName, nullptr, "start"});
        return;
    }
    NativeBridge::LogTimedEvent(timedEventName);
    rovaLogger->Log("LogTimedEvent, with name: " + timedEventName);
    Raise(&EventManager::LogTimedEventEvent);
}

void EventManager::LogTimedEvent(const std::string& timedEventName, const EventDataRef& data) {
    if (timedEventName.empty()) {
        rovaLogger->LogError("ERROR Empty timedEventName at LogTimedEvent");
        return;
    }
    if (!data) {
        rovaLogger->LogError("ERROR Data is null at LogTimedEvent");
        return;
    }
    CheckReservedKeys(*data);
    if (!Instance) {
        // The key limit waits for the replay.
        Cache({timedEventName, data, "start"});
        return;
    }
    // Trimming comes before the native call and the log line, so both carry the same keys. It
    // works on the shared map, so a caller that still holds the map sees the oldest keys gone.
    LimitKeys(*data);
    NativeBridge::LogTimedEvent(timedEventName, *data);
    rovaLogger->Log("LogTimedEvent, with name: " + timedEventName + ", data: " + ToJson(*data));
    Raise(&EventManager::LogTimedEventEvent);
}

void EventManager::LogTimedEvent(const std::string& timedEventName, EventData data) {
    LogTimedEvent(timedEventName, std::make_shared<EventData>(std::move(data)));
}

void EventManager::EndTimedEvent(const std::string& timedEventName) {
    if (timedEventName.empty()) {
        rovaLogger->LogError("ERROR Empty timedEventName at EndTimedEvent");
        return;
    }
    if (!Instance) {
        // An end that comes before the start of the SDK is cached like its beginning, so the pair
        // is replayed together. There is no check that a timed event of this name was begun.
        Cache({timedEventName, nullptr, "stop"});
        return;
    }
    NativeBridge::EndTimedEvent(timedEventName);
    rovaLogger->Log("EndTimedEvent: " + timedEventName);
    Raise(&EventManager::EndTimedEventEvent);
}

void EventManager::SetCustomData(const EventDataRef& data) {
    // Null is treated as an empty map, and an empty map returns below without effect. Neither one
    // clears custom data stored or sent earlier.
    EventDataRef map = data ? data : std::make_shared<EventData>();
    CheckReservedKeys(*map);
    if (map->empty()) return;
    LimitKeys(*map);
    if (!Instance) {
        // Only one map is held before the start: a second early call replaces the first and does
        // not merge with it. LoadPlugin passes the survivor on.
        custoData = map;
        return;
    }
    NativeBridge::SetCustomData(*map);
    rovaLogger->Log("SetCustomData  : " + ToJson(*map));
}

void EventManager::SetCustomData(EventData data) {
    SetCustomData(std::make_shared<EventData>(std::move(data)));
}

// ---- other operations ----

std::string EventManager::BalancerConfigVersion() {
    // Calling an empty std::function would throw, so a source that was not set gives an empty text
    // without an entry in the log.
    if (!balancerConfigVersionSource) return {};
    try {
        return balancerConfigVersionSource();
    } catch (const std::exception& e) {
        // A failing source is logged and reads as an empty version, so the caller goes on. Only
        // exceptions derived from std::exception are caught here.
        rovaLogger->LogException(e);
        return {};
    }
}

void EventManager::SetBalancerConfigVersionSource(std::function<std::string()> source) {
    balancerConfigVersionSource = std::move(source);
}

UI::Menu& EventManager::newMenu() {
    // Built on the first use and kept for the rest of the process. Closing the menu resets this
    // same object and does not make a new one.
    static UI::Menu menu(BuildTallivoMenu);
    return menu;
}

void EventManager::Reset() {
    // This has to come before Instance is cleared, because it reaches the manager's DebugMenu flag
    // through it.
    CloseDebugMenu();
    Instance.reset();
    custoData.reset();
    cachedLogEvents.reset();
    customCodeEnable = false;
    ccDebugMode = false;
    ccDebugMenu = false;
    balancerConfigVersionSource = {};
}
[[maybe_unused]] const bool kEventManagerStateRegistered =
    platform::ClassState::Register("EventManager", &EventManager::Reset);

void EventManager::DrawDebugMenu() {
    newMenu().Show();
}

void EventManager::CloseDebugMenu() {
    // While customCodeEnable is set, Update copies ccDebugMenu over this flag again on the next
    // frame.
    if (EventManager* manager = Instance.get()) manager->DebugMenu = false;
    newMenu().Reset();
}

void EventManager::GenerateEventsStart() {
    EventManager* manager = Instance.get();
    if (!manager) {
        rovaLogger->LogWarning("GenerateEventsStart: the SDK has not started");
        return;
    }
    manager->isGenerateEvent = true;
    // One generator at a time: a second start restarts the timer.
    manager->StopCoroutine(manager->generator);
    manager->generator = manager->StartCoroutine(manager->GenerateEvents());
}

void EventManager::GenerateEventsStop() {
    EventManager* manager = Instance.get();
    if (!manager) return;
    manager->isGenerateEvent = false;
    manager->StopCoroutine(manager->generator);
    // The handle is emptied after the stop, so it no longer refers to a finished generator.
    manager->generator = {};
}

// The first pick comes after 0.3 seconds and later ones at steps of 0.1. The loop has no exit of
// its own and does not read isGenerateEvent; it ends when its coroutine is stopped.
platform::Routine EventManager::GenerateEvents() {
    co_await platform::WaitForSeconds{0.3f};
    while (true) {
        // The index has to stay within 0 to 25 for the 26 names, which relies on Range leaving out
        // its upper bound.
        const int index = platform::Random::Range(0, static_cast<int>(listGenerateEvents.size()));
        FireTestEvent(listGenerateEvents[static_cast<std::size_t>(index)]);
        co_await platform::WaitForSeconds{0.1f};
    }
}

// Goes through the public methods, so a test event takes the same path as a real one, native call
// and hook included. Of the 26 names the last seven match no branch, and a tick that draws one of
// them sends nothing.
void EventManager::FireTestEvent(const std::string& name) {
    if (name == "StartScene")
        StartScene(404, "TestScene");
    else if (name == "ButtonClick")
        ButtonClick("TestClick");
    else if (name == "LootAppend")
        LootAppend("TestLoot", 777);
    else if (name == "LootConsume")
        LootConsume("TestLoot", 666, "waste_of_money");
    else if (name == "StartLevel")
        StartLevel("TestLevel", "TestMode");
    else if (name == "LevelWin")
        LevelWin("TestLevel", "TestMode");
    else if (name == "LevelLose")
        LevelLose("TestLevel", "TestMode");
    else if (name == "GameOver")
        GameOver("TestMode");
    else if (name == "InappShopButtonClick")
        InappShopButtonClick();
    else if (name == "InappItemButtonClick")
        InappItemButtonClick("TestNameInApp", "TestInappID");
    else if (name == "InappPurchaseCompleted")
        InappPurchaseCompleted("TestInappID");
    else if (name == "InappPurchaseFailed")
        InappPurchaseFailed("TestInappID");
    else if (name == "InappPurchaseCancelled")
        InappPurchaseCancelled("TestInappID");
    else if (name == "InappPurchaseRefunded")
        InappPurchaseRefunded("TestInappID");
    else if (name == "InappPurchaseRestored")
        InappPurchaseRestored(true);
    else if (name == "LogEvent")
        LogEvent("LogEventName", {{"key1", "value1"}, {"key2", "value2"}});
    else if (name == "TLlogRevenue")
        TLlogRevenue("TestProductID", 1, 1);
    else if (name == "TLlogRevenueWithData")
        TLlogRevenueWithData("TestProductID", 1, 1, "TestType", "TestReceipt", "TestData");
    else if (name == "SetProperty")
        SetProperty("TestProperty", "TestValue");
    // The remaining property operations have no test event.
}

// ---- lifecycle ----

void EventManager::Start() {
    // Instance is not set here but in LoadPlugin, so custom events sent between this point and the
    // end of parsing are still cached.
    platform::Ref<EventManager> self(this);
    // The reader may finish after this object is gone.
    WhenConfigParsed([self] {
        if (EventManager* manager = self.get()) manager->LoadPlugin();
    });
}

void EventManager::LoadPlugin() {
    if (Instance) {
        // A second manager removes its own object and leaves the first in charge. A repeated call
        // on the first one is harmless: it returns before the native app could be started again.
        if (Instance.get() != this) platform::GameObject::Destroy(&gameObject());
        return;
    }
    // Set ahead of the replay and the custom data below, since both go through methods that store
    // their input while Instance is empty.
    Instance = this;
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    // Comes before the replay, so the native side has been told to start when the cached events
    // reach it.
    NativeBridge::StartApp();
    if (customCodeEnable) {
        // Copied before the DebugMode test below, so with customCodeEnable the static flags decide
        // and not the component's own values.
        DebugMenu = ccDebugMenu;
        DebugMode = ccDebugMode;
    }
    if (DebugMode) NativeBridge::SetDebugMode(true);
    ReplayCache();
    // The map was checked and trimmed when it was stored. With Instance set, this call passes it
    // to the bridge instead of storing it again.
    if (custoData) SetCustomData(custoData);
}

void EventManager::Update() {
    if (customCodeEnable) {
        DebugMenu = ccDebugMenu;
        DebugMode = ccDebugMode;
    }
    platform::Scene& scene = platform::SceneManager::GetActiveScene();
    // Scenes are told apart by name, so loading the same scene again is not reported. The name is
    // saved before the events go out, which keeps one change from being reported twice.
    if (scene.name() != currentLevel) {
        currentLevel = scene.name();
        StartScene(scene.buildIndex(), scene.name());
        // This hook fires on the object being updated, whereas StartScene raises its own on
        // Instance.
        NewSceneEvent.Invoke();
    }
    const float timeScale = platform::Time::timeScale();
    // PauseEvent is invoked on each frame spent at scale 0, ResumeEvent only on the first frame
    // after it. Starting from 1, the scales 0, 0, 1 give pause, pause, resume.
    if (timeScale == 0) {
        PauseEvent.Invoke();
        currentTimescale = 0;
    } else {
        // Read before the field is overwritten, as the old value is the only record that the game
        // was paused.
        const bool wasPaused = currentTimescale == 0;
        currentTimescale = timeScale;
        if (wasPaused) ResumeEvent.Invoke();
    }
}

void EventManager::OnGUI() {
    // With customCodeEnable this automatic drawing is off, even if DebugMenu is true, and the menu
    // appears through calls to DrawDebugMenu.
    if (DebugMenu && !customCodeEnable) newMenu().Show();
}

// Follows the application going to the background and coming back, apart from the time-scale pause
// in Update: it informs the native side and raises no hook.
void EventManager::OnApplicationPause(bool paused) {
    if (paused) {
        rovaLogger->Log("Pause");
        NativeBridge::PauseApp();
    } else {
        rovaLogger->Log("Resume");
        NativeBridge::ResumeApp();
    }
}

}  // namespace Tallivo
