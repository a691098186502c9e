#pragma once
// The ads and events SDK's host: the one scene object through which the game talks to the
// native advertising plug-in. Once the configuration files are read it registers with the
// plug-in as the receiver of every unit's messages; from then on it forwards scene changes,
// pauses, resumes, app inactivity and orientation changes to the plug-in, turns the plug-in's
// messages into the events of Ad, Policy, Sharing and Internet, and draws the SDK's debug menu.
// One host per process; it survives scene loads, and a later one destroys itself at set-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/device/Screen.h"

namespace RovaEvents {

class Menu;

// A scene in the list of scenes whose entry may show an interstitial.
struct AutoInterstitialScene {
    using List = std::vector<AutoInterstitialScene>;

    std::string name;
    // The scene is listed but its entry shows nothing.
    bool skip = false;

    // source when it exists; otherwise a new list with one record per scene the project
    // information names (none when it names none). With fromInspector each record of source
    // whose name the project information does not list is marked skip.
    static std::shared_ptr<List> UpdateList(std::shared_ptr<List> source, bool fromInspector);
};

class RovaEvents : public platform::Behaviour {
  public:
    static constexpr const char* CUSTOM_CODE_SCENE_NAME = "SceneCustomCode";
    // A root object of this name keeps its scene's entry from showing an interstitial.
    static constexpr const char* NO_NEW_SCENE_EVENT = "NoNewSceneInterstitial";
    // Settings-store key of the day of the year a start-of-day interstitial was last shown.
    static constexpr const char* NAME_LAST_STARTUP_DAY = "LastStartupDay";
    // The name the host's object takes, by which the plug-in addresses its messages.
    static constexpr const char* OBJECT_NAME = "RovaEvents";

    // ---- for the game, the template and the start-up manager ----
    // Runs callback now when set-up is complete, else when it completes.
    static void isInitPlugin(std::function<void()> callback);
    // The app stopped being active: raises ApplicationInactiveEvent.
    static void OnApplicationInactive();
    // Whether a start-of-day interstitial screen should be shown; false without a host.
    static bool isShowStartPopup();
    // Whether the plug-in accepted the interstitial listener at the start-of-day query.
    static bool isShowExitPopup();
    // Builds the debug menu once and draws it (the start-up manager's overlay calls this).
    void DrawDebugMenu();
    // Clears DebugMenu and sends the menu back to its main folder.
    void CloseDebugMenu();
    // Turns the forwarding of scene changes, pauses, resumes, inactivity and orientation
    // changes to the plug-in on or off; the five subscriptions exist once each while it is on.
    void SetAutoInterstitial(bool value);
    // Whether the live host's DebugMode is on (the facades' debug lines follow it).
    static bool HostDebugMode();
    // Writes text through the SDK logger when the live host's DebugMode is on.
    static void DebugLine(const std::string& text);
    // Back to the start-up state: no host, not set up, no object name, the start-up manager's
    // settings as they start, the start-of-day query not yet asked, no subscribers on the
    // host's events and no forwarding (in-process tests).
    static void Reset();

    // ---- messages from the plug-in to the object "RovaEvents" ----
    void onAdEvent(const std::string& events);
    void onCrossClicked();
    void onInterstitialLoaded();
    void onInterstitialFailed();
    void onPolicyHandler(const std::string& events);
    void onShareHandler(const std::string& resultJsonString);
    void onInternetConnection(const std::string& isConnection);

    // ---- lifecycle ----
    // Registers the message handlers and waits for the configuration files (then LoadPlugin).
    void Awake() override;
    // Takes the start-up manager's settings, watches the active scene, the time scale and the
    // screen orientation (the live host only).
    void Update() override;
    // Draws the debug menu when DebugMenu is on and no start-up manager draws it.
    void OnGUI() override;
    // Set-up: the first host becomes Instance and registers with the plug-in; a later one
    // destroys its object.
    void LoadPlugin();
    // Records the active scene and, when its entry may show one, raises NewSceneEvent.
    void SetNewLevel();

    // ---- object settings ----
    bool DebugMode = false;
    bool DebugMenu = false;
    bool AutoInterstitial = true;
    // Scenes whose entry may show an interstitial; none lets every scene do so.
    std::shared_ptr<AutoInterstitialScene::List> autoInterstitialScenes;
    // Pause game time and sound while an interstitial is on screen.
    bool AutoPause = false;
    // Kept for the game; the host does not act on them.
    bool HandleController = false;
    bool CrossAd = false;
    bool AdAtStart = true;
    float StartScreenOpacity = 0.95f;
    int InterstitialDelay = 60;
    // Set by a caller to switch the menu's highlight off.
    std::string btnIdxOut;
    // Scene-change detector: the scene last recorded and the seconds counted since.
    std::string currentLevel;
    float time = 0;
    float currentTimescale = 1;
    platform::ScreenOrientation CurrentOrientation = platform::ScreenOrientation::Unknown;

    // ---- class-wide state ----
    static inline platform::Ref<RovaEvents> Instance;
    static inline bool isInit = false;
    // The host object's name once set up; empty before.
    static inline std::string currentObjectName;
    // Set by the start-up manager; the cc settings then override the object's settings.
    static inline bool customCodeEnable = false;
    static inline bool ccDebugMode = false;
    static inline bool ccDebugMenu = false;
    static inline bool ccHandleController = false;
    static inline bool ccAutoInterstitial = false;
    static inline std::shared_ptr<AutoInterstitialScene::List> ccAutoInterstitialScenes;
    static inline bool ccCrossAd = false;
    static inline bool ccAdAtStart = false;
    static inline float ccStartScreenOpacity = 0.95f;
    static inline bool ccAutoPause = false;
    static inline int ccInterstitialDelay = 60;
    // Set while the game is in a moment no automatic interstitial may break into (on this
    // game, a ride with a group on board): the plug-in then hears of no scene change, pause,
    // resume, loss of focus or turn of the screen, so it has no moment to show one at. It
    // takes effect at once, whatever AutoInterstitial says; the forwarding itself is left as
    // AutoInterstitial has it.
    static inline bool holdAutoInterstitials = false;
    // Start-of-day query.
    static inline bool ListenerReady = false;
    static inline bool shown = false;
    static inline bool firstShow = false;
    static inline bool adsLoaded = false;
    static inline bool TokenCancel = false;

    static inline platform::Event<> NewSceneEvent;
    static inline platform::Event<> PauseEvent;
    static inline platform::Event<> ResumeEvent;
    static inline platform::Event<> ApplicationInactiveEvent;
    static inline platform::Event<> OrientationChangeEvent;
    static inline platform::Event<> InterstitialLoadedEvent;
    static inline platform::Event<> InterstitialFailedEvent;
    static inline platform::Event<> EndInit;

    RovaEvents();
    ~RovaEvents() override;

  private:
    // Copies the cc settings over the object's (set-up step 3, and every frame).
    void TakeCustomCodeSettings();
    void OnInterstitialLoadedHandler();
    void OnInterstitialFailedHandler() {}
    // The start-of-day query without its guard.
    static bool StartPopupDue();

    // The five forwarding subscriptions while AutoInterstitial is on.
    static inline std::vector<platform::EventToken> forwardingTokens;
    std::unique_ptr<Menu> menu;
};

}  // namespace RovaEvents
