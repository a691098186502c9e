/*
 * Takes the framework from the start scene to a running game, then keeps its plug-ins supplied
 * with settings. Awake makes the configuration reader, Start waits for it, and LoadPlugin overlays
 * the project settings on the scene's, creates the plug-ins and hands over to StartApp, which ends
 * start-up through FinishStartup. Update copies this object's fields into the plug-ins' static
 * fields, so a lasting change has to be made here and not there. OnGUI draws one debug screen at a
 * time, chosen by debugMenuState. The start-up flags and the waiting queue are static, while
 * settings and menu state belong to the one kept instance.
 */
#include "startup/CustomResourcesManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Screen.h"
#include "platform/files/Resources.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUIStyle.h"
#include "platform/ui/Image.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/SingleInstance.h"
#include "sdk/core/WaitingActions.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/core/logging/RovaLoggerConsole.h"
#include "sdk/core/menu/MenuGrid.h"
#include "startup/CustomResourcesManagerAssetBundles.h"
#include "template/quality/CustomQualitySetup.h"

namespace CustomCode {

namespace {

using Console = RovaLogging::RovaLoggerConsole;
using Ads = RovaEvents::RovaEvents;
using Analytics = Tallivo::EventManager;
using Quality = CustomQualitySetup::CustomQualitySetup;
using RovaConfigsParser::RovaParseJsonConfig;

constexpr const char* kConsoleName = "RovaLoggerConsole";

// Target and value may differ in type as long as they compare and assign. A shared_ptr is compared
// by pointer, so a scene list edited in place does not count as different.
template <typename T, typename V>
void WriteIfDifferent(T& target, const V& value) {
    if (target != value) target = value;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A plug-in object of its own, kept across scene loads from the start: the switch to the first
// game scene may come at the end of the frame it was made in, before it could keep itself.
platform::GameObject* PluginObject(const char* name) {
    platform::GameObject* object = platform::GameObject::Create(name);
    platform::GameObject::DontDestroyOnLoad(object);
    return object;
}

}  // namespace

void CustomResourcesManager::isInitPlugin(std::function<void()> callback) {
    RovaUtils::RunOrQueue(isInit, EndInit, std::move(callback));
}

void CustomResourcesManager::FinishStartup() {
    // An action may register another one; it runs in this same pass.
    RovaUtils::RunQueued(EndInit);
    // Set only after the queue has run: an action that calls isInitPlugin meanwhile still finds
    // start-up open and is queued behind the others instead of running nested inside the caller.
    isInit = true;
    isLoading = false;
    Console::customCodeIsInit = true;
}

void CustomResourcesManager::Reset() {
    Instance.reset();
    isInit = false;
    isLoadScript = false;
    isLoading = false;
    EndInit.clear();
}
// The constant exists for its initialiser, which registers Reset before main or at the latest
// before this file's code is first used; nothing reads its value.
[[maybe_unused]] const bool kCustomResourcesManagerStateRegistered =
    platform::ClassState::Register("CustomResourcesManager", &CustomResourcesManager::Reset);

void CustomResourcesManager::OnApplicationInactive() {
    Ads::OnApplicationInactive();
}

void CustomResourcesManager::Awake() {
    // A later manager stops here, before it can touch the reader or overwrite the plug-ins' fields
    // with its own settings.
    if (!RovaUtils::KeepFirstInstance(this, Instance)) return;
    RovaParseJsonConfig::CreateIfMissing();
    pluginsNames += "    Rova Configs Parser\n";
    Console::customCodeEnable = true;
    Ads::customCodeEnable = true;
    Analytics::customCodeEnable = true;
    Quality::customCodeEnable = true;
    // The scene's values may not have reached this object yet, so this push can carry the member
    // defaults; LoadPlugin and Update push again later.
    ThrowParameters();
}

void CustomResourcesManager::Start() {
    // A rejected manager can still get its Start call before its object is gone, and must not wait
    // for the reader.
    if (Instance.get() != this) return;
    // With files on disk the reader is done while it is being made, before the scene has set
    // this object's settings and outside any frame; waiting from here keeps both in order.
    platform::Ref<CustomResourcesManager> self(this);
    // The callback holds a Ref and not this, because the reader may call it after the manager has
    // gone; self.get() then gives null and nothing is loaded.
    RovaParseJsonConfig::isParseEnd([self] {
        if (CustomResourcesManager* manager = self.get()) manager->LoadPlugin();
    });
}

void CustomResourcesManager::Update() {
    // A later manager that has not gone yet must not fight the first one.
    if (Instance.get() != this) return;
    ThrowParameters();
}

void CustomResourcesManager::ThrowParameters() {
    WriteIfDifferent(CustomResourcesManagerAssetBundles::nextSceneName, assetBundlesNextSceneName);
    WriteIfDifferent(Analytics::ccDebugMode, tallivoDebugMode);
    WriteIfDifferent(Ads::ccDebugMode, rovaEventsDebugMode);
    WriteIfDifferent(Ads::ccAutoInterstitial, rovaEventsAutoInterstitial);
    WriteIfDifferent(Ads::ccAutoInterstitialScenes, rovaEventsAutoInterstitialScenes);
    WriteIfDifferent(Ads::ccCrossAd, rovaEventsCrossAd);
    WriteIfDifferent(Ads::ccAdAtStart, rovaEventsAdAtStart);
    WriteIfDifferent(Ads::ccStartScreenOpacity, rovaEventsStartScreenOpacity);
    WriteIfDifferent(Ads::ccAutoPause, rovaEventsAutoPause);
    WriteIfDifferent(Console::ccEnableConsole, enableLogConsole);
    WriteIfDifferent(Console::ccFontSize, consoleFontSize);
    WriteIfDifferent(Console::ccLineSize, consoleLineSize);
    WriteIfDifferent(Quality::ccCustomMode, cqsCustomMode);
}

const std::vector<std::pair<const char*, CustomResourcesManager::SettingField>>&
CustomResourcesManager::Settings() {
    using M = CustomResourcesManager;
    // Built once, on the first call. Member pointers name fields and not one object's values, so
    // the table serves any manager. The order matters to ApplyProjectInfo, which takes the first
    // match.
    static const std::vector<std::pair<const char*, SettingField>> settings = {
        {"customCodeSceneName", &M::customCodeSceneName},
        {"shouldLoadNextScene", &M::shouldLoadNextScene},
        {"debugMenu", &M::debugMenu},
        {"assetBundlesNextSceneName", &M::assetBundlesNextSceneName},
        {"tallivoDebugMode", &M::tallivoDebugMode},
        {"rovaEventsAutoInterstitial", &M::rovaEventsAutoInterstitial},
        {"rovaEventsCrossAd", &M::rovaEventsCrossAd},
        {"rovaEventsAdAtStart", &M::rovaEventsAdAtStart},
        {"rovaEventsStartScreenOpacity", &M::rovaEventsStartScreenOpacity},
        {"rovaEventsDebugMode", &M::rovaEventsDebugMode},
        {"rovaEventsAutoPause", &M::rovaEventsAutoPause},
        {"enableLogConsole", &M::enableLogConsole},
        {"consoleFontSize", &M::consoleFontSize},
        {"consoleLineSize", &M::consoleLineSize},
        {"cqsCustomMode", &M::cqsCustomMode},
        {"enableAssetBundles", &M::enableAssetBundles},
        {"enableTallivo", &M::enableTallivo},
        {"enableRovaEvents", &M::enableRovaEvents},
        {"enableRovaLogger", &M::enableRovaLogger},
        {"enableCustomQualitySetup", &M::enableCustomQualitySetup},
        {"gridX", &M::gridX},
        {"gridY", &M::gridY},
    };
    return settings;
}

void CustomResourcesManager::ApplyProjectInfo() {
    const std::optional<RovaConfigsParser::RovaProjectInfo> info =
        RovaParseJsonConfig::GetRovaProjectInfo();
    if (!info) {
        logger->LogError("No project information; the scene's settings stay");
        return;
    }
    // The project states this one the other way round: disableAutoInterstitial true gives
    // rovaEventsAutoInterstitial false.
    rovaEventsAutoInterstitial = !info->disableAutoInterstitial();
    rovaEventsCrossAd = info->crossAd();
    rovaEventsAdAtStart = info->advertisingAtTheStart();
    rovaEventsStartScreenOpacity = info->startScreenOpacity();
    // The project can only switch the console on; a false here leaves the scene's choice alone.
    if (info->enableRovaLoggerConsole()) enableLogConsole = true;

    // The reader gives "True", "False" or nothing.
    if (!info->customCodeDebug().empty()) debugMenu = info->customCodeDebug() == "True";

    for (const std::string& name : info->debugModeForPlugins()) {
        // Matching ignores case and looks for the text anywhere in the field name: "Tallivo"
        // becomes "tallivodebugmode", which is found in tallivoDebugMode. A name without a match
        // changes nothing, and a plug-in left out of the list keeps its scene setting.
        const std::string wanted = Lower(name) + "debugmode";
        for (const auto& [field, member] : Settings()) {
            const auto* flag = std::get_if<bool CustomResourcesManager::*>(&member);
            if (!flag || Lower(field).find(wanted) == std::string::npos) continue;
            // flag points to the table's member pointer, so the first star yields that pointer and
            // the arrow-star applies it to this object.
            this->** flag = true;
            break;
        }
    }

    // Tested after the override above, so a project that disables auto interstitials leaves the
    // scene list as it was.
    if (rovaEventsAutoInterstitial && info->autoInterstitialScenes())
        rovaEventsAutoInterstitialScenes =
            RovaEvents::AutoInterstitialScene::UpdateList(rovaEventsAutoInterstitialScenes, false);
}

// Name and enable flag are tested together, so a disabled plug-in falls through and creates
// nothing. The content name need not be the object's name: "EventManager" makes the object
// "Tallivo". The log line is added after AddComponent, so a plug-in that throws is not listed.
void CustomResourcesManager::CreatePlugin(const std::string& name) {
    if (name == "RovaEvents" && enableRovaEvents) {
        PluginObject("RovaEvents")->AddComponent<Ads>();
        pluginsNames += "    Rova Events\n";
    } else if (name == "CustomQualitySetup" && enableCustomQualitySetup) {
        PluginObject("CustomQualitySetup")->AddComponent<Quality>();
        pluginsNames += "    Custom Quality Setup\n";
    } else if (name == "EventManager" && enableTallivo) {
        PluginObject("Tallivo")->AddComponent<Analytics>();
        pluginsNames += "    Tallivo\n";
    } else if (name == kConsoleName && enableRovaLogger) {
        platform::GameObject* object = PluginObject("RovaLogger");
        // The image renderer goes first: the console shows its check marks on it when made.
        object->AddComponent<platform::Image>();
        object->AddComponent<Console>();
        pluginsNames += "    Rova Logger\n";
    }
}

void CustomResourcesManager::LoadPlugin() {
    // The reader reports the end again after every later file; the plug-ins are made once.
    if (isLoadScript) return;
    // Set before the work begins, so a further report from the reader during creation returns at
    // the guard above.
    isLoadScript = true;
    isLoading = true;

    ApplyProjectInfo();
    // Some plug-ins read their settings once, when they are made: they get the final ones.
    ThrowParameters();

    classes.clear();
    for (const platform::TextAsset& asset : platform::Resources::LoadAllText(CUSTOM_ITEM_PATH))
        classes.push_back(asset.name);
    // Moves the console behind the other plug-ins without changing their order: EventManager,
    // RovaLoggerConsole, RovaEvents becomes EventManager, RovaEvents, RovaLoggerConsole.
    std::stable_partition(classes.begin(), classes.end(),
                          [](const std::string& name) { return name != kConsoleName; });

    if (enableAssetBundles) gameObject().AddComponent<CustomResourcesManagerAssetBundles>();
    for (const std::string& name : classes) {
        // Caught per plug-in, so one that fails is logged and the rest are still created.
        try {
            CreatePlugin(name);
        } catch (const std::exception& e) {
            logger->LogException(e);
        } catch (...) {
            logger->LogException(std::current_exception());
        }
    }

    // Each entry ends in a newline; the last one is dropped so the log message does not end in an
    // empty line.
    if (!pluginsNames.empty()) pluginsNames.pop_back();
    logger->Log("Starts with plugins:\n" + pluginsNames);

    const auto info = RovaParseJsonConfig::GetRovaProjectInfo();
    const auto build = RovaParseJsonConfig::GetRovaBuildParams();
    // The console of a test build gets a moment to pick up the start-up lines.
    if (info && info->eventConsole() && build && build->build_type() == "test")
        StartCoroutine(StartAppAfter(0.2f));
    else
        StartApp();
}

// Until the wait is over isInit stays false and isLoading true, so actions passed to isInitPlugin
// keep waiting too.
platform::Routine CustomResourcesManager::StartAppAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    StartApp();
}

void CustomResourcesManager::StartApp() {
    // The bundle downloader opens a scene only when it has a name. With bundles enabled and an
    // empty name, this manager therefore still has to open the first scene itself.
    if (shouldLoadNextScene && (!enableAssetBundles || assetBundlesNextSceneName.empty())) {
        try {
            if (platform::SceneManager::GetActiveScene().name() == customCodeSceneName)
                platform::SceneManager::LoadScene(1);
        } catch (...) {
            // The app stays in the start scene.
        }
    }
    // Reached on every path: after a failed load, without any scene change, and while the bundle
    // downloader may still be working.
    FinishStartup();
}

void CustomResourcesManager::OnGUI() {
    if (Instance.get() != this || !debugMenu) return;
    // The plug-in buttons sit in the first two cells of the grid the plug-ins' menus use.
    const RovaUtils::MenuGrid grid = RovaUtils::LayOutMenu(2, gridX, gridY);
    // Stored before the switch because DrawMainMenu and DrawExitButton place their parts from
    // these fields.
    dx = grid.dx;
    dy = grid.dy;
    MenuRect = grid.box;
    switch (debugMenuState) {
        case DebugMenuState::Main:
            DrawMainMenu(grid.cells[0], grid.cells[1]);
            break;
        case DebugMenuState::Tallivo:
            Analytics::DrawDebugMenu();
            DrawExitButton();
            break;
        case DebugMenuState::RovaEvents:
            // Without a live ads host only the Exit button is drawn, so the user can still get
            // back.
            if (Ads* host = Ads::Instance.get()) host->DrawDebugMenu();
            DrawExitButton();
            break;
    }
}

void CustomResourcesManager::DrawMainMenu(const platform::Rect& tallivoCell,
                                          const platform::Rect& rovaEventsCell) {
    // Showing the main screen switches both debug modes on; the next ThrowParameters passes them
    // to the plug-ins, and closing the menu does not switch them off.
    tallivoDebugMode = true;
    rovaEventsDebugMode = true;
    const platform::GUISkin& skin = platform::GUI::skin();
    // A copy, so the alignment and font size set here do not change the skin's own box style. The
    // font follows the shorter side: 720 gives 40.
    platform::GUIStyle box = skin.box;
    box.alignment = platform::TextAnchor::UpperLeft;
    box.fontSize = static_cast<int>(std::min(MenuRect.width, MenuRect.height) / 18);
    platform::GUI::Box(
        MenuRect,
        platform::GUIContent(
            "Custom Code Debug Menu\nPlugin: Custom Code\nCurrent Position: Plugins"),
        box);
    if (enableTallivo && platform::GUI::Button(tallivoCell, platform::GUIContent("Tallivo")))
        OpenPluginMenu(DebugMenuState::Tallivo);
    if (enableRovaEvents &&
        platform::GUI::Button(rovaEventsCell, platform::GUIContent("RovaEvents")))
        OpenPluginMenu(DebugMenuState::RovaEvents);
    if (!enableTallivo && !enableRovaEvents) {
        platform::GUIStyle label = skin.label;
        label.alignment = platform::TextAnchor::UpperCenter;
        platform::GUI::Label(
            {MenuRect.x, static_cast<float>(2 * dy), MenuRect.width, static_cast<float>(4 * dy)},
            platform::GUIContent("No compatible plugins enabled"), label);
    }
}

void CustomResourcesManager::DrawExitButton() {
    // The bottom right cell of the menu box: with x 10, width 300 and dx 100 the button starts at
    // 210 and ends at the box's edge, 310.
    const platform::Rect exit{MenuRect.x + MenuRect.width - static_cast<float>(dx),
                              MenuRect.y + MenuRect.height - static_cast<float>(dy),
                              static_cast<float>(dx), static_cast<float>(dy)};
    if (platform::GUI::Button(exit, platform::GUIContent("Exit"))) ClosePluginMenu();
}

void CustomResourcesManager::OpenPluginMenu(DebugMenuState state) {
    // The same plug-in counts as open only while debugMenu is on; if it was switched off
    // meanwhile, the call goes on and shows the menu again.
    if (state == DebugMenuState::Main || (debugMenu && debugMenuState == state)) return;
    if (debugMenuState != DebugMenuState::Main) {
        // Another plug-in's menu gives way; what was hidden before stays to be put back.
        const bool shown = shownForPlugin_;
        // Closing clears shownForPlugin_ and may hide the menu, hence the copy taken before. Going
        // from ads to Tallivo after a hidden start, the flag ends up true again, and the final
        // close hides the menu.
        ClosePluginMenu();
        shownForPlugin_ = shown;
    }
    if (!debugMenu) {
        debugMenu = true;
        shownForPlugin_ = true;
    }
    debugMenuState = state;
    if (state == DebugMenuState::Tallivo)
        Analytics::ccDebugMenu = true;
    else
        Ads::ccDebugMenu = true;
}

void CustomResourcesManager::ClosePluginMenu() {
    if (debugMenuState == DebugMenuState::Main) return;
    if (debugMenuState == DebugMenuState::Tallivo)
        Analytics::CloseDebugMenu();
    else if (Ads* host = Ads::Instance.get())
        host->CloseDebugMenu();
    debugMenuState = DebugMenuState::Main;
    // Hides the menu only if OpenPluginMenu had shown it; a menu the settings had on returns to
    // its main screen.
    if (shownForPlugin_) debugMenu = false;
    shownForPlugin_ = false;
}

}  // namespace CustomCode
