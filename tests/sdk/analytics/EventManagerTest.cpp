// The manager's plain events, its one-per-process start, and what it watches every frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using platform::LogType;
using AnalyticsManager = AnalyticsTest;
using EM = EventManager;

// One row of the table test: the static call to make, the line the recording bridge should hold,
// the log text without its "Tallivo: " prefix, and the hook that should fire. The hook is a
// pointer to member, so rows can be written before a manager exists; the loop binds it with
// manager->*c.hook.
struct PlainCase {
    std::function<void()> call;
    const char* bridgeCall;
    const char* logLine;
    EmptyEvent EventManager::*hook;
};

// Makes each plain call once on a started manager and checks three effects: one bridge line, one
// log line and one raise of the matching hook. A new plain event needs only a new row here.
TEST_F(AnalyticsManager, PlainEventsReachTheBridgeLogAndRaiseTheirHook) {
    // The two expected texts are formed separately and differ in detail. For
    // InappPurchaseRestored(true) the bridge line holds "true" while the log line holds
    // "result=True". InappShopButtonClick has no arguments, yet its log line keeps the trailing ",
    // ", and ClearUserProperties logs its bare name.
    const std::vector<PlainCase> cases = {
        {[] { EM::StartScene(3, "city"); }, "StartScene(3, city)",
         "StartScene, sceneName=city, sceneID=3", &EM::StartSceneEvent},
        {[] { EM::ButtonClick("play"); }, "ButtonClick(play)", "ButtonClick, nameButton=play",
         &EM::ButtonClickEvent},
        {[] { EM::GameOver("career"); }, "GameOver(career)", "GameOver, mode=career",
         &EM::GameOverEvent},
        {[] { EM::StartLevel("l1", "m"); }, "StartLevel(l1, m)", "StartLevel, nameLevel=l1, mode=m",
         &EM::StartLevelEvent},
        {[] { EM::LevelWin("Game/lvl2", "classic"); }, "LevelWin(Game/lvl2, classic)",
         "LevelWin, nameLevel=Game/lvl2, mode=classic", &EM::LevelWinEvent},
        {[] { EM::LevelLose("l1", "m"); }, "LevelLose(l1, m)", "LevelLose, nameLevel=l1, mode=m",
         &EM::LevelLoseEvent},
        {[] { EM::LootAppend("coins", 5); }, "LootAppend(coins, 5)",
         "LootAppend, name=coins, volume=5", &EM::LootAppendEvent},
        {[] { EM::LootConsume("coins", 4, "speed"); }, "LootConsume(coins, 4, speed)",
         "LootConsume, name=coins, volume=4, target=speed", &EM::LootConsumeEvent},
        {[] { EM::InappShopButtonClick(); }, "InappShopButtonClick()", "InappShopButtonClick, ",
         &EM::InappShopButtonClickEvent},
        {[] { EM::InappItemButtonClick("pack", "sku"); }, "InappItemButtonClick(pack, sku)",
         "InappItemButtonClick, name=pack, inappItemID=sku", &EM::InappItemButtonClickEvent},
        {[] { EM::InappPurchaseCompleted("sku"); }, "InappPurchaseCompleted(sku)",
         "InappPurchaseCompleted, inappItemID=sku", &EM::InappPurchaseCompletedEvent},
        {[] { EM::InappPurchaseFailed("sku"); }, "InappPurchaseFailed(sku)",
         "InappPurchaseFailed, inappItemID=sku", &EM::InappPurchaseFailedEvent},
        {[] { EM::InappPurchaseCancelled("sku"); }, "InappPurchaseCancelled(sku)",
         "InappPurchaseCancelled, inappItemID=sku", &EM::InappPurchaseCancelledEvent},
        {[] { EM::InappPurchaseRefunded("sku"); }, "InappPurchaseRefunded(sku)",
         "InappPurchaseRefunded, inappItemID=sku", &EM::InappPurchaseRefundedEvent},
        {[] { EM::InappPurchaseRestored(true); }, "InappPurchaseRestored(true)",
         "InappPurchaseRestored, result=True", &EM::InappPurchaseRestoredEvent},
        {[] { EM::TLlogRevenue("p", 1.5f, 2); }, "TLlogRevenue(p, 1.5, 2)",
         "TLlogRevenue, productID=p, price=1.5, quantity=2", &EM::RevenueLogEvent},
        {[] { EM::TLlogRevenueWithData("p", 1, 1, "t", "r", "d"); },
         "TLlogRevenueWithData(p, 1, 1, t, r, d)",
         "TLlogRevenueWithData, productID=p, price=1, quantity=1, type=t, receipt=r, data=d",
         &EM::RevenueLogWithDataEvent},
        {[] { EM::SetProperty("tier", "gold"); }, "SetProperty(tier, gold)",
         "SetProperty, property=tier, value=gold", &EM::SetPropertyEvent},
        {[] { EM::SetPropertyOnce("tier", "gold"); }, "SetPropertyOnce(tier, gold)",
         "SetPropertyOnce, property=tier, value=gold", &EM::SetPropertyOnceEvent},
        {[] { EM::UnsetProperty("tier"); }, "UnsetProperty(tier)", "UnsetProperty, property=tier",
         &EM::UnsetPropertyEvent},
        {[] { EM::AddValue(0.25f, "xp"); }, "AddValue(0.25, xp)",
         "AddValue, value=0.25, property=xp", &EM::AddValueEvent},
        {[] { EM::AppendProperty("a", "b"); }, "AppendProperty(a, b)",
         "AppendProperty, property=a, value=b", &EM::AppendPropertyEvent},
        {[] { EM::PrependProperty("a", "b"); }, "PrependProperty(a, b)",
         "PrependProperty, property=a, value=b", &EM::PrependPropertyEvent},
        {[] { EM::SetUserProperties("{}"); }, "SetUserProperties({})",
         "SetUserProperties, properties={}", &EM::SetUserPropertiesEvent},
        {[] { EM::ClearUserProperties(); }, "ClearUserProperties()", "ClearUserProperties",
         &EM::ClearUserPropertiesEvent},
    };
    // The hooks are members of the manager object, so it has to exist before the loop can
    // subscribe to them.
    EventManager* manager = StartManager();
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.bridgeCall);
        int raised = 0;
        // The handler holds a reference to this pass's counter, which dies at the end of the pass.
        // The token is therefore unsubscribed at the bottom of the loop; a handler left behind
        // would write to a dead variable if its hook fired again.
        const platform::EventToken token = (manager->*c.hook).Subscribe([&] { ++raised; });
        // Clears what the start and earlier rows recorded. Without this and the log clearing
        // below, the exact comparisons would also see "StartApp()" and the previous rows.
        Forget();
        logs.clear();
        c.call();
        // Compares the whole list, so a second bridge call or an extra one fails the row just as a
        // missing one does.
        EXPECT_EQ(Calls(), CallList{c.bridgeCall});
        EXPECT_EQ(Lines(LogType::Log),
                  std::vector<std::string>{std::string("Tallivo: ") + c.logLine});
        EXPECT_EQ(raised, 1);
        (manager->*c.hook).Unsubscribe(token);
    }
}

// Adding the component is not enough to start: Instance is still null until a frame has run. After
// that one frame the configuration counts as read, Instance points at this manager, its object is
// persistent and the bridge has had exactly one StartApp().
TEST_F(AnalyticsManager, StartsOnceTheConfigurationIsRead) {
    EventManager* manager = AddManager();
    EXPECT_EQ(EventManager::Instance.get(), nullptr);
    Frame();
    EXPECT_TRUE(RovaConfigsParser::RovaParseJsonConfig::isInit);
    EXPECT_NE(platform::GameObject::Find("RovaConfigsParser"), nullptr);
    EXPECT_EQ(EventManager::Instance.get(), manager);
    EXPECT_TRUE(manager->gameObject().persistent());
    EXPECT_EQ(Calls(), CallList{"StartApp()"});
}

// The second manager goes through its first frame while Instance is already taken. It must be gone
// afterwards, leave Instance on the first one and not start the bridge again, so "StartApp()"
// stays the only line.
TEST_F(AnalyticsManager, ASecondManagerDestroysItself) {
    EventManager* first = StartManager();
    // Held through a Ref, which can be tested after the object is destroyed; a raw pointer would
    // dangle by then.
    platform::Ref<EventManager> second(AddManager());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(EventManager::Instance.get(), first);
    EXPECT_EQ(Calls(), CallList{"StartApp()"});
}

// The flag is set before the first frame, as a value saved in a scene would be. The bridge hears
// of it only after StartApp(), and that order is part of the check.
TEST_F(AnalyticsManager, DebugModeInTheSceneTurnsTheBridgeLinesOn) {
    AddManager()->DebugMode = true;
    Frame();
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "DebugMode(true)"}));
}

// With customCodeEnable on, the static cc flags override the fields of the manager. DebugMode goes
// from unset to true because ccDebugMode is true, and DebugMenu, set to true on the object, falls
// back to false because ccDebugMenu was not turned on.
TEST_F(AnalyticsManager, StartUpManagerFlagsWinAndFollowEveryFrame) {
    EventManager::customCodeEnable = true;
    EventManager::ccDebugMode = true;
    EventManager* manager = AddManager();
    manager->DebugMenu = true;
    Frame();
    EXPECT_TRUE(manager->DebugMode);
    EXPECT_FALSE(manager->DebugMenu);
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "DebugMode(true)"}));
    // Changed after the start on purpose: the next frame must copy it to the manager, so the flags
    // are not read just once at start-up.
    EventManager::ccDebugMenu = true;
    Frame();
    EXPECT_TRUE(manager->DebugMenu);
}

// Pause is raised for each frame at zero time scale, but resume only on the change back. Three
// frames at 0 give paused = 3; two frames at 1 then give resumed = 1 and leave paused at 3.
TEST_F(AnalyticsManager, StoppedGameTimeRaisesPauseEveryFrameAndResumeOnce) {
    EventManager* manager = StartManager();
    int paused = 0, resumed = 0;
    manager->PauseEvent.Subscribe([&] { ++paused; });
    manager->ResumeEvent.Subscribe([&] { ++resumed; });
    platform::Time::timeScale(0);
    Frames(3);
    EXPECT_EQ(paused, 3);
    // The manager remembers the last scale it saw, which is how a return from 0 can be told from
    // frames that were running all along.
    EXPECT_EQ(manager->currentTimescale, 0);
    platform::Time::timeScale(1);
    Frames(2);
    EXPECT_EQ(paused, 3);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(manager->currentTimescale, 1);
}

// The 2 in "StartScene(2, city)" is the number given to Register. Three frames follow the load, so
// a report repeated on each frame would show up as extra bridge lines and a higher newScenes.
TEST_F(AnalyticsManager, ANewActiveSceneIsReportedOnce) {
    platform::SceneManager::Register("city", 2, [](platform::Scene&) {});
    EventManager* manager = StartManager();
    int newScenes = 0;
    manager->NewSceneEvent.Subscribe([&] { ++newScenes; });
    Forget();
    platform::SceneManager::LoadScene("city");
    Frames(3);
    EXPECT_EQ(Calls(), CallList{"StartScene(2, city)"});
    EXPECT_EQ(newScenes, 1);
    EXPECT_EQ(manager->currentLevel, "city");
}

TEST_F(AnalyticsManager, AppPauseAndResumeReachTheBridge) {
    StartManager();
    // Drops the StartApp() of the normal start, so the one expected below can only come from the
    // resume.
    Forget();
    platform::Runtime::Pause(true);
    platform::Runtime::Pause(false);
    // The bridges know no resume: the SDK starts again.
    EXPECT_EQ(Calls(), (CallList{"PauseApp()", "StartApp()"}));
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: Pause"));
    EXPECT_TRUE(Logged(LogType::Log, "Tallivo: Resume"));
}

TEST_F(AnalyticsManager, GeneratorFiresTestEventsUntilStopped) {
    EventManager* manager = StartManager();
    // A fixed seed makes the random choice of events the same on each run.
    platform::Random::InitState(7);
    Forget();
    EventManager::GenerateEventsStart();
    EXPECT_TRUE(manager->isGenerateEvent);
    // Frames run at 60 a second here, so 15 frames make 0.25 s and 120 frames make 2 s.
    Frames(15);  // 0.25 s: before the first tick
    EXPECT_TRUE(Calls().empty());
    Frames(120);  // 2 s: about twenty ticks
    // The count is kept for the end of the test, where another 60 frames, one second, after the
    // stop must not add to it. The bounds are loose, over 5 and at most 20, so the test does not
    // hang on the exact number of bridge calls.
    const std::size_t fired = Calls().size();
    EXPECT_GT(fired, 5u);
    EXPECT_LE(fired, 20u);
    EventManager::GenerateEventsStop();
    EXPECT_FALSE(manager->isGenerateEvent);
    Frames(60);
    EXPECT_EQ(Calls().size(), fired);
}

// No manager is made here. The start must answer with a warning instead of using a missing
// instance, and the stop must also return normally.
TEST_F(AnalyticsManager, GeneratorNeedsAStartedSdk) {
    EventManager::GenerateEventsStart();
    EXPECT_TRUE(Logged(LogType::Warning, "Tallivo: GenerateEventsStart: the SDK has not started"));
    EventManager::GenerateEventsStop();
}

// Neither call needs a manager. Without a source the version is an empty string; with one, the
// text it returns comes back unchanged.
TEST_F(AnalyticsManager, BalancerConfigVersionComesFromTheAppOrIsEmpty) {
    EXPECT_EQ(EventManager::BalancerConfigVersion(), "");
    EventManager::SetBalancerConfigVersionSource([] { return std::string("42"); });
    EXPECT_EQ(EventManager::BalancerConfigVersion(), "42");
}

}  // namespace
}  // namespace Tallivo::testing
