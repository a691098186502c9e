// The manager waits for the configuration reader, which calls its subscribers again at the end
// of every file read after the two gating files: the manager must start once all the same.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "sdk/core/config/RovaConfigRecords.h"
#include "sdk/core/config/RovaParseJsonConfig.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/sdk/analytics/AnalyticsFixture.h"

namespace Tallivo::testing {
namespace {

using RovaConfigsParser::RovaAppConfigInside;
using RovaConfigsParser::RovaParseJsonConfig;

// The fixture's three files served over HTTP, as from inside an app package; the answer for
// "app_config.json" waits until the test lets it go, so that file is read last.
class AnalyticsConfigReady : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        const std::string streaming = assetsDir + "/streaming/";
        server.routes().Get(R"(/assets/streaming/([a-z_.]+))",
                            [this, streaming](const httplib::Request& req, httplib::Response& res) {
                                const std::string name = req.matches[1];
                                if (name == RovaParseJsonConfig::APP_CONFIG_FILE)
                                    appConfigGate.WaitOpen();
                                std::ifstream in(streaming + name, std::ios::binary);
                                if (!in) {
                                    res.status = 404;
                                    return;
                                }
                                std::ostringstream text;
                                text << in.rdbuf();
                                res.set_content(text.str(), "application/octet-stream");
                            });
        server.Start();
        platform::Application::SetAssetsPath(server.Url("/assets"));
    }
    void TearDown() override {
        appConfigGate.Open();
        server.Stop();
        AnalyticsTest::TearDown();
    }
    // Steps frames (giving the requests real time) until done holds; false when it never does.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        return done();
    }
    static int Managers() {
        int count = 0;
        for (platform::GameObject* go : platform::GameObject::All())
            if (!go->isDestroyed() && go->GetComponent<EventManager>()) ++count;
        return count;
    }

    skyfare_test::Gate appConfigGate;
    skyfare_test::LocalHttpServer server;
};

TEST_F(AnalyticsConfigReady, ManagerStartsOnceThoughTheReaderCompletesAgain) {
    int ends = 0;
    RovaParseJsonConfig::isParseEnd([&ends] { ++ends; });
    EventManager::SetCustomData(EventData{{"k", "v"}});
    EventManager* manager = AddManager();

    ASSERT_TRUE(FramesUntil([] { return RovaParseJsonConfig::isInit; }));
    EXPECT_FALSE(RovaAppConfigInside::_loaded);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(EventManager::Instance.get(), manager);
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "SetCustomData({k=v})"}));

    appConfigGate.Open();
    ASSERT_TRUE(FramesUntil([] { return RovaAppConfigInside::_loaded; }));
    Frame();
    EXPECT_EQ(ends, 2) << "the end of the last file calls the subscribers again";
    EXPECT_EQ(EventManager::Instance.get(), manager);
    EXPECT_EQ(Managers(), 1);
    EXPECT_EQ(Calls(), (CallList{"StartApp()", "SetCustomData({k=v})"}))
        << "started, and the held custom data sent, only once";
    EXPECT_TRUE(Lines(platform::LogType::Error).empty());
}

}  // namespace
}  // namespace Tallivo::testing
