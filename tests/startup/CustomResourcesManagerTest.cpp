// The start-up manager: the plug-ins it makes from the content's list, the project settings it
// takes, the switch to the first game scene, the end-of-start-up queue and the settings it
// pushes into the plug-ins every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "sdk/events/RovaEvents.h"
#include "sdk/events/bridges/MockBridge.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/units/Ad.h"
#include "template/quality/CustomQualitySetup.h"
#include "tests/startup/StartupFixture.h"

namespace CustomCode::testing {
namespace {

using platform::LogType;
using Console = RovaLogging::RovaLoggerConsole;
using Ads = RovaEvents::RovaEvents;
using Analytics = Tallivo::EventManager;
using Quality = CustomQualitySetup::CustomQualitySetup;
using Settings = std::function<void(CustomResourcesManager&)>;

// Starts the manager with a chosen plug-in list, project file and settings, runs some frames, and
// checks what it made, logged and pushed into the plug-ins. The list and the project members are
// set on the fixture and written out by WriteAssets, which must happen before the manager starts.
// AddManager only wakes the manager and leaves start-up to the frames that follow, while
// StartManager also applies a test's settings and, with no delay asked for, carries start-up to
// its end. Much of the state is static, in the manager and the plug-ins alike, so tests read it
// without holding the objects.
struct PluginCase {
    const char* what;
    // GoogleTest finds this friend by argument-dependent lookup and shows the case's name, as the
    // function member has no readable form of its own.
    friend void PrintTo(const PluginCase& c, std::ostream* os) { *os << c.what; }
    std::vector<std::string> plugins;
    // Left empty, the manager keeps its default settings.
    Settings settings;
    // The names as the manager holds them, in loading order. Names that match no plug-in and
    // plug-ins that are switched off stay in this list; only the objects and the log leave them
    // out.
    std::vector<std::string> classes;
    // Root objects made after the manager and the reader, in creation order.
    std::vector<std::string> objects;
    const char* log;
};

class PluginList : public StartupTest, public ::testing::WithParamInterface<PluginCase> {};

TEST_P(PluginList, MakesTheNamedPluginsWithTheConsoleLast) {
    const PluginCase& c = GetParam();
    plugins = c.plugins;
    // The list has to be written out before the manager starts, as the manager takes it from the
    // content and not from the fixture.
    WriteAssets();
    CustomResourcesManager* manager = StartManager(c.settings);
    EXPECT_EQ(manager->classes, c.classes);
    // The manager and the reader are there in every case, even with all four plug-ins off.
    std::vector<std::string> expected{"CustomResourcesManager", "RovaConfigsParser"};
    expected.insert(expected.end(), c.objects.begin(), c.objects.end());
    EXPECT_EQ(Objects(), expected);
    // The log prefix is CustomResourceManager, without the s of the class name, and is matched as
    // it stands. The list must be logged once.
    EXPECT_EQ(CountLines(LogType::Log, std::string("CustomResourceManager: ") + c.log), 1);
}

// A plug-in goes by three names: the class EventManager makes an object called Tallivo,
// RovaLoggerConsole makes RovaLogger, and the log spells some of them with spaces. The classes are
// sorted by name except for the console, which moves to the end: Zeta sorts after it but is
// handled before it.
INSTANTIATE_TEST_SUITE_P(
    Content, PluginList,
    ::testing::Values(
        PluginCase{"all",
                   {"RovaEvents", "CustomQualitySetup", "EventManager", "RovaLoggerConsole"},
                   {},
                   {"CustomQualitySetup", "EventManager", "RovaEvents", "RovaLoggerConsole"},
                   {"CustomQualitySetup", "Tallivo", "RovaEvents", "RovaLogger"},
                   "Starts with plugins:\n    Rova Configs Parser\n    Custom Quality Setup\n"
                   "    Tallivo\n    Rova Events\n    Rova Logger"},
        // The list comes sorted by name, so only a later name can come after the console.
        PluginCase{"consoleBeforeOthers",
                   {"RovaLoggerConsole", "Unknown", "EventManager", "Zeta"},
                   {},
                   {"EventManager", "Unknown", "Zeta", "RovaLoggerConsole"},
                   {"Tallivo", "RovaLogger"},
                   "Starts with plugins:\n    Rova Configs Parser\n    Tallivo\n    Rova Logger"},
        PluginCase{"disabled",
                   {"RovaEvents", "CustomQualitySetup", "EventManager", "RovaLoggerConsole"},
                   [](CustomResourcesManager& m) {
                       // These switches are read before the plug-ins are made, so no object
                       // appears at all, rather than one that is removed later.
                       m.enableRovaEvents = false;
                       m.enableCustomQualitySetup = false;
                       m.enableTallivo = false;
                       m.enableRovaLogger = false;
                   },
                   {"CustomQualitySetup", "EventManager", "RovaEvents", "RovaLoggerConsole"},
                   {},
                   "Starts with plugins:\n    Rova Configs Parser"}),
    [](const ::testing::TestParamInfo<PluginCase>& info) { return info.param.what; });

TEST_F(StartupTest, ThePluginsTakeTheManagersSettingsAndSurviveTheSwitchToTheGame) {
    // Set after the manager woke, as a scene may; the plug-ins read some of them only once.
    CustomResourcesManager* manager = platform::GameObject::Create("CustomResourcesManager")
                                          ->AddComponent<CustomResourcesManager>();
    manager->rovaEventsAutoPause = true;
    manager->consoleFontSize = 31;
    Frames(3);
    // The checks below run after the scene switch, so each instance they find has been carried
    // over into the game scene.
    EXPECT_EQ(ActiveScene(), kGameScene);
    ASSERT_NE(Ads::Instance.get(), nullptr);
    // The host arms the pause on interstitials at its set-up only.
    EXPECT_TRUE(RovaEvents::Ad::Interstitial::Impression.HasListeners());
    ASSERT_NE(Analytics::Instance.get(), nullptr);
    ASSERT_NE(Console::Instance.get(), nullptr);
    // Read from the instance, not from the static ccFontSize: the manager's value has gone all the
    // way into the console.
    EXPECT_EQ(Console::Instance->fontSize, 31);
    EXPECT_NE(Console::Instance->gameObject().GetComponent<platform::Image>(), nullptr);
    EXPECT_TRUE(Console::customCodeIsInit);
    EXPECT_TRUE(Quality::used);
    EXPECT_NE(CustomResourcesManager::Instance.get(), nullptr);
}

// Runs an action in its first Update.
struct CallInUpdate : platform::Component {
    std::function<void()> action;
    void Update() override {
        // The action is taken out before it is called, so later updates find it empty and do
        // nothing, even if the call threw.
        if (auto run = std::exchange(action, {})) run();
    }
};

// Guards the case where making the plug-ins and switching the scene fall into one frame: objects
// only just made must still be marked to outlive the old scene.
TEST_F(StartupTest, PluginsMadeLateInAFrameSurviveTheSwitchAtItsEnd) {
    // A reader still at work (files inside an app package come over a request) holds LoadPlugin
    // back until the routines of some later frame.
    platform::GameObject* parser = platform::GameObject::Create("RovaConfigsParser");
    // The reader sits on an inactive object and is registered by hand as the instance, so it stays
    // unfinished; the check after the first frame shows that the manager is still held back.
    parser->SetActive(false);
    RovaConfigsParser::RovaParseJsonConfig::instance =
        parser->AddComponent<RovaConfigsParser::RovaParseJsonConfig>();
    CustomResourcesManager* manager = AddManager();
    Frame();
    EXPECT_FALSE(CustomResourcesManager::isLoadScript);
    // Calls LoadPlugin from inside a frame's update instead of between frames, so that the same
    // frame goes on to the scene switch at its end.
    platform::GameObject::Create("Caller")->AddComponent<CallInUpdate>()->action = [manager] {
        manager->LoadPlugin();
    };
    Frame();
    EXPECT_EQ(ActiveScene(), kGameScene);
    for (const char* name : {"CustomQualitySetup", "Tallivo", "RovaEvents", "RovaLogger"})
        EXPECT_NE(platform::GameObject::Find(name), nullptr) << name;
}

// The queue has two modes. Before start-up ends an action waits; once isInit is set, isInitPlugin
// calls the action at once.
TEST_F(StartupTest, WaitingActionsRunOnceAtTheEndAndLaterOnesAtOnce) {
    int early = 0, late = 0;
    // Registered before a manager exists: the queue is static, so callers need not care which
    // comes first.
    CustomResourcesManager::isInitPlugin([&] { ++early; });
    AddManager();
    EXPECT_EQ(early, 0);
    Frames(3);
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(CustomResourcesManager::isInit);
    CustomResourcesManager::isInitPlugin([&] { ++late; });
    EXPECT_EQ(late, 1);
    // Further frames must not run the queue again, so the early count stays at 1.
    Frames(3);
    EXPECT_EQ(early, 1);
}

TEST_F(StartupTest, AnActionRegisteredByAWaitingActionRunsInTheSamePass) {
    std::vector<std::string> ran;
    CustomResourcesManager::isInitPlugin([&] {
        ran.push_back("outer");
        // This adds to the queue while the queue is being run, so the pass must cope with a list
        // that grows under it and must reach the new entry.
        CustomResourcesManager::isInitPlugin([&] { ran.push_back("inner"); });
    });
    StartManager();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    Frames(2);
    // Neither action is left behind for a later frame.
    EXPECT_EQ(ran.size(), 2u);
}

// An ads bridge that fails when the host hands it its debug mode, as the host is made.
class FailingAdsBridge : public RovaEvents::MockBridge {
  public:
    // Declaring this overload would hide the others of the same name in the base class, so the
    // using-declaration below brings them back.
    void DebugMode(bool) override { throw std::runtime_error("the ads plug-in is not there"); }
    using RovaEvents::MockBridge::DebugMode;
};

// One failing plug-in must not stop start-up: the exception is caught for each plug-in, logged,
// and the plug-in is left out of the started list.
TEST_F(StartupTest, APluginWhoseCreationThrowsIsLoggedAndTheNextOneIsMade) {
    // Has to be in place before the manager starts, because the host calls the bridge while it is
    // being made. The bridge is handed over to NativeBridge.
    RovaEvents::NativeBridge::SetBridge(std::make_unique<FailingAdsBridge>());
    StartManager();
    EXPECT_TRUE(Logged(LogType::Exception, "the ads plug-in is not there"));
    // The ads host comes third of four; the console after it is still made, and start-up ends.
    EXPECT_EQ(CountLines(LogType::Log,
                         "CustomResourceManager: Starts with plugins:\n"
                         "    Rova Configs Parser\n    Custom Quality Setup\n"
                         "    Tallivo\n    Rova Logger"),
              1);
    EXPECT_NE(platform::GameObject::Find("RovaLogger"), nullptr);
    // Actions waiting for the end of start-up depend on this flag, so it has to be set even after
    // a failure.
    EXPECT_TRUE(CustomResourcesManager::isInit);
    EXPECT_EQ(ActiveScene(), kGameScene);
}

TEST_F(StartupTest, ASecondManagerDestroysItself) {
    CustomResourcesManager* first = StartManager();
    Frames(2);
    platform::GameObject* second = platform::GameObject::Create("Second");
    second->AddComponent<CustomResourcesManager>();
    Frames(2);
    // The whole object goes, not just the component, and the first manager remains the instance.
    EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(CustomResourcesManager::Instance.get(), first);
    // The second manager must go before it starts any plug-ins, so the start is logged only once.
    EXPECT_EQ(CountLines(LogType::Log, "Starts with plugins:"), 1);
}

struct SceneCase {
    const char* what;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.what; }
    Settings settings;
    // False means that the start scene is still the active one after two more frames.
    bool switches;
};

class SceneSwitch : public StartupTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneSwitch, OpensBuildIndexOneOnlyFromTheStartScene) {
    StartManager(GetParam().settings);
    Frames(2);
    EXPECT_EQ(ActiveScene(), GetParam().switches ? kGameScene : "SceneCustomCode");
}

// The manager switches only if the switch is wanted, the active scene is the one named as the
// start scene, and no bundle downloader is due to open a scene itself. With bundles on but no
// scene named for them, the manager falls back to switching on its own.
INSTANTIATE_TEST_SUITE_P(
    Settings, SceneSwitch,
    ::testing::Values(
        SceneCase{"byDefault", {}, true},
        SceneCase{"notWanted", [](CustomResourcesManager& m) { m.shouldLoadNextScene = false; },
                  false},
        SceneCase{"otherStartScene",
                  [](CustomResourcesManager& m) { m.customCodeSceneName = "Elsewhere"; }, false},
        SceneCase{"bundlesOpenTheirScene",
                  [](CustomResourcesManager& m) {
                      m.enableAssetBundles = true;
                      // A named scene hands the switch over to the downloader, so the manager
                      // leaves the start scene open.
                      m.assetBundlesNextSceneName = "city";
                  },
                  false},
        SceneCase{"bundlesWithoutAScene",
                  [](CustomResourcesManager& m) { m.enableAssetBundles = true; }, true}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return info.param.what; });

TEST_F(StartupTest, AMissingGameSceneLeavesTheAppInTheStartScene) {
    // Puts the game scene at build index 5, so index 1, the one the manager opens, has nothing
    // behind it. The manager must then stay where it is instead of failing.
    platform::SceneManager::Register(kGameScene, 5, [](platform::Scene&) {});
    StartManager();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "SceneCustomCode");
}

TEST_F(StartupTest, ATestBuildWithTheEventConsoleStartsAFifthOfASecondLater) {
    // The fragment begins with a comma because it is spliced in after the members the project file
    // already has.
    files.projectFileMembers = R"(, "event-console": true)";
    WriteAssets();
    AddManager();
    Frames(3);
    // Three frames fall short of the delay of 0.2 seconds, and isLoading stays set meanwhile;
    // fifteen frames in all go past it.
    EXPECT_FALSE(CustomResourcesManager::isInit);
    EXPECT_TRUE(CustomResourcesManager::isLoading);
    Frames(12);
    EXPECT_TRUE(CustomResourcesManager::isInit);
    EXPECT_FALSE(CustomResourcesManager::isLoading);
}

// The project file has the last word over values set in the scene: the console is switched off on
// the manager here, yet it ends up on after the project file is read.
TEST_F(StartupTest, TheProjectInformationOverridesTheScenesAdAndConsoleSettings) {
    files.projectFileMembers =
        R"(, "cross_ad": true, "advertising_at_the_start": false, "start_screen_opacity": 0.5,)"
        R"( "enable_rovalogger_console": "false", "auto_interstitial_scenes": ["city"])";
    WriteAssets();
    CustomResourcesManager* m =
        StartManager([](CustomResourcesManager& m) { m.enableLogConsole = false; });
    EXPECT_TRUE(m->rovaEventsCrossAd);
    EXPECT_FALSE(m->rovaEventsAdAtStart);
    EXPECT_EQ(m->rovaEventsStartScreenOpacity, 0.5f);
    // The project file gives the text "false" here, not the JSON value false, and the console is
    // on in the end.
    EXPECT_TRUE(m->enableLogConsole);
    ASSERT_NE(m->rovaEventsAutoInterstitialScenes, nullptr);
    ASSERT_EQ(m->rovaEventsAutoInterstitialScenes->size(), 1u);
    // Each scene name in the project file becomes one entry of the list.
    EXPECT_EQ(m->rovaEventsAutoInterstitialScenes->front().name, "city");
    // Compares pointers: the ads host shares the manager's list and does not hold a copy.
    EXPECT_EQ(Ads::ccAutoInterstitialScenes, m->rovaEventsAutoInterstitialScenes);
}

TEST_F(StartupTest, NoAutomaticInterstitialsMeansNoSceneList) {
    // A scene list is given as well, to show that the disabling switch wins and the list stays
    // null.
    files.projectFileMembers =
        R"(, "disable_auto_interstitial": true, "auto_interstitial_scenes": ["city"])";
    WriteAssets();
    CustomResourcesManager* m = StartManager();
    EXPECT_FALSE(m->rovaEventsAutoInterstitial);
    EXPECT_FALSE(Ads::ccAutoInterstitial);
    EXPECT_EQ(m->rovaEventsAutoInterstitialScenes, nullptr);
}

struct DebugSwitchCase {
    const char* what;
    friend void PrintTo(const DebugSwitchCase& c, std::ostream* os) { *os << c.what; }
    // The JSON array as text, put straight into the project file.
    const char* plugins;
    bool tallivo;
    bool rovaEvents;
};

class DebugSwitches : public StartupTest, public ::testing::WithParamInterface<DebugSwitchCase> {};

// Follows each switch through two stages: the manager's own setting first, then the DebugMode of
// the living plug-in.
TEST_P(DebugSwitches, ThePluginNamesSwitchTheirDebugModesOn) {
    files.projectFileMembers = std::string(R"(, "debug_mode_for_plugins": )") + GetParam().plugins;
    WriteAssets();
    CustomResourcesManager* m = StartManager();
    Frames(2);
    EXPECT_EQ(m->tallivoDebugMode, GetParam().tallivo);
    EXPECT_EQ(m->rovaEventsDebugMode, GetParam().rovaEvents);
    ASSERT_NE(Analytics::Instance.get(), nullptr);
    EXPECT_EQ(Analytics::Instance->DebugMode, GetParam().tallivo);
    ASSERT_NE(Ads::Instance.get(), nullptr);
    EXPECT_EQ(Ads::Instance->DebugMode, GetParam().rovaEvents);
}

// Plug-in names are matched regardless of case, and an unknown name switches nothing on and does
// no harm. The first row also shows that one plug-in's name leaves the other alone.
INSTANTIATE_TEST_SUITE_P(
    Project, DebugSwitches,
    ::testing::Values(DebugSwitchCase{"tallivo", R"(["Tallivo"])", true, false},
                      DebugSwitchCase{"bothAnyCase", R"(["rovaevents", "TALLIVO"])", true, true},
                      DebugSwitchCase{"unknown", R"(["Nothing"])", false, false}),
    [](const ::testing::TestParamInfo<DebugSwitchCase>& info) { return info.param.what; });

// Each setting with the plug-in field it is pushed into.
struct PushCase {
    const char* what;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(CustomResourcesManager&)> change;
    // True once the plug-in field holds the value that change asks for. It must be false under the
    // default settings, or the test could not see the push.
    std::function<bool()> pushed;
    // Writes a different value straight into the plug-in field, behind the manager's back.
    std::function<void()> disturb;
};

class Pushing : public StartupTest, public ::testing::WithParamInterface<PushCase> {};

// The second half shows that the manager writes its settings every frame and not only when they
// change. To change such a field for good, set it on the manager; a value written to the plug-in's
// static field lasts until the next frame.
TEST_P(Pushing, AChangedSettingReachesItsPluginFieldOnTheNextFrame) {
    CustomResourcesManager* m = StartManager();
    // Makes sure the default differs from the wanted value, so that the later check proves
    // something.
    EXPECT_FALSE(GetParam().pushed());
    GetParam().change(*m);
    Frame();
    EXPECT_TRUE(GetParam().pushed());
    // Whoever else writes the field is put right on the next frame.
    GetParam().disturb();
    EXPECT_FALSE(GetParam().pushed());
    Frame();
    EXPECT_TRUE(GetParam().pushed());
}

// Each row picks a value away from the default, so settings that are on by default are switched
// off and checked negated. The opacity of 0.25 has an exact float form, which makes the plain
// comparison reliable. A new setting pushed by the manager needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Fields, Pushing,
    ::testing::Values(
        PushCase{"tallivoDebugMode", [](auto& m) { m.tallivoDebugMode = true; },
                 [] { return Analytics::ccDebugMode; }, [] { Analytics::ccDebugMode = false; }},
        PushCase{"rovaEventsDebugMode", [](auto& m) { m.rovaEventsDebugMode = true; },
                 [] { return Ads::ccDebugMode; }, [] { Ads::ccDebugMode = false; }},
        PushCase{"rovaEventsAutoInterstitial",
                 [](auto& m) { m.rovaEventsAutoInterstitial = false; },
                 [] { return !Ads::ccAutoInterstitial; }, [] { Ads::ccAutoInterstitial = true; }},
        PushCase{"rovaEventsCrossAd", [](auto& m) { m.rovaEventsCrossAd = true; },
                 [] { return Ads::ccCrossAd; }, [] { Ads::ccCrossAd = false; }},
        PushCase{"rovaEventsAdAtStart", [](auto& m) { m.rovaEventsAdAtStart = false; },
                 [] { return !Ads::ccAdAtStart; }, [] { Ads::ccAdAtStart = true; }},
        PushCase{"rovaEventsStartScreenOpacity",
                 [](auto& m) { m.rovaEventsStartScreenOpacity = 0.25f; },
                 [] { return Ads::ccStartScreenOpacity == 0.25f; },
                 [] { Ads::ccStartScreenOpacity = 1; }},
        PushCase{"rovaEventsAutoPause", [](auto& m) { m.rovaEventsAutoPause = true; },
                 [] { return Ads::ccAutoPause; }, [] { Ads::ccAutoPause = false; }},
        PushCase{"enableLogConsole", [](auto& m) { m.enableLogConsole = false; },
                 [] { return !Console::ccEnableConsole; }, [] { Console::ccEnableConsole = true; }},
        PushCase{"consoleFontSize", [](auto& m) { m.consoleFontSize = 40; },
                 [] { return Console::ccFontSize == 40; }, [] { Console::ccFontSize = 25; }},
        PushCase{"consoleLineSize", [](auto& m) { m.consoleLineSize = 50; },
                 [] { return Console::ccLineSize == 50; }, [] { Console::ccLineSize = 300; }},
        PushCase{"cqsCustomMode", [](auto& m) { m.cqsCustomMode = true; },
                 [] { return Quality::ccCustomMode; }, [] { Quality::ccCustomMode = false; }}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.what; });

TEST_F(StartupTest, TheSceneListIsHandedOverAsTheSameListObject) {
    CustomResourcesManager* m = StartManager();
    // A new list object replaces whatever was there. Since the pointer itself is handed over,
    // later edits to the list are seen on both sides.
    m->rovaEventsAutoInterstitialScenes =
        std::make_shared<RovaEvents::AutoInterstitialScene::List>();
    Frame();
    EXPECT_EQ(Ads::ccAutoInterstitialScenes, m->rovaEventsAutoInterstitialScenes);
}

// No frame runs here: the switches must be set as the manager wakes, before a plug-in is made that
// would otherwise start with its own settings. The console has not set itself up at this point.
TEST_F(StartupTest, TheManagerSwitchesEveryPluginToItsSettingsWhenItWakes) {
    AddManager();
    EXPECT_TRUE(Ads::customCodeEnable);
    EXPECT_TRUE(Analytics::customCodeEnable);
    EXPECT_TRUE(Console::customCodeEnable);
    EXPECT_TRUE(Quality::customCodeEnable);
    EXPECT_FALSE(Console::customCodeIsInit);
}

TEST_F(StartupTest, TheShippedAssetsStartAllFourPluginsAndTheConsoleFindsItsImages) {
    // The test needs SKYFARE_ROOT to point at the project directory; without it the test fails
    // rather than being skipped.
    const char* root = std::getenv("SKYFARE_ROOT");
    ASSERT_NE(root, nullptr);
    // Replaces the fixture's own assets with the shipped ones, so it has to come before the
    // manager starts and reads them.
    platform::Application::SetAssetsPath((std::filesystem::path(root) / "assets").string());
    CustomResourcesManager* manager = StartManager();
    // Done after the start, so that quality levels changed by the quality plug-in do not carry
    // over into later tests.
    platform::QualitySettings::Reset();
    EXPECT_EQ(manager->classes, (std::vector<std::string>{"CustomQualitySetup", "EventManager",
                                                          "RovaEvents", "RovaLoggerConsole"}));
    for (const char* name : {"CustomQualitySetup", "Tallivo", "RovaEvents", "RovaLogger"})
        EXPECT_NE(platform::GameObject::Find(name), nullptr) << name;
    for (const auto& image : {Console::checkboxFalseImage, Console::checkboxTrueImage}) {
        ASSERT_NE(image, nullptr);
        const auto& pixels = image->pixels();
        // A non-null image is not enough, since one whose pixels were never filled would be all
        // zeros. One non-zero byte shows that its picture was loaded.
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](auto b) { return b != 0; }))
            << image->name << " stayed blank";
    }
}

}  // namespace
}  // namespace CustomCode::testing
