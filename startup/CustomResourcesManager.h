#pragma once
// The start-up manager of the start scene: waits for the configuration files, creates the
// framework's plug-ins in a fixed order, opens the first game scene and tells everyone who
// waits for the end of start-up. While it lives (for the whole process) it pushes its settings
// into the plug-ins' cc fields every frame and draws a debug menu that leads into the
// plug-ins' own menus. One manager per process; a later one destroys its object.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/gui/GuiTypes.h"
#include "sdk/core/logging/RovaLogger.h"
#include "sdk/events/RovaEvents.h"

namespace CustomCode {

enum class DebugMenuState { Main = 1, RovaEvents = 2, Tallivo = 3 };

class CustomResourcesManager : public platform::Behaviour {
  public:
    // Content folder whose text assets name the plug-ins to create.
    static constexpr const char* CUSTOM_ITEM_PATH = "CustomCode";

    // A setting of the start scene, named as the scene's data and the project's debug switches
    // name it.
    using SettingField =
        std::variant<bool CustomResourcesManager::*, int CustomResourcesManager::*,
                     float CustomResourcesManager::*, std::string CustomResourcesManager::*>;
    // Every setting below with a plain value (all but the scene list), in declaration order.
    static const std::vector<std::pair<const char*, SettingField>>& Settings();

    // ---- for everyone who waits for start-up ----
    // Runs callback now when start-up has ended, otherwise once when it ends.
    static void isInitPlugin(std::function<void()> callback);
    // Runs every waiting action once, marks start-up as ended and tells the log console.
    static void FinishStartup();
    // Forwards the app's inactivity to the ads SDK.
    void OnApplicationInactive();
    // Back to the state before start-up: no manager, nothing loaded, nobody waiting
    // (in-process tests).
    static void Reset();

    // ---- lifecycle ----
    // One manager per process; creates the configuration reader, switches the plug-ins to the
    // manager's settings and pushes them.
    void Awake() override;
    // Waits for the configuration files, then LoadPlugin (the scene's settings are in place).
    void Start() override;
    // Pushes the settings into the plug-ins (ThrowParameters).
    void Update() override;
    // Draws the debug menu when debugMenu is on.
    void OnGUI() override;

    // ---- the plug-ins' menus ----
    // Opens a plug-in's own menu (the main screen's buttons do; the desktop's F9 opens the ads
    // SDK's at once, in place of a hidden menu too). It stays until ClosePluginMenu or its Exit
    // button.
    void OpenPluginMenu(DebugMenuState state);
    // Closes the plug-in's menu that is open: back to the main screen, or hidden again when the
    // menu was hidden before OpenPluginMenu showed it. Nothing when no plug-in's menu is open.
    void ClosePluginMenu();

    // ---- steps, public for tests ----
    // Writes each setting into its plug-in field when the two differ.
    void ThrowParameters();
    // Once per process, when the configuration files are read: takes the project settings,
    // creates the plug-ins named by the content, logs them and starts the app.
    void LoadPlugin();
    // Opens build index 1 from the start scene (unless the bundle downloader does), then
    // FinishStartup.
    void StartApp();

    // ---- settings of the start scene ----
    std::string customCodeSceneName = "SceneCustomCode";
    bool shouldLoadNextScene = true;
    bool debugMenu = false;
    // Scene the content-bundle downloader opens.
    std::string assetBundlesNextSceneName;
    bool tallivoDebugMode = false;
    bool rovaEventsAutoInterstitial = true;
    std::shared_ptr<RovaEvents::AutoInterstitialScene::List> rovaEventsAutoInterstitialScenes;
    bool rovaEventsCrossAd = false;
    bool rovaEventsAdAtStart = true;
    float rovaEventsStartScreenOpacity = 0.95f;
    bool rovaEventsDebugMode = false;
    bool rovaEventsAutoPause = false;
    bool enableLogConsole = true;
    int consoleFontSize = 25;
    int consoleLineSize = 300;
    bool cqsCustomMode = false;
    bool enableAssetBundles = false;
    bool enableTallivo = true;
    bool enableRovaEvents = true;
    bool enableRovaLogger = true;
    bool enableCustomQualitySetup = true;
    // Debug menu grid.
    int gridX = 3;
    int gridY = 6;

    // ---- state ----
    // The created plug-ins, one indented line each, for the start-up log.
    std::string pluginsNames;
    // Plug-in names of the content, in creation order.
    std::vector<std::string> classes;
    DebugMenuState debugMenuState = DebugMenuState::Main;
    // Debug menu cell size and rectangle, as last drawn.
    int dx = 0;
    int dy = 0;
    platform::Rect MenuRect;

    // ---- class-wide state ----
    static inline platform::Ref<CustomResourcesManager> Instance;
    // Set once start-up has ended.
    static inline bool isInit = false;
    // Set once LoadPlugin has run (it runs once per process).
    static inline bool isLoadScript = false;
    // Set while the app is being started (between the plug-ins and the end of start-up).
    static inline bool isLoading = false;
    // Actions run once when start-up ends.
    static inline std::vector<std::function<void()>> EndInit;
    static inline const std::shared_ptr<RovaLogging::RovaLogger> logger =
        RovaLogging::RovaLogger::GetInstance("CustomResourceManager: ");

  private:
    // OpenPluginMenu showed a menu the settings kept hidden.
    bool shownForPlugin_ = false;

    void ApplyProjectInfo();
    // Creates the plug-in the content names; nothing for an unknown or disabled one.
    void CreatePlugin(const std::string& name);
    platform::Routine StartAppAfter(float seconds);
    void DrawMainMenu(const platform::Rect& tallivoCell, const platform::Rect& rovaEventsCell);
    void DrawExitButton();
};

}  // namespace CustomCode
