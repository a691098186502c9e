// Runs the built skyfare program the way a player or a script does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "tests/app/CloseWelcome.h"
#include "tests/support/TextFile.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs skyfare with these arguments (and environment settings, "NAME=value ..."); stdout is
// captured, stderr (the game's log) goes to a file.
Outcome Skyfare(const std::string& args, const fs::path& errFile, const std::string& env = "") {
    const std::string cmd = (env.empty() ? "" : "env " + env + " ") +
                            std::string(SKYFARE_TEST_BIN_DIR) + "/skyfare " + args + " 2>" +
                            errFile.string();
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyfare-app-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data(const std::string& name) { return (dir / name).string(); }
    fs::path dir;
};

}  // namespace

TEST(Options, UnknownAndMalformedOptionsAreRefused) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
    } cases[] = {
        {{"skyfare", "--frames", "90", "--headless"}, true},
        {{"skyfare", "--frames", "-1"}, false},
        {{"skyfare", "--frames"}, false},
        {{"skyfare", "--minutes", "abc"}, false},
        {{"skyfare", "--seed", "7x"}, false},
        {{"skyfare", "--wings"}, false},
        {{"skyfare", "--autopilot", "--replay", "r.txt"}, false},
        {{"skyfare", "--record", ""}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = app::ParseOptions(static_cast<int>(c.argv.size()), c.argv.data(), error);
        EXPECT_EQ(o.has_value(), c.ok) << c.argv.back() << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    const char* minutes[] = {"skyfare", "--minutes", "2"};
    EXPECT_TRUE(app::ParseOptions(3, minutes, error)->headless);  // simulated minutes run headless
}

TEST_F(ProgramTest, BadOptionPrintsUsageAndExitsTwo) {
    const Outcome r = Skyfare("--wings", dir / "err.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("usage: skyfare"), std::string::npos);
}

TEST_F(ProgramTest, FreshInstallState) {
    const Outcome r = Skyfare("--headless --frames 90 --data-dir " + Data("d") + " --print-state",
                              dir / "err.txt");
    ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    // The city is up behind the session's welcome window, which mutes the stored volumes.
    for (const char* part :
         {"\"scene\": \"city\"", "\"mode\": \"ModeADS\"", "\"coins\": 400", "\"rating\": 1,",
          "\"comfort\": 1,", "\"capacity\": 1,", "\"speed\": 1,", "\"color\": 1,",
          "\"purchased\": [false, true, false, false, false, false]", "\"passengers\": 0",
          "\"waiting\": 0", "\"session\": 1,", "\"volumes\": {\"sound\": 0, \"music\": 0}",
          "\"offer\": \"welcome\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << " in " << r.out;
    // The folder of the player's progress is the player's alone.
    EXPECT_EQ(fs::status(dir / "d").permissions() & fs::perms::all, fs::perms::owner_all);
    // The analytics plug-in heard the scene start.
    EXPECT_NE(skyfare_test::ReadFile(dir / "d" / "analytics.jsonl").find("generateStartSceneEvent"),
              std::string::npos);
}

TEST_F(ProgramTest, ClosingTheWelcomeWindowBringsAGroupWithinASecond) {
    // A player who presses Return on the welcome window at frame 40; the run ends a second on.
    WriteCloseWelcome(dir / "close.txt");
    const std::string args =
        "--headless --replay " + Data("close.txt") + " --data-dir " + Data("d") + " --print-state";
    const Outcome first = Skyfare(args, dir / "err.txt");
    ASSERT_EQ(first.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    for (const char* part : {"\"mode\": \"ModeGame\"", "\"waiting\": 1", "\"offer\": null",
                             "\"session\": 1,", "\"volumes\": {\"sound\": 0.5, \"music\": 1}"})
        EXPECT_NE(first.out.find(part), std::string::npos) << part << " in " << first.out;

    // The next launch is the second session; the player's volumes were kept.
    const Outcome second = Skyfare(args, dir / "err2.txt");
    ASSERT_EQ(second.status, 0) << skyfare_test::ReadFile(dir / "err2.txt");
    EXPECT_NE(second.out.find("\"session\": 2,"), std::string::npos) << second.out;
}

TEST_F(ProgramTest, ARunThatEndsWithAWindowOpenGivesThePlayersVolumesBackNextTime) {
    // What a kill leaves on disk is what a run ending with the window open leaves: the store
    // holds the mute, and the player's values wait under their recovery keys.
    platform::Prefs::OpenFile(Data("d"));
    platform::Prefs::SetFloat("sound_volume", 0.7f);
    platform::Prefs::SetFloat("music_volume", 0.3f);
    ASSERT_TRUE(platform::Prefs::Save());
    platform::Prefs::Close();
    const std::string data = " --data-dir " + Data("d");
    ASSERT_EQ(Skyfare("--headless --frames 30" + data, dir / "err1.txt").status, 0);
    platform::Prefs::OpenFile(Data("d"));
    EXPECT_EQ(platform::Prefs::GetFloat("sound_volume", -1), 0.0f);
    EXPECT_EQ(platform::Prefs::GetFloat("music_volume", -1), 0.0f);
    platform::Prefs::Close();

    WriteCloseWelcome(dir / "close.txt");
    const Outcome next =
        Skyfare("--headless --print-state --replay " + Data("close.txt") + data, dir / "err2.txt");
    ASSERT_EQ(next.status, 0) << skyfare_test::ReadFile(dir / "err2.txt");
    EXPECT_NE(next.out.find("\"volumes\": {\"sound\": 0.7, \"music\": 0.3}"), std::string::npos)
        << next.out;
}

TEST_F(ProgramTest, AutopilotRunAndItsReplayEndAlike) {
    // Four simulated minutes hold the opening group, a timed one and their rides.
    const std::string common = " --headless --minutes 4 --seed 11 --print-state";
    const Outcome live =
        Skyfare("--autopilot --record " + Data("rec.txt") + " --data-dir " + Data("a") + common,
                dir / "a.txt");
    ASSERT_EQ(live.status, 0) << skyfare_test::ReadFile(dir / "a.txt");
    const Outcome again = Skyfare("--autopilot --data-dir " + Data("b") + common, dir / "b.txt");
    // A replay that is recorded again gives a recording of the same run.
    const Outcome replay = Skyfare("--replay " + Data("rec.txt") + " --record " + Data("rec2.txt") +
                                       " --data-dir " + Data("c") + " --headless --print-state",
                                   dir / "c.txt");
    ASSERT_EQ(replay.status, 0) << skyfare_test::ReadFile(dir / "c.txt");
    const Outcome second = Skyfare(
        "--replay " + Data("rec2.txt") + " --data-dir " + Data("e") + " --headless --print-state",
        dir / "e.txt");
    ASSERT_EQ(second.status, 0) << skyfare_test::ReadFile(dir / "e.txt");
    EXPECT_EQ(live.out, again.out);
    EXPECT_EQ(live.out, replay.out);
    EXPECT_EQ(live.out, second.out);
    EXPECT_EQ(live.out.find("\"deliveries\": 0"), std::string::npos) << live.out;
}

TEST_F(ProgramTest, ARecordingIsNeverOverwrittenByTheReplayOfItself) {
    std::ofstream(dir / "rec.txt") << "skyfare-recording 1\nseed 3\nend 30\n";
    const std::string before = skyfare_test::ReadFile(dir / "rec.txt");
    fs::create_directories(dir / "sub");
    fs::create_symlink(dir / "rec.txt", dir / "link.txt");
    // The same file under other names: a path through "..", and a link to it.
    for (const std::string& other : {Data("rec.txt"), Data("sub/../rec.txt"), Data("link.txt")}) {
        const Outcome r = Skyfare("--headless --replay " + Data("rec.txt") + " --record " + other +
                                      " --data-dir " + Data("d"),
                                  dir / "err.txt");
        EXPECT_EQ(r.status, 2) << other;
        EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("would overwrite"),
                  std::string::npos)
            << other;
        EXPECT_EQ(skyfare_test::ReadFile(dir / "rec.txt"), before) << other;
    }
}

TEST_F(ProgramTest, RecordingThatDoesNotParseIsRefused) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "not a skyfare recording"},
        {"skyfare-recording 1\n12 jet fly 1 2\nend 20\n", ":2: unknown drone call \"fly\""},
        {"skyfare-recording 1\n12 jet move 1\nend 20\n", ":2: missing a value"},
        {"skyfare-recording 1\n5 key 18 1\n", "no end line"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "bad.txt") << c.text;
        const Outcome r = Skyfare(
            "--headless --replay " + Data("bad.txt") + " --data-dir " + Data("d"), dir / "err.txt");
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find(c.message), std::string::npos)
            << skyfare_test::ReadFile(dir / "err.txt");
    }
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndPlaysTheDemo) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ";
    const std::string cmd = noDisplay + SKYFARE_TEST_BIN_DIR + "/skyfare --data-dir " + Data("d") +
                            " 2>" + (dir / "err.txt").string();
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("skyfare: no window"),
              std::string::npos);
    EXPECT_NE(out.find("demo 0:30"), std::string::npos) << out;
    EXPECT_NE(out.find("demo 2:00"), std::string::npos) << out;
    // The demo plays on a store in memory: the player's progress is not touched.
    EXPECT_FALSE(fs::exists(dir / "d" / "prefs.sqlite"));

    // A run that asked for a window's frames fails instead.
    const std::string framed = noDisplay + SKYFARE_TEST_BIN_DIR +
                               "/skyfare --frames 5 --data-dir " + Data("e") + " >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(framed.c_str())), 1);
}

TEST_F(ProgramTest, BrokenCityLayoutStopsWithItsFileAndPlace) {
    // A copy of the shipped assets with one stray character in the city's plan.
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(std::getenv("SKYFARE_ROOT")) / "assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "city" / "city.layout") << "cell 10\nmap\nP.P.D\n..?..\n";
    const Outcome r =
        Skyfare("--headless --frames 5 --assets " + assets.string() + " --data-dir " + Data("d"),
                dir / "err.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("city.layout:4:3: unknown cell '?'"),
              std::string::npos)
        << skyfare_test::ReadFile(dir / "err.txt");
}

TEST_F(ProgramTest, ASaveThatCannotBeWrittenStillLoadsAndTheRunSaysItKeptNothing) {
    // Root ignores read-only modes, so the faults are injected into the settings file instead.
    auto saveCoins = [this](int coins) {
        platform::Prefs::OpenFile(Data("d"));
        platform::Prefs::SetInt("DronCoins", coins);
        ASSERT_TRUE(platform::Prefs::Save());
        platform::Prefs::Close();
    };
    auto storedCoins = [this] {
        platform::Prefs::OpenFile(Data("d"));
        const int coins = platform::Prefs::GetInt("DronCoins", -1);
        platform::Prefs::Close();
        return coins;
    };
    struct Case {
        const char* fault;
        const char* run;  // a delivery saves during the run
        int status;
        const char* said;
    } cases[] = {
        {"", "--frames 30", 0, ""},
        {"read-only-open", "--frames 30", 1, "progress cannot be saved"},
        {"refuse-writes", "--autopilot --minutes 2 --seed 3", 1, "progress could not be saved"},
    };
    for (const Case& c : cases) {
        saveCoins(777);
        const Outcome r =
            Skyfare(std::string("--headless --print-state ") + c.run + " --data-dir " + Data("d"),
                    dir / "err.txt", std::string("SKYFARE_PREFS_FAULT=") + c.fault);
        const std::string err = skyfare_test::ReadFile(dir / "err.txt");
        EXPECT_EQ(r.status, c.status) << c.fault << " " << c.run << ": " << err;
        // The saved balance was loaded (a fresh install would start with 400).
        EXPECT_EQ(r.out.find("\"coins\": 400"), std::string::npos) << c.fault << ": " << r.out;
        if (*c.said) {
            EXPECT_NE(err.find(c.said), std::string::npos) << c.fault << ": " << err;
        }
        EXPECT_EQ(storedCoins(), 777) << c.fault;
        EXPECT_TRUE(fs::exists(dir / "d" / "prefs.sqlite")) << "never moved aside";
    }
}

TEST_F(ProgramTest, TenMinutesOfAutopilotShowInterstitialsAndTheGameRunsOnAfterThem) {
    const std::string common = " --headless --print-state --data-dir ";
    const Outcome live = Skyfare(
        "--autopilot --minutes 10 --seed 5 --record " + Data("rec.txt") + common + Data("a"),
        dir / "a.txt");
    ASSERT_EQ(live.status, 0) << skyfare_test::ReadFile(dir / "a.txt");
    // The host registered its seven listeners first, in order, under its object's name.
    std::ifstream calls(dir / "a" / "ads.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(calls, line);) lines.push_back(line);
    const char* kinds[] = {"banner",  "interstitial", "video", "rewardedVideo",
                           "sharing", "internet",     "policy"};
    ASSERT_GE(lines.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i],
                  std::string("{\"method\": \"addAdListener\", \"args\": [\"RovaEvents\", \"") +
                      kinds[i] + "\"]}");
    const std::string all = skyfare_test::ReadFile(dir / "a" / "ads.jsonl");
    EXPECT_NE(
        all.find(
            R"({"message": "onAdEvent", "arg": "{\"bannerType\":\"interstitial\",\"event\":\"imp\"}"})"),
        std::string::npos);
    EXPECT_NE(all.find(R"(\"event\":\"closed\")"), std::string::npos);
    // Deliveries went on around the ads, and the clock and the sound came back after them.
    EXPECT_EQ(live.out.find("\"deliveries\": 0"), std::string::npos) << live.out;
    EXPECT_EQ(live.out.find("\"impressions\": 0"), std::string::npos) << live.out;
    if (live.out.find("\"adOpen\": true") == std::string::npos &&
        live.out.find("\"panelOpen\": true") == std::string::npos) {
        EXPECT_NE(live.out.find("\"timeScale\": 1,"), std::string::npos) << live.out;
        EXPECT_NE(live.out.find("\"soundPaused\": false"), std::string::npos) << live.out;
    }
    const Outcome replay =
        Skyfare("--replay " + Data("rec.txt") + common + Data("b"), dir / "b.txt");
    ASSERT_EQ(replay.status, 0) << skyfare_test::ReadFile(dir / "b.txt");
    EXPECT_EQ(live.out, replay.out);
}

// With the shipped settings a new player's first three minutes bring no ad and no offer window
// but the session's start window, while the deliveries go on.
TEST_F(ProgramTest, AFreshInstallPlaysItsFirstThreeMinutesWithoutAnAdOrAnotherOfferWindow) {
    const Outcome r =
        Skyfare("--headless --autopilot --minutes 3 --seed 7 --print-state --data-dir " + Data("a"),
                dir / "err.txt");
    ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    EXPECT_EQ(r.out.find("\"deliveries\": 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"impressions\": 0,"), std::string::npos) << r.out;
    const std::string err = skyfare_test::ReadFile(dir / "err.txt");
    const std::string opened = "eventName : offer_window_open";
    const auto first = err.find(opened);
    ASSERT_NE(first, std::string::npos) << "the start window";
    EXPECT_EQ(err.find(opened, first + 1), std::string::npos) << err;
}

TEST_F(ProgramTest, AnAdSettingsFileThatDoesNotParseIsNamedAndTheGamePlaysOnWithoutAds) {
    std::ofstream(dir / "ads.json") << "{\"banner\": [";
    const Outcome r = Skyfare("--headless --frames 60 --print-state --ads-settings " +
                                  Data("ads.json") + " --data-dir " + Data("d"),
                              dir / "err.txt");
    EXPECT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find(Data("ads.json")), std::string::npos)
        << skyfare_test::ReadFile(dir / "err.txt");
    EXPECT_NE(r.out.find("\"impressions\": 0"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, TheEconomyReportIsWrittenOrItsFailureEndsTheRunWithOne) {
    const std::string run = "--headless --autopilot --minutes 3 --seed 3 --data-dir ";
    const Outcome written = Skyfare(run + Data("a") + " --report " + Data("r.html"), dir / "a.txt");
    EXPECT_EQ(written.status, 0) << skyfare_test::ReadFile(dir / "a.txt");
    const std::string page = skyfare_test::ReadFile(dir / "r.html");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("<polyline"), std::string::npos);
    const Outcome refused =
        Skyfare(run + Data("b") + " --report " + Data("no/such/dir/r.html"), dir / "b.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(skyfare_test::ReadFile(dir / "b.txt").find("the economy report was not written"),
              std::string::npos);
}

TEST_F(ProgramTest, TwoHoursOfAutopilotShopInTheGarageAndTheSaveAgreesWithTheStateLine) {
    const Outcome r = Skyfare(
        "--headless --autopilot --minutes 120 --seed 7 --print-state --data-dir " + Data("d"),
        dir / "err.txt");
    ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    const auto state = platform::JsonNode::TryParse(r.out);
    ASSERT_TRUE(state && state->IsObject()) << r.out;
    const platform::JsonNode levels = (*state)["levels"];
    EXPECT_GT(
        std::max({levels["speed"].AsInt(), levels["capacity"].AsInt(), levels["comfort"].AsInt()}),
        1)
        << r.out;
    EXPECT_EQ((*state)["model"].AsString(), "Default");

    // The garage's saved record is the one the state line shows.
    platform::Prefs::OpenFile(Data("d"));
    int bought = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const bool saved = platform::Prefs::GetInt("GarageColors" + std::to_string(i), 0) == 1;
        EXPECT_EQ(saved, (*state)["purchased"][i].AsBool()) << i;
        // Yellow comes free.
        bought += saved && i != 1;
    }
    EXPECT_EQ(platform::Prefs::GetInt("DronColor", -1), (*state)["color"].AsInt());
    EXPECT_EQ(platform::Prefs::GetInt("DronCoins", -1), (*state)["coins"].AsInt());
    platform::Prefs::Close();
    EXPECT_GE(bought, 1) << r.out;

    std::ifstream log(dir / "d" / "analytics.jsonl");
    int upgrades = 0, purchases = 0, applications = 0, delivered = 0;
    for (std::string line; std::getline(log, line);) {
        upgrades += line.find("\"Upgrade.Complete\"") != std::string::npos;
        purchases += line.find("\"Color.Purchased\"") != std::string::npos;
        applications += line.find("\"Color.Applied\"") != std::string::npos;
        delivered += line.find("\"Passenger.Delivered\"") != std::string::npos;
    }
    EXPECT_GE(upgrades, 1);
    EXPECT_EQ(purchases, bought);
    EXPECT_GE(applications, 1);
    EXPECT_EQ(delivered, (*state)["deliveries"].AsInt());
    EXPECT_GT(delivered, 0);
}
