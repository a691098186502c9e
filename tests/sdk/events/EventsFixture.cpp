/*
 * Builds the surroundings the ads SDK's tests run in and takes them down again. Class-wide state
 * is reset on construction; SetUp then writes the configuration, registers the scenes, installs a
 * recording bridge and starts the clock. Tests add a host, step frames and read what reached the
 * bridge from a call list they share with it. Load and Send run frames themselves, so a test can
 * check results as soon as they return. EventLog follows the SDK's static events and keeps one
 * undo action for each subscription.
 */
#include "tests/sdk/events/EventsFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/PauseController.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"
#include "tests/support/ConfigFiles.h"

namespace RovaEvents::testing {

namespace {

// The SDK's class-wide state and the configuration reader it waits for, as a process starts.
void ResetClassWideState() {
    // Runs on construction and again in TearDown, so neither an earlier test nor this one leaves
    // flags, listeners or a parsed configuration behind. A new class with static state needs its
    // reset here as well.
    RovaEvents::Reset();
    Ad::Reset();
    Policy::Reset();
    Sharing::Reset();
    Internet::Reset();
    PauseController::Reset();
    RovaConfigsParser::RovaParseJsonConfig::Reset();
}

// Writes names as a JSON array: "city" and "garage" give ["city", "garage"], and no names give [].
// Once out is longer than its opening bracket, a comma goes before the next name. Names are
// inserted unescaped, so they must hold no quotes or backslashes.
std::string JsonList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (const std::string& name : names) out += (out.size() > 1 ? ", \"" : "\"") + name + "\"";
    return out + "]";
}

}  // namespace

EventsTest::EventsTest() {
    ResetClassWideState();
}

void EventsTest::SetUp() {
    // Comes first, so that lines logged during the rest of the set-up are captured too.
    CaptureLog();

    assetsDir = skyfare_test::MakeTempDir("events");
    ASSERT_FALSE(assetsDir.empty());
    skyfare_test::ConfigFiles files;
    // The text starts with a comma because it is added after members already in the project file.
    // A separate flag decides, so an empty list can be written as well as no list at all.
    if (listProjectScenes)
        files.projectFileMembers = ", \"auto_interstitial_scenes\": " + JsonList(projectScenes);
    // The files have to be in place before a host starts and has the configuration read.
    files.WriteTo(assetsDir);
    platform::Application::SetAssetsPath(assetsDir);
    platform::Prefs::OpenMemory();

    using platform::SceneManager;
    SceneManager::Register(RovaEvents::CUSTOM_CODE_SCENE_NAME, 0, [](platform::Scene&) {});
    SceneManager::Register("city", 1, [](platform::Scene&) {});
    SceneManager::Register("garage", 2, [](platform::Scene&) {});
    // The marker object is created each time this scene loads, so every entry finds it.
    SceneManager::Register("quiet", 3, [](platform::Scene&) {
        platform::GameObject::Create(RovaEvents::NO_NEW_SCENE_EVENT);
    });
    SceneManager::LoadScene(RovaEvents::CUSTOM_CODE_SCENE_NAME);

    // The bridge is given away here, but calls and answers are shared pointers, so the tests can
    // still read the one and change the other.
    NativeBridge::SetBridge(std::make_unique<RecordingBridge>(calls, answers));
    StartClock();
}

void EventsTest::TearDown() {
    // Runs while the recording bridge and the SDK's state still exist, so anything it sets off in
    // the SDK finds them.
    HeadlessEngineTest::TearDown();
    NativeBridge::SetBridge(nullptr);
    ResetClassWideState();
    platform::Prefs::Close();
    std::filesystem::remove_all(assetsDir);
}

RovaEvents* EventsTest::AddHost() {
    return platform::GameObject::Create("EventsHost")->AddComponent<RovaEvents>();
}

RovaEvents* EventsTest::StartHost() {
    RovaEvents* host = AddHost();
    // Stops at the first frame after which set-up is complete, and runs none if adding the host
    // already completed it. The limit of ten turns a set-up that never ends into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 10 && !RovaEvents::isInit; ++i) Frame();
    EXPECT_TRUE(RovaEvents::isInit);
    EXPECT_EQ(RovaEvents::Instance.get(), host);
    return host;
}

void EventsTest::Load(const std::string& scene) {
    // Every scene lasts at least a frame, as a real one does.
    Frame();
    platform::SceneManager::LoadScene(scene);
    Frames(3);
}

void EventsTest::Send(const std::string& method, const std::string& text) {
    // Addressed by object name, so it needs a host that has been set up: AddHost names the object
    // "EventsHost", and it carries the receiving name only afterwards.
    platform::Messages::Send(RovaEvents::OBJECT_NAME, method, text);
    Frame();
}

int EventsTest::Count(const std::string& call) const {
    // Compares whole strings, arguments included: "SetBannerVisible(true)" does not count
    // "SetBannerVisible(false)".
    return static_cast<int>(std::count(calls->begin(), calls->end(), call));
}

bool EventsTest::LoggedExactly(platform::LogType type, const std::string& message) const {
    return std::any_of(logs.begin(), logs.end(), [&](const platform::LogLine& line) {
        return line.type == type && line.message == message;
    });
}

// Subscribes and stores the matching removal together, so no handler can be left behind. The event
// is held by reference, which is valid because the watched events are static members.
template <typename... Args, typename Handler>
void EventLog::Watch(platform::Event<Args...>& event, Handler handler) {
    const platform::EventToken token = event.Subscribe(std::move(handler));
    unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
}

EventLog::EventLog() {
    // Returns a handler that holds its own copy of the name, as the parameter is gone by the time
    // the event is raised. It also holds this log's address, so the log must stay where it is
    // while subscribed.
    auto note = [this](std::string name) { return [this, name] { raised.push_back(name); }; };
    auto noteText = [this](std::string name) {
        return [this, name](const std::string& text) { raised.push_back(name + "(" + text + ")"); };
    };
    Watch(Ad::Unknown, note("Ad.Unknown"));
    Watch(Ad::CrossClicked, note("Ad.CrossClicked"));
    Watch(Ad::Interstitial::Ready, note("Interstitial.Ready"));
    Watch(Ad::Interstitial::CommercialReady, note("Interstitial.CommercialReady"));
    Watch(Ad::Interstitial::Impression, note("Interstitial.Impression"));
    Watch(Ad::Interstitial::Closed, note("Interstitial.Closed"));
    Watch(Ad::Interstitial::Unknown, note("Interstitial.Unknown"));
    Watch(Ad::RewardedVideo::Ready, note("RewardedVideo.Ready"));
    Watch(Ad::RewardedVideo::Impression, note("RewardedVideo.Impression"));
    // Carries a number where the other events carry text or nothing; a reward of 5 is noted as
    // "RewardedVideo.Success(5)".
    Watch(Ad::RewardedVideo::Success, [this](std::int32_t reward) {
        raised.push_back("RewardedVideo.Success(" + std::to_string(reward) + ")");
    });
    Watch(Ad::RewardedVideo::Closed, note("RewardedVideo.Closed"));
    Watch(Ad::RewardedVideo::Unknown, note("RewardedVideo.Unknown"));
    Watch(Policy::Ready, note("Policy.Ready"));
    Watch(Policy::Shown, note("Policy.Shown"));
    Watch(Policy::Error, noteText("Policy.Error"));
    Watch(Policy::Accepted, noteText("Policy.Accepted"));
    Watch(Policy::Revoked, noteText("Policy.Revoked"));
    // Raised by no message: an event the plug-in names that is not one of the five is dropped.
    Watch(Policy::Unknown, note("Policy.Unknown"));
    Watch(Sharing::Completed, note("Sharing.Completed"));
    Watch(Sharing::Canceled, note("Sharing.Canceled"));
    Watch(Sharing::Error, noteText("Sharing.Error"));
    Watch(Internet::Succeeded, note("Internet.Succeeded"));
    Watch(Internet::NotEstablished, note("Internet.NotEstablished"));
    Watch(RovaEvents::InterstitialLoadedEvent, note("InterstitialLoaded"));
    Watch(RovaEvents::InterstitialFailedEvent, note("InterstitialFailed"));
}

// Without this, a later event would call a handler that writes into a destroyed list.
EventLog::~EventLog() {
    for (const auto& unsubscribe : unsubscribe_) unsubscribe();
}

}  // namespace RovaEvents::testing
