#pragma once
// A launch with bonuses: the settings store in a temporary folder, the assets' streaming folder
// of its own, the bonuses' class-wide state fresh, and the world-clock manager on a scene object.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "bonus/BonusReset.h"
#include "bonus/time/DateTimeUTCRequestManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "tests/platform/net/LocalHttpServer.h"
#include "tests/support/HeadlessEngine.h"

namespace skyfare_test {

class BonusFixture : public platform::HeadlessEngineTest {
  protected:
    void SetUp() override {
        HeadlessEngineTest::SetUp();
        GameDev::DailyBonusManager::ResetAll();
        GCCconfigsHandler::Reset();
        std::string pattern = ::testing::TempDir() + "bonus-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        std::filesystem::create_directories(work / "assets" / "streaming");
        platform::Application::SetAssetsPath((work / "assets").string());
        platform::Prefs::OpenFile((work / "data").string());
        server.routes().Get(DateTimeUTCRequestManager::WORLD_CLOCK_PATH,
                            [this](const httplib::Request&, httplib::Response& res) {
                                std::lock_guard<std::mutex> lock(mutex);
                                ++requests;
                                res.status = status;
                                res.set_content(body, "application/json");
                            });
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        platform::Prefs::Close();
        GameDev::DailyBonusManager::ResetAll();
        GCCconfigsHandler::Reset();
        std::filesystem::remove_all(work);
        HeadlessEngineTest::TearDown();
    }

    void WriteAppConfig(const std::string& worldClockHost) {
        std::ofstream(work / "assets" / "streaming" / "app_config.json")
            << R"({"acs": {"main_acs_domain": "http://127.0.0.1:9", "reserve_acs_domain": "x",)"
            << R"( "options": [{"provider": "offers"}]}, "world_clock": {"host": ")"
            << worldClockHost << R"("}})";
    }
    // The next launch: the objects and the class-wide state go, the settings file stays.
    void Relaunch() {
        platform::Runtime::Shutdown();
        platform::SceneManager::Reset();
        GameDev::DailyBonusManager::ResetAll();
        platform::Prefs::Close();
        platform::Prefs::OpenFile((work / "data").string());
        Frame();
    }
    // The service answers with status and body from now on.
    void Serve(int answerStatus, const std::string& answerBody) {
        std::lock_guard<std::mutex> lock(mutex);
        status = answerStatus;
        body = answerBody;
    }
    // The world clock's answer for this UTC moment, as the service writes it (EST).
    static std::string ClockAnswer(const platform::DateTime& utc) {
        const platform::DateTime est = utc - platform::TimeSpan(5, 0, 0);
        return R"({"$id": "1", "currentDateTime": ")" + est.ToString("yyyy-MM-ddTHH:mm:ss") +
               R"(-05:00", "utcOffset": "-05:00:00", "serviceResponse": null})";
    }
    // Starts the launch's world-clock manager on the fixture's service and runs frames until
    // its request has ended (bounded in wall time).
    DateTimeUTCRequestManager* AskClock() {
        auto* manager = platform::GameObject::Create("DateTimeUTCRequestManager")
                            ->AddComponent<DateTimeUTCRequestManager>();
        manager->host = server.Url("");
        const int before = Outcomes();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && Outcomes() == before) Frame();
        Frame();
        return manager;
    }
    // A manager whose service answered with this UTC moment.
    DateTimeUTCRequestManager* AnsweredClock(const platform::DateTime& utc) {
        Serve(200, ClockAnswer(utc));
        DateTimeUTCRequestManager* manager = AskClock();
        EXPECT_TRUE(DateTimeUTCRequestManager::IsLoadedConfig);
        return manager;
    }
    int Answered() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    std::filesystem::path work;
    skyfare_test::LocalHttpServer server;
    std::mutex mutex;
    int requests = 0;
    int status = 200;
    std::string body;

  private:
    // Lines in which a manager logged the outcome of its request.
    int Outcomes() const {
        int n = 0;
        for (const platform::LogLine& line : logs)
            if (line.message.rfind("[Webrequest]", 0) == 0) ++n;
        return n;
    }

  public:
};

}  // namespace skyfare_test
