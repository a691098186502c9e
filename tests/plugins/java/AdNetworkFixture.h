#pragma once
// The desktop ad network in a real VM: settings written to a temporary folder (which is also the
// data dir of ads.jsonl), the simulator stepped through its tick, and its messages delivered to
// a scene object "RovaEvents" that keeps them. The VM is started once per process; each case
// points the plug-in at its own files and resets the network, so it starts afresh whatever ran
// before it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/java/JavaClass.h"
#include "tests/support/HeadlessEngine.h"

namespace skyfare_test {

class Inbox;

class AdNetworkTest : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Settings the cases start from, with small distinct delays so that each unit's moment
    // shows: banner 1 s, interstitial 2 s, house ad 3 s, rewarded video 4 s.
    static nlohmann::json BaseSettings();
    // Writes BaseSettings() merged with patch (JSON merge patch) and starts a network on them.
    void Start(const nlohmann::json& patch = nlohmann::json::object(), bool autoClose = true);
    // Starts a network on a settings file with exactly this text.
    void StartWithFile(const std::string& text);
    // Starts a network on a settings file at path: the VM when none runs yet, then the plug-in's
    // settings, auto-close and data dir properties, then a reset of the network.
    void StartWithPath(const std::string& path, bool autoClose = true);

    // The plug-in class, for calls of its static methods.
    static platform::JavaClass Plugin();
    template <typename R = void, typename... A>
    static R Call(const std::string& method, const A&... args) {
        return Plugin().CallStatic<R>(method, args...);
    }
    // Steps the network by `seconds` in ticks of `step` and delivers what it sent.
    void Advance(double seconds, double step = 0.25);
    // Delivers what the network sent so far.
    void Deliver() { Frame(); }
    // Whether shown ads close themselves from now on.
    static void AutoClose(bool value);
    // Sets a system property of the running VM.
    static void SetProperty(const std::string& name, const std::string& value);

    // Messages delivered since the last call, as "<handler> <text>".
    std::vector<std::string> Received();
    // Delivers messages until one arrives or a few seconds of real time pass.
    std::vector<std::string> WaitForMessage();
    // desktopScreen(), parsed.
    static nlohmann::json Screen();
    // The lines of <data dir>/ads.jsonl.
    std::vector<std::string> AdsLines() const;

    // Ad messages as the network sends them.
    static std::string AdEvent(const std::string& type, const std::string& event) {
        return R"(onAdEvent {"bannerType":")" + type + R"(","event":")" + event + R"("})";
    }

    std::string dataDir;
    std::string settingsPath;
    Inbox* inbox = nullptr;
};

}  // namespace skyfare_test
