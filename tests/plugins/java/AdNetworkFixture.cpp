/*
 * Runs each case against the desktop ad network inside a Java VM. SetUp makes a fresh temporary
 * folder and a "RovaEvents" scene object; a Start method then writes settings there, points the
 * VM's properties at them and resets the network, which is when they take effect. Calls go to the
 * plug-in as static Java methods, and its answers wait until a frame delivers them to the Inbox,
 * where Received collects them. TearDown resets the network before the engine and the folder go.
 */
#include "tests/plugins/java/AdNetworkFixture.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/java/Jvm.h"

namespace skyfare_test {

// Keeps every message the network can send to the SDK's host object, in order.
class Inbox : public platform::Component {
  public:
    Inbox() {
        for (const char* handler :
             {"onAdEvent", "onCrossClicked", "onInterstitialLoaded", "onInterstitialFailed",
              "onPolicyHandler", "onShareHandler", "onInternetConnection"}) {
            // The entry is the bare handler name when the text is empty, as in "onCrossClicked",
            // otherwise name, space, text.
            RegisterMessage(handler, [this, name = std::string(handler)](const std::string& text) {
                received.push_back(text.empty() ? name : name + " " + text);
            });
        }
    }
    std::vector<std::string> received;
};

void AdNetworkTest::SetUp() {
    HeadlessEngineTest::SetUp();
    std::string pattern = ::testing::TempDir() + "adnetwork-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    settingsPath = dataDir + "/ad_network.json";
    // The VM takes the data folder when it starts.
    platform::Application::SetPersistentDataPath(dataDir);
    // The object's name must equal the one cases pass to addAdListener, or their messages find no
    // receiver.
    inbox = platform::GameObject::Create("RovaEvents")->AddComponent<Inbox>();
}

void AdNetworkTest::TearDown() {
    // Before the engine forgets its queued messages: a check still out must not answer into
    // the next case.
    if (platform::Jvm::Available()) Call("reset");
    HeadlessEngineTest::TearDown();
    std::filesystem::remove_all(dataDir);
}

nlohmann::json AdNetworkTest::BaseSettings() {
    return nlohmann::json::parse(R"({
        "interstitialDelay": 10,
        "banner": {"loadDelay": 1, "fill": true, "retryDelay": 5, "width": 320, "height": 50},
        "interstitial": {"loadDelay": 2, "fill": true, "retryDelay": 4, "length": 5,
                         "closableAfter": 3},
        "commercial": {"loadDelay": 3, "fill": true, "retryDelay": 5, "length": 4,
                       "closableAfter": 2},
        "rewardedVideo": {"loadDelay": 4, "fill": true, "retryDelay": 5, "length": 6,
                          "reward": {"name": "gems", "amount": 7}},
        "consent": {"show": true},
        "policy": {"type": "gdpr", "registerType": "register", "privacyUrl": "local/privacy",
                   "eulaUrl": "local/eula", "tosUrl": "local/tos", "registerText": "Sign up"},
        "sharing": {"networks": ["fb", "vk"], "result": "complete", "errorText": ""},
        "internet": {"timeoutSeconds": 1}
    })");
}

// The patch reaches into nested objects: {"interstitial": {"loadDelay": 0}} changes that delay and
// keeps the unit's fill and length. A null patch would replace the whole document, hence the
// check.
void AdNetworkTest::Start(const nlohmann::json& patch, bool autoClose) {
    nlohmann::json settings = BaseSettings();
    if (!patch.is_null()) settings.merge_patch(patch);  // a bare {} reads as null
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // reset below reads it.
    std::ofstream(settingsPath, std::ios::binary) << settings.dump(2);
    StartWithPath(settingsPath, autoClose);
}

void AdNetworkTest::StartWithFile(const std::string& text) {
    std::ofstream(settingsPath, std::ios::binary) << text;
    StartWithPath(settingsPath);
}

// The properties must be set before the reset, because the new network takes its settings from
// them.
void AdNetworkTest::StartWithPath(const std::string& path, bool autoClose) {
    ASSERT_TRUE(platform::Jvm::Available());
    // The VM took the first case's data dir when it started; every case has its own.
    SetProperty(platform::Jvm::kDataDirProperty, dataDir);
    SetProperty("skyfare.adsSettings", path);
    AutoClose(autoClose);
    Call("reset");
    logs.clear();
}

platform::JavaClass AdNetworkTest::Plugin() {
    return platform::JavaClass("com.qlv.events.Event");
}

// Messages are delivered in one frame after the last tick: Advance(2.75) makes 11 ticks of 0.25,
// then a single Frame.
void AdNetworkTest::Advance(double seconds, double step) {
    // Whole steps only: the cases land on the delays exactly.
    const int count = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < count; ++i) Call("tick", static_cast<float>(step));
    Frame();
}

void AdNetworkTest::AutoClose(bool value) {
    SetProperty("skyfare.adsAutoClose", value ? "true" : "false");
}

void AdNetworkTest::SetProperty(const std::string& name, const std::string& value) {
    platform::JavaClass("java.lang.System").CallStatic<std::string>("setProperty", name, value);
}

// Swapping empties the inbox, so each message is returned once. No frame runs here; call Deliver
// first for messages still queued.
std::vector<std::string> AdNetworkTest::Received() {
    std::vector<std::string> out;
    out.swap(inbox->received);
    return out;
}

// Waits in real time because a connectivity check does not finish on the simulated clock. After 10
// s without a message it returns an empty list, which fails the caller's comparison.
std::vector<std::string> AdNetworkTest::WaitForMessage() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (inbox->received.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    return Received();
}

nlohmann::json AdNetworkTest::Screen() {
    return nlohmann::json::parse(Call<std::string>("desktopScreen"));
}

// A missing file gives an empty list rather than an error.
std::vector<std::string> AdNetworkTest::AdsLines() const {
    std::ifstream in(dataDir + "/ads.jsonl", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace skyfare_test
