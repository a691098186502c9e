/*
 * Runs the host from start-up to the debug menu. Awake registers the message handlers and waits
 * for the configuration; LoadPlugin then lets one object become Instance, settles its settings,
 * subscribes it and names it to the plug-in before raising EndInit. From there Update polls the
 * scene, time scale and orientation and turns differences into class-wide events, which the
 * subscriptions made by SetAutoInterstitial pass on to NativeBridge. Messages travel the other
 * way, through the on... handlers to the units. Events, tokens and cc settings are static and
 * outlive any one object, so Reset has to clear them together.
 */
#include "sdk/events/RovaEvents.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/ClassState.h"
#include "platform/base/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/RovaNetwork.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/EventsLogger.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/menu/Menu.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/PauseController.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"

namespace RovaEvents {

namespace {

// The unit types the host receives messages for, in the order it registers them.
constexpr const char* kListenerTypes[] = {"banner",  "interstitial", "video", "rewardedVideo",
                                          "sharing", "internet",     "policy"};

// Today's day of the year, 1 to 366.
int TodayDayOfYear() {
    // 1 February is 31 days after 1 January, so it gives 32; the + 1 makes New Year's Day 1
    // instead of 0.
    const platform::DateTime today = platform::DateTime::Now();
    const platform::DateTime newYear(today.Year(), 1, 1);
    return (today - newYear).Days() + 1;
}

}  // namespace

std::shared_ptr<AutoInterstitialScene::List> AutoInterstitialScene::UpdateList(
    std::shared_ptr<List> source, bool fromInspector) {
    // names is null both when there is no project information and when that information holds no
    // list.
    const auto info = RovaConfigsParser::RovaParseJsonConfig::GetRovaProjectInfo();
    const std::shared_ptr<std::vector<std::string>> names =
        info ? info->autoInterstitialScenes() : nullptr;
    if (source) {
        if (fromInspector) {
            for (AutoInterstitialScene& scene : *source) {
                // The records are changed in place, and skip is only ever set here, not cleared.
                // Without any names every record of source becomes skipped.
                if (!names || std::find(names->begin(), names->end(), scene.name) == names->end())
                    scene.skip = true;
            }
        }
        return source;
    }
    // Null and empty differ for SetNewLevel: a null list filters nothing, while an empty one
    // matches no scene and so lets none through.
    if (!names) return nullptr;
    auto list = std::make_shared<List>();
    for (const std::string& name : *names) list->push_back({name, false});
    return list;
}

// Constructor and destructor are defined here because the header only forward-declares Menu, and
// destroying the unique_ptr to it needs the complete type.
RovaEvents::RovaEvents() = default;
RovaEvents::~RovaEvents() = default;

void RovaEvents::isInitPlugin(std::function<void()> callback) {
    if (!callback) return;
    if (isInit) {
        callback();
        return;
    }
    // A run-once wait: the subscription removes itself when it fires.
    auto token = std::make_shared<platform::EventToken>();
    *token = EndInit.Subscribe([token, callback = std::move(callback)] {
        // The token sits behind a shared pointer because Subscribe returns it only after this
        // lambda has already captured it.
        EndInit.Unsubscribe(*token);
        callback();
    });
}

void RovaEvents::OnApplicationInactive() {
    ApplicationInactiveEvent.Invoke();
}

bool RovaEvents::HostDebugMode() {
    const RovaEvents* host = Instance.get();
    return host && host->DebugMode;
}

void RovaEvents::DebugLine(const std::string& text) {
    if (HostDebugMode()) Logger().Log(text);
}

void RovaEvents::Reset() {
    Instance.reset();
    isInit = false;
    currentObjectName.clear();
    customCodeEnable = false;
    ccDebugMode = false;
    ccDebugMenu = false;
    ccHandleController = false;
    ccAutoInterstitial = false;
    ccAutoInterstitialScenes.reset();
    ccCrossAd = false;
    ccAdAtStart = false;
    ccStartScreenOpacity = 0.95f;
    ccAutoPause = false;
    ccInterstitialDelay = 60;
    holdAutoInterstitials = false;
    ListenerReady = false;
    shown = false;
    firstShow = false;
    adsLoaded = false;
    TokenCancel = false;
    for (platform::Event<>* event :
         {&NewSceneEvent, &PauseEvent, &ResumeEvent, &ApplicationInactiveEvent,
          &OrientationChangeEvent, &InterstitialLoadedEvent, &InterstitialFailedEvent, &EndInit})
        event->Clear();
    // The tokens must go along with the subscriptions: if any were left, SetAutoInterstitial(true)
    // would take forwarding as already on and return without subscribing.
    forwardingTokens.clear();
}
// The constant exists for its initializer, which hands Reset to ClassState during static
// initialization.
[[maybe_unused]] const bool kRovaEventsStateRegistered =
    platform::ClassState::Register("RovaEvents", &RovaEvents::Reset);

void RovaEvents::Awake() {
    RegisterMessage("onAdEvent", [this](const std::string& text) { onAdEvent(text); });
    RegisterMessage("onCrossClicked", [this](const std::string&) { onCrossClicked(); });
    RegisterMessage("onInterstitialLoaded", [this](const std::string&) { onInterstitialLoaded(); });
    RegisterMessage("onInterstitialFailed", [this](const std::string&) { onInterstitialFailed(); });
    RegisterMessage("onPolicyHandler", [this](const std::string& text) { onPolicyHandler(text); });
    RegisterMessage("onShareHandler", [this](const std::string& text) { onShareHandler(text); });
    RegisterMessage("onInternetConnection",
                    [this](const std::string& text) { onInternetConnection(text); });

    using RovaConfigsParser::RovaParseJsonConfig;
    RovaParseJsonConfig::CreateIfMissing();
    // The reader may finish after this object is gone.
    platform::Ref<RovaEvents> self(this);
    RovaParseJsonConfig::isParseEnd([self] {
        if (RovaEvents* host = self.get()) host->LoadPlugin();
    });
}

void RovaEvents::TakeCustomCodeSettings() {
    DebugMode = ccDebugMode;
    DebugMenu = ccDebugMenu;
    HandleController = ccHandleController;
    CrossAd = ccCrossAd;
    AdAtStart = ccAdAtStart;
    StartScreenOpacity = ccStartScreenOpacity;
    InterstitialDelay = ccInterstitialDelay;
    autoInterstitialScenes = ccAutoInterstitialScenes;
    AutoPause = ccAutoPause;
    // This setting has subscriptions behind it, so it goes through the setter, and only on a
    // difference. With the defaults (cc false, object true) the first pass switches forwarding off
    // and later passes do nothing.
    if (ccAutoInterstitial != AutoInterstitial) SetAutoInterstitial(ccAutoInterstitial);
}

void RovaEvents::SetAutoInterstitial(bool value) {
    AutoInterstitial = value;
    // Tokens are matched to events by index, so this order must stay the same as the order of the
    // Subscribe calls below; otherwise a token would be handed to the wrong event.
    platform::Event<>* const forwarded[] = {&NewSceneEvent, &PauseEvent, &ResumeEvent,
                                            &ApplicationInactiveEvent, &OrientationChangeEvent};
    if (!value) {
        for (std::size_t i = 0; i < forwardingTokens.size(); ++i)
            forwarded[i]->Unsubscribe(forwardingTokens[i]);
        forwardingTokens.clear();
        return;
    }
    // A second call with true must not subscribe again, or the plug-in would hear of each change
    // twice.
    if (!forwardingTokens.empty()) return;
    // Each call passes only while nothing holds the automatic interstitials.
    const auto unlessHeld = [](void (*call)()) {
        // The hold is read when the event fires, not when it is subscribed, so changing it needs
        // no new subscriptions.
        return [call] {
            if (!holdAutoInterstitials) call();
        };
    };
    forwardingTokens = {
        NewSceneEvent.Subscribe(unlessHeld(&NativeBridge::NewSceneEvent)),
        PauseEvent.Subscribe(unlessHeld(&NativeBridge::PauseSceneEvent)),
        ResumeEvent.Subscribe(unlessHeld(&NativeBridge::ResumeSceneEvent)),
        ApplicationInactiveEvent.Subscribe(unlessHeld(&NativeBridge::ApplicationInactiveEvent)),
        OrientationChangeEvent.Subscribe(unlessHeld(&NativeBridge::OrientationChangeEvent)),
    };
}

void RovaEvents::LoadPlugin() {
    if (Instance) {
        // A second call on the live host itself simply returns; only a different object is
        // destroyed.
        if (Instance.get() != this) platform::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    platform::GameObject::DontDestroyOnLoad(&gameObject());
    // Object name and currentObjectName must agree before the listeners are registered below,
    // since the plug-in is given that name to send its messages to.
    gameObject().name(OBJECT_NAME);
    currentObjectName = OBJECT_NAME;

    // The cc settings come first so that they, not the object's own values, decide the
    // AutoInterstitial, AutoPause and DebugMode steps that follow.
    if (customCodeEnable) TakeCustomCodeSettings();
    if (AutoInterstitial) {
        // AutoInterstitial starts as true without any subscriptions, so the setter is called even
        // though the flag already holds this value.
        SetAutoInterstitial(true);
        autoInterstitialScenes = AutoInterstitialScene::UpdateList(autoInterstitialScenes, false);
    }
    platform::Ref<RovaEvents> self(this);
    if (AutoPause) {
        PauseController::Init();
        platform::SceneManager::sceneLoaded().Subscribe(
            [self](platform::Scene&, platform::LoadSceneMode) {
                RovaEvents* host = self.get();
                if (host && PauseController::needToPause)
                    host->StartCoroutine(PauseController::SetPauseIfNecessery());
            });
    }
    // The events are class-wide and outlive any object, so the handlers hold the host weakly.
    InterstitialLoadedEvent.Subscribe([self] {
        if (RovaEvents* host = self.get()) host->OnInterstitialLoadedHandler();
    });
    InterstitialFailedEvent.Subscribe([self] {
        if (RovaEvents* host = self.get()) host->OnInterstitialFailedHandler();
    });
    NativeBridge::SetDebugMode(DebugMode);
    if (Ad::enableCrossRequired) {
        Ad::enableCrossRequired = false;
        NativeBridge::EnableCross(currentObjectName);
    }
    for (const char* type : kListenerTypes) NativeBridge::AddAdListener(currentObjectName, type);
    // Set before EndInit is raised, so a callback that calls isInitPlugin again runs at once
    // instead of waiting for an event that has already fired.
    isInit = true;
    EndInit.Invoke();
}

void RovaEvents::Update() {
    // A duplicate that has not destroyed itself yet would report everything twice.
    if (Instance && Instance.get() != this) return;
    if (customCodeEnable) {
        TakeCustomCodeSettings();
        if (DebugMode && !NativeBridge::GetDebugMode()) NativeBridge::SetDebugMode(true);
    }

    // time trails the level clock until a load restarts that clock: with time at 40 and the clock
    // back at 0.02, SetNewLevel runs. If the same scene was reloaded, time is kept and the name is
    // compared each frame until the clock passes 40.
    if (time >= platform::Time::timeSinceLevelLoad())
        SetNewLevel();
    else
        time += platform::Time::deltaTime();

    const float timeScale = platform::Time::timeScale();
    // Only reaching or leaving zero raises an event: 1 to 0.5 is just recorded, 0 to 0.5 resumes.
    // The new value is stored first, so listeners already see it.
    if (timeScale != currentTimescale) {
        if (timeScale == 0) {
            currentTimescale = 0;
            PauseEvent.Invoke();
        } else {
            const bool wasPaused = currentTimescale == 0;
            currentTimescale = timeScale;
            if (wasPaused) ResumeEvent.Invoke();
        }
    }

    const platform::ScreenOrientation orientation = platform::Screen::orientation();
    if (orientation != CurrentOrientation) {
        CurrentOrientation = orientation;
        OrientationChangeEvent.Invoke();
    }
}

void RovaEvents::SetNewLevel() {
    platform::Scene& scene = platform::SceneManager::GetActiveScene();
    const std::string newLevel = scene.name();
    if (newLevel == currentLevel) return;

    // This looks at the scene being left: the first scene recorded has no predecessor and raises
    // nothing, nor does the scene entered from the custom code scene.
    bool eligible = !currentLevel.empty() && currentLevel != CUSTOM_CODE_SCENE_NAME;
    for (const platform::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() == NO_NEW_SCENE_EVENT) eligible = false;
    }
    if (eligible && autoInterstitialScenes) {
        eligible = std::any_of(
            autoInterstitialScenes->begin(), autoInterstitialScenes->end(),
            [&](const AutoInterstitialScene& s) { return s.name == newLevel && !s.skip; });
    }
    // The scene is recorded even when it is not eligible, and before the event, so one entry is
    // judged once.
    time = 0;
    currentLevel = newLevel;
    if (eligible && AutoInterstitial && NewSceneEvent.HasListeners()) NewSceneEvent.Invoke();
}

bool RovaEvents::StartPopupDue() {
    if (firstShow) return false;
    // Each query that gets this far registers the listener again, and isShowExitPopup reports the
    // latest answer.
    ListenerReady = NativeBridge::SetInterstitialListener(currentObjectName);
    if (shown || !RovaUtils::RovaNetwork::IsConnected() || !ListenerReady) return false;
    // The default -1 matches no day from 1 to 366, so with nothing stored the popup is due. On a
    // match, shown makes later queries stop before the store is read.
    if (platform::Prefs::GetInt(NAME_LAST_STARTUP_DAY, -1) != TodayDayOfYear()) return true;
    shown = true;
    return false;
}

bool RovaEvents::isShowStartPopup() {
    if (!Instance) return false;
    try {
        return StartPopupDue();
    } catch (const std::exception& e) {
        // A failure is logged and answered with false, so the caller just shows no popup.
        Logger().LogError(std::string("isShowStartPopup Error. Message: ") + e.what());
    } catch (...) {
        Logger().LogError("isShowStartPopup Error. Message: unknown failure");
    }
    return false;
}

bool RovaEvents::isShowExitPopup() {
    return ListenerReady;
}

void RovaEvents::OnInterstitialLoadedHandler() {
    Logger().Log("interstitialLoadedEvent");
    adsLoaded = true;
    TokenCancel = true;
}

void RovaEvents::onAdEvent(const std::string& events) {
    Ad::HandleAdEvent(events);
}

void RovaEvents::onCrossClicked() {
    Ad::OnCrossClicked();
}

void RovaEvents::onInterstitialLoaded() {
    // LoadPlugin subscribed the host to this event, so the message comes back to
    // OnInterstitialLoadedHandler; without a host it is dropped.
    if (Instance) InterstitialLoadedEvent.Invoke();
}

void RovaEvents::onInterstitialFailed() {
    if (Instance) InterstitialFailedEvent.Invoke();
}

void RovaEvents::onPolicyHandler(const std::string& events) {
    Policy::HandlePolicyEvent(events);
}

void RovaEvents::onShareHandler(const std::string& resultJsonString) {
    Sharing::HandleShareResult(resultJsonString);
}

void RovaEvents::onInternetConnection(const std::string& isConnection) {
    Internet::HandleConnection(isConnection);
}

void RovaEvents::DrawDebugMenu() {
    // The menu is kept between draws, so the folder the user has opened stays open.
    if (!menu) menu = std::make_unique<Menu>();
    menu->Show();
}

void RovaEvents::CloseDebugMenu() {
    DebugMenu = false;
    // menu is null until the first draw, and closing before then only clears the flag.
    if (menu) menu->Reset();
}

void RovaEvents::OnGUI() {
    if (DebugMenu && !customCodeEnable) DrawDebugMenu();
}

}  // namespace RovaEvents
