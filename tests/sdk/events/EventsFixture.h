#pragma once
// Headless engine for the ads SDK: a manual clock stepped frame by frame, the log captured, the
// three configuration files in a temporary asset folder (so the reader finishes at once), the
// settings store in memory, four scenes, and a recording bridge in place of the platform's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "sdk/events/RovaEvents.h"
#include "tests/sdk/events/RecordingBridge.h"
#include "tests/support/HeadlessEngine.h"

namespace RovaEvents::testing {

class EventsTest : public platform::HeadlessEngineTest {
  protected:
    // The SDK's class-wide state starts as in a new process, before a derived fixture's
    // members subscribe to its events; TearDown puts it back so again.
    EventsTest();
    // Scenes: "SceneCustomCode" (the start, active at first), "city", "garage" and "quiet",
    // whose root object "NoNewSceneInterstitial" keeps its entry from showing an interstitial.
    void SetUp() override;
    void TearDown() override;

    // The project information lists these scenes as auto-interstitial scenes (call before
    // SetUp's reader runs, i.e. from a fixture's constructor).
    std::vector<std::string> projectScenes;
    bool listProjectScenes = false;

    // A new root object carrying a host that has not been set up yet.
    RovaEvents* AddHost();
    // A host that has been set up (the configuration is read on its first frames).
    RovaEvents* StartHost();
    // Loads a scene and runs the frames that make it active and let the host notice it.
    void Load(const std::string& scene);
    // Sends a message to the host object, as the plug-in does, and delivers it.
    void Send(const std::string& method, const std::string& text = "");

    // The bridge calls so far, and forgetting them.
    const CallList& Calls() const { return *calls; }
    void Forget() { calls->clear(); }
    // The calls equal to call.
    int Count(const std::string& call) const;
    // True when a line of that type is exactly this message.
    bool LoggedExactly(platform::LogType type, const std::string& message) const;

    std::shared_ptr<CallList> calls = std::make_shared<CallList>();
    std::shared_ptr<BridgeAnswers> answers = std::make_shared<BridgeAnswers>();
    std::string assetsDir;
};

// Writes down the SDK's events as they are raised: "Interstitial.Impression",
// "RewardedVideo.Success(5)", "Policy.Accepted(gdpr)", ... The events are class-wide and outlive
// the log, so it takes its handlers off them when it goes.
class EventLog {
  public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<std::string> raised;

  private:
    template <typename... Args, typename Handler>
    void Watch(platform::Event<Args...>& event, Handler handler);

    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace RovaEvents::testing
