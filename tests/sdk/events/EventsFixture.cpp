#include "tests/sdk/events/EventsFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Messages.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "sdk/events/bridges/NativeBridge.h"
#include "sdk/events/policy/Internet.h"
#include "sdk/events/policy/Policy.h"
#include "sdk/events/policy/Sharing.h"
#include "sdk/events/units/Ad.h"

namespace RovaEvents::testing {

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string JsonList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (const std::string& name : names) out += (out.size() > 1 ? ", \"" : "\"") + name + "\"";
    return out + "]";
}

}  // namespace

void EventsTest::SetUp() {
    CaptureLog();

    std::string pattern = ::testing::TempDir() + "events-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assetsDir = pattern;
    const std::filesystem::path streaming = std::filesystem::path(assetsDir) / "streaming";
    std::filesystem::create_directories(streaming);
    Write(streaming / "app_config.json",
          R"({"acs": {"main_acs_domain": "main.test", "reserve_acs_domain": "reserve.test",)"
          R"( "options": []}, "build_params": {"build_type": "test", "inner_id": "7",)"
          R"( "available_languages": ["en"]}})");
    Write(streaming / "rova_builds.txt",
          R"({"build_params": [{"bundle": "com.test", "innerID": "7", "platform": "android",)"
          R"( "language": ["en"], "unlock": false, "has_banner": false, "build_type": "test"}]})");
    Write(streaming / "rova_project.txt",
          R"({"project_info": {"available_languages": ["en"], "banner_method": "none",)"
          R"( "banner_position": {"x": "center", "y": "bottom"}, "orientation": "ll",)"
          R"( "resolutions": []})" +
              (listProjectScenes ? ", \"auto_interstitial_scenes\": " + JsonList(projectScenes)
                                 : std::string()) +
              "}");
    platform::Application::SetAssetsPath(assetsDir);
    platform::Prefs::OpenMemory();

    using platform::SceneManager;
    SceneManager::Register(RovaEvents::CUSTOM_CODE_SCENE_NAME, 0, [](platform::Scene&) {});
    SceneManager::Register("city", 1, [](platform::Scene&) {});
    SceneManager::Register("garage", 2, [](platform::Scene&) {});
    SceneManager::Register("quiet", 3, [](platform::Scene&) {
        platform::GameObject::Create(RovaEvents::NO_NEW_SCENE_EVENT);
    });
    SceneManager::LoadScene(RovaEvents::CUSTOM_CODE_SCENE_NAME);

    NativeBridge::SetBridge(std::make_unique<RecordingBridge>(calls, answers));
    StartClock();
}

void EventsTest::TearDown() {
    HeadlessEngineTest::TearDown();
    NativeBridge::SetBridge(nullptr);
    platform::Prefs::Close();
    std::filesystem::remove_all(assetsDir);
}

RovaEvents* EventsTest::AddHost() {
    return platform::GameObject::Create("EventsHost")->AddComponent<RovaEvents>();
}

RovaEvents* EventsTest::StartHost() {
    RovaEvents* host = AddHost();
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
    platform::Messages::Send(RovaEvents::OBJECT_NAME, method, text);
    Frame();
}

int EventsTest::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls->begin(), calls->end(), call));
}

bool EventsTest::LoggedExactly(platform::LogType type, const std::string& message) const {
    return std::any_of(logs.begin(), logs.end(), [&](const platform::LogLine& line) {
        return line.type == type && line.message == message;
    });
}

EventLog::EventLog() {
    auto note = [this](std::string name) { return [this, name] { raised.push_back(name); }; };
    auto noteText = [this](std::string name) {
        return [this, name](const std::string& text) { raised.push_back(name + "(" + text + ")"); };
    };
    Ad::Unknown.Subscribe(note("Ad.Unknown"));
    Ad::CrossClicked.Subscribe(note("Ad.CrossClicked"));
    Ad::Interstitial::Ready.Subscribe(note("Interstitial.Ready"));
    Ad::Interstitial::CommercialReady.Subscribe(note("Interstitial.CommercialReady"));
    Ad::Interstitial::Impression.Subscribe(note("Interstitial.Impression"));
    Ad::Interstitial::Closed.Subscribe(note("Interstitial.Closed"));
    Ad::Interstitial::Unknown.Subscribe(note("Interstitial.Unknown"));
    Ad::RewardedVideo::Ready.Subscribe(note("RewardedVideo.Ready"));
    Ad::RewardedVideo::Impression.Subscribe(note("RewardedVideo.Impression"));
    Ad::RewardedVideo::Success.Subscribe([this](std::int32_t reward) {
        raised.push_back("RewardedVideo.Success(" + std::to_string(reward) + ")");
    });
    Ad::RewardedVideo::Closed.Subscribe(note("RewardedVideo.Closed"));
    Ad::RewardedVideo::Unknown.Subscribe(note("RewardedVideo.Unknown"));
    Policy::Ready.Subscribe(note("Policy.Ready"));
    Policy::Shown.Subscribe(note("Policy.Shown"));
    Policy::Error.Subscribe(noteText("Policy.Error"));
    Policy::Accepted.Subscribe(noteText("Policy.Accepted"));
    Policy::Revoked.Subscribe(noteText("Policy.Revoked"));
    Sharing::Completed.Subscribe(note("Sharing.Completed"));
    Sharing::Canceled.Subscribe(note("Sharing.Canceled"));
    Sharing::Error.Subscribe(noteText("Sharing.Error"));
    Internet::Succeeded.Subscribe(note("Internet.Succeeded"));
    Internet::NotEstablished.Subscribe(note("Internet.NotEstablished"));
    RovaEvents::InterstitialLoadedEvent.Subscribe(note("InterstitialLoaded"));
    RovaEvents::InterstitialFailedEvent.Subscribe(note("InterstitialFailed"));
}

}  // namespace RovaEvents::testing
