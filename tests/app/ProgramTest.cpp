// Runs the built skyfare program the way a player or a script does.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Options.h"
#include "platform/json/JsonNode.h"
#include "platform/prefs/Prefs.h"
#include "tests/app/CloseWelcome.h"
#include "tests/support/AppConfigFile.h"
#include "tests/support/TextFile.h"

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind. The status stays -1 when the run could not be started
// or ended by a signal, which no real exit code (0 to 255) can be mistaken for.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs skyfare with these arguments (and environment settings, "NAME=value ..."); stdout is
// captured, stderr (the game's log) goes to a file.
Outcome Skyfare(const std::string& args, const fs::path& errFile, const std::string& env = "") {
    // The text goes through the shell unquoted, so an argument or path with a space in it would be
    // split. With env "HOME=/x" the line reads: env HOME=/x <bin>/skyfare <args> 2><errFile>. Each
    // run truncates errFile, so a log has to be read before another run is given the same file.
    const std::string cmd = (env.empty() ? "" : "env " + env + " ") +
                            std::string(SKYFARE_TEST_BIN_DIR) + "/skyfare " + args + " 2>" +
                            errFile.string();
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Output is drained to its end before pclose: a program that fills the pipe while nobody reads
    // would block, and the wait for it with it. A line longer than 4095 characters arrives in
    // pieces, which the appending joins again.
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    // pclose waits for the program to end, so its log file is complete once this function returns.
    // It gives a wait status, not an exit code, hence the unpacking below.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Gives each test an empty scratch folder. The process id in the name keeps test processes that
// run side by side apart; tests within one process run one after another and reuse the name. The
// logs are deleted with the folder, which is why the checks copy them into their failure messages.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyfare-app-" + std::to_string(::getpid()));
        // A killed earlier process with the same id may have left its folder behind, and a stored
        // game in it would turn a fresh install into a later session.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Only joins the path, creating nothing. The name chosen for --data-dir decides what a run
    // starts from: a new name is a fresh install, while a name used before in the same test
    // continues the store the earlier run left.
    std::string Data(const std::string& name) { return (dir / name).string(); }
    fs::path dir;
};

}  // namespace

// Calls the parser in this process, without starting the program. The refused cases cover negative
// and non-numeric values, trailing characters after a number, an unknown option, two options that
// exclude each other, a wrong address scheme and a missing value.
TEST(Options, UnknownAndMalformedOptionsAreRefused) {
    struct Case {
        std::vector<const char*> argv;
        bool ok;
    } cases[] = {
        {{"skyfare", "--frames", "90", "--headless"}, true},
        {{"skyfare", "--frames", "-1"}, false},
        {{"skyfare", "--minutes", "abc"}, false},
        {{"skyfare", "--seed", "7x"}, false},
        {{"skyfare", "--wings"}, false},
        {{"skyfare", "--autopilot", "--replay", "r.txt"}, false},
        {{"skyfare", "--bundles", "--streaming-assets", "http://127.0.0.1:8765"}, true},
        {{"skyfare", "--streaming-assets", "/some/folder"}, true},
        {{"skyfare", "--streaming-assets", "ftp://127.0.0.1/streaming"}, false},
        {{"skyfare", "--streaming-assets", "http://"}, false},
        {{"skyfare", "--streaming-assets"}, false},
        {{"skyfare", "--quality", "1"}, true},
        {{"skyfare", "--quality", "-1"}, false},
        {{"skyfare", "--quality", "high"}, false},
        // A value that starts with a single dash is a value, not an option.
        {{"skyfare", "--report", "-r.html"}, true},
    };
    for (const auto& c : cases) {
        std::string error;
        // The vector holds no null pointer after the last argument, unlike the argv of a real
        // main, so the parser has to stop by the count it is given.
        const auto o = app::ParseOptions(static_cast<int>(c.argv.size()), c.argv.data(), error);
        EXPECT_EQ(o.has_value(), c.ok) << c.argv.back() << " " << error;
        // A refusal has to carry a reason, since the caller gets nothing else to show to the user.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    const char* minutes[] = {"skyfare", "--minutes", "2"};
    EXPECT_TRUE(app::ParseOptions(3, minutes, error)->headless);  // simulated minutes run headless
}

// An option whose value is missing, empty or another option is named with what it needs, and
// the option after it is not taken for its value.
TEST(Options, AMissingValueIsNamedEvenWhenAnotherOptionFollows) {
    // The expected text is complete, not a fragment. A missing and an empty value read alike
    // ("--report needs a file name"); the part in brackets is expected just where another option
    // stands in the value's place.
    struct Case {
        std::vector<const char*> argv;
        const char* error;
    } cases[] = {
        {{"skyfare", "--report", "--data-dir", "x"},
         "--report needs a file name (found the option --data-dir)"},
        {{"skyfare", "--report"}, "--report needs a file name"},
        {{"skyfare", "--record", ""}, "--record needs a file name"},
        {{"skyfare", "--data-dir", "--headless"},
         "--data-dir needs a folder (found the option --headless)"},
        {{"skyfare", "--frames"}, "--frames needs a number of frames"},
        {{"skyfare", "--seed", "--autopilot"},
         "--seed needs a seed (found the option --autopilot)"},
        {{"skyfare", "--streaming-assets"}, "--streaming-assets needs a folder or an address"},
        {{"skyfare", "--scene", "--frames", "3"},
         "--scene needs a scene name (found the option --frames)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseOptions(static_cast<int>(c.argv.size()), c.argv.data(), error));
        // Compared whole, so a hint about a following option that appears where none follows fails
        // as well.
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ProgramTest, BadOptionPrintsUsageAndExitsTwo) {
    const Outcome r = Skyfare("--wings", dir / "err.txt");
    // Across these tests 2 stands for a request that is refused and 1 for a run that was accepted
    // but could not do its work; scripts can tell the two apart by this.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("usage: skyfare"), std::string::npos);
}

// A newcomer reads the options in the README before running --help; the two must not drift
// apart (an option added to one only, or a description changed in one place).
TEST_F(ProgramTest, HelpPrintsTheCommandLineTheReadmeShows) {
    // The help names the default data folder, which depends on the user. A fixed HOME together
    // with a cleared XDG_DATA_HOME makes it the known /nonexistent/.local/share/skyfare on every
    // machine.
    const Outcome r = Skyfare("--help", dir / "err.txt", "HOME=/nonexistent XDG_DATA_HOME=");
    ASSERT_EQ(r.status, 0);
    std::string help = r.out;
    const std::string folder = "/nonexistent/.local/share/skyfare";
    const auto at = help.find(folder);
    ASSERT_NE(at, std::string::npos) << help;
    // The README writes the folder with a tilde, so the expanded one is turned back before
    // comparing. One occurrence is replaced; a second mention of the folder in the help would stay
    // expanded and fail the comparison.
    help.replace(at, folder.size(), "~/.local/share/skyfare");

    // SKYFARE_ROOT has to be set by whoever runs the tests: it names the folder that holds
    // README.md and, for other tests, assets.
    const std::string readme =
        skyfare_test::ReadFile(fs::path(std::getenv("SKYFARE_ROOT")) / "README.md");
    // The newline after the fence belongs to the marker, so the body begins with the first
    // character of the help text. The README has to keep this exact heading, the blank line and a
    // fence without a language name.
    const std::string open = "## Command line\n\n```\n";
    const auto start = readme.find(open);
    ASSERT_NE(start, std::string::npos);
    const auto body = start + open.size();
    const auto end = readme.find("```", body);
    ASSERT_NE(end, std::string::npos);
    // Compared character for character: the help's last newline has to be the one right before the
    // closing fence, and a change in spacing alone is enough to fail.
    EXPECT_EQ(readme.substr(body, end - body), help);
}

// Runs a known scene and an unknown one, each on its own data folder, so the refusal is judged on
// a fresh install too.
TEST_F(ProgramTest, SceneOptionOpensTheSceneAfterTheStartAndRefusesUnknownNames) {
    const Outcome r = Skyfare(
        "--headless --frames 30 --scene template-sample --data-dir " + Data("d") + " --print-state",
        dir / "err.txt");
    ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    // The start-up ran first (the analytics plug-in exists and heard both scenes start).
    const std::string analytics = skyfare_test::ReadFile(dir / "d" / "analytics.jsonl");
    EXPECT_NE(analytics.find("SceneCustomCode"), std::string::npos);
    EXPECT_NE(analytics.find("template-sample"), std::string::npos) << analytics;
    // The option replaces the city instead of opening after it. The quotes belong to the search,
    // so only the complete name counts, not a longer word that contains it.
    EXPECT_EQ(analytics.find("\"city\""), std::string::npos);

    const Outcome bad =
        Skyfare("--headless --frames 5 --scene nowhere --data-dir " + Data("e"), dir / "err2.txt");
    EXPECT_EQ(bad.status, 2);
    const std::string err = skyfare_test::ReadFile(dir / "err2.txt");
    EXPECT_NE(err.find("unknown scene 'nowhere'"), std::string::npos) << err;
    // The refusal has to offer the names that do exist. They are matched as one run of text, so a
    // scene added between two of them, or a new order, needs a change here.
    EXPECT_NE(err.find("city, template-sample, template-sample-grid, template-sample-level"),
              std::string::npos)
        << err;
}

// Every shipped tier can be asked for by number in place of the choice by memory; one that is
// not shipped is refused with the list of those that are.
TEST_F(ProgramTest, QualityRunsAtTheTierAskedForAndRefusesOneThatIsNotShipped) {
    // Each case holds the tier asked for, the exit status and the fragments its log has to
    // contain. The number 3 lies just past the last shipped tier, so it checks the upper edge.
    const struct {
        const char* tier;
        int status;
        std::vector<const char*> said;
    } cases[] = {
        {"0", 0, {"Quality: tier 0 (Low)", "chosen by the program"}},
        {"2", 0, {"Quality: tier 2 (High)"}},
        {"3",
         2,
         {"--quality 3: no such tier", "0 (Low, below 2048 MB)", "2 (High, below 8192 MB)"}},
    };
    for (const auto& c : cases) {
        // All cases share one data folder, so the run at tier 2 starts on the store that the run
        // at tier 0 left and still has to report the tier from its own command line.
        const Outcome r = Skyfare(
            std::string("--headless --frames 10 --quality ") + c.tier + " --data-dir " + Data("d"),
            dir / "err.txt");
        const std::string err = skyfare_test::ReadFile(dir / "err.txt");
        EXPECT_EQ(r.status, c.status) << c.tier << ": " << err;
        // The choice of a tier and the refusal are both written to stderr, so one search serves
        // both. The fragments may stand in any order.
        for (const char* part : c.said) EXPECT_NE(err.find(part), std::string::npos) << part;
    }
}

// Pins the state a new player starts from. The comma that ends fragments such as "rating": 1,
// keeps a 1 from matching 10 or 12. The folder check compares all permission bits with the
// owner's, so a single bit for group or others fails it.
TEST_F(ProgramTest, FreshInstallState) {
    // 90 frames are three seconds at the 30 frames a second of a headless run; no input is given,
    // so the welcome window is still open when the state is printed.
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

TEST_F(ProgramTest, TheStateLineOfTheFirstFramesNamesTheSceneAndTheMode) {
    // The start-up scene and the loading screen come before any city.
    for (const int frames : {1, 2}) {
        // Both runs use the same folder, so the run of two frames is already a second session; the
        // scene and mode are expected to be the same kind of start-up values regardless.
        const Outcome r = Skyfare("--headless --frames " + std::to_string(frames) +
                                      " --print-state --data-dir " + Data("d"),
                                  dir / "err.txt");
        ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
        // The whole of stdout is parsed, so anything printed besides the state would fail here. It
        // is an ASSERT because the checks below look into the object.
        const auto state = platform::JsonNode::TryParse(r.out);
        ASSERT_TRUE(state && state->IsObject()) << r.out;
        const std::string scene = (*state)["scene"].AsString();
        // Either name is accepted, as the test does not fix the frame at which the start-up scene
        // gives way to the loading screen.
        EXPECT_TRUE(scene == "SceneCustomCode" || scene == "start") << frames << ": " << r.out;
        EXPECT_TRUE((*state)["mode"].IsString()) << frames << ": " << r.out;
        // Together with the check above this tells an empty mode from a missing one: the field has
        // to be present, be a string and be empty.
        EXPECT_EQ((*state)["mode"].AsString("none"), "") << "no game mode before the city";
        EXPECT_TRUE((*state)["timeScale"].IsNumber()) << r.out;
    }
}

TEST_F(ProgramTest, ClosingTheWelcomeWindowBringsAGroupWithinASecond) {
    // A player who presses Return on the welcome window at frame 40; the run ends a second on.
    WriteCloseWelcome(dir / "close.txt");
    // The recording's defaults press Return at frame 40, release it at 41 and end at 70, which
    // leaves 30 frames, one second, for the group to appear. The same arguments serve both
    // launches, so the second replays the same key press on the store the first one left.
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
    // The values differ from the 0.5 and 1 of a fresh install, so getting them back later cannot
    // be a fall back to the defaults.
    platform::Prefs::SetFloat("sound_volume", 0.7f);
    platform::Prefs::SetFloat("music_volume", 0.3f);
    ASSERT_TRUE(platform::Prefs::Save());
    // The program opens this store from another process, so the values are saved and the store
    // closed before each launch, and it is opened again only after the program has ended.
    platform::Prefs::Close();
    const std::string data = " --data-dir " + Data("d");
    // Nothing closes the welcome window in these 30 frames, so the run ends with the mute still in
    // force.
    ASSERT_EQ(Skyfare("--headless --frames 30" + data, dir / "err1.txt").status, 0);
    platform::Prefs::OpenFile(Data("d"));
    // The fallback of -1 tells a stored mute of 0 from a volume that is not stored at all.
    EXPECT_EQ(platform::Prefs::GetFloat("sound_volume", -1), 0.0f);
    EXPECT_EQ(platform::Prefs::GetFloat("music_volume", -1), 0.0f);
    platform::Prefs::Close();

    WriteCloseWelcome(dir / "close.txt");
    // The second session closes its window with Return, and by the end the volumes have to be the
    // 0.7 and 0.3 set above and not the zeros found in the store.
    const Outcome next =
        Skyfare("--headless --print-state --replay " + Data("close.txt") + data, dir / "err2.txt");
    ASSERT_EQ(next.status, 0) << skyfare_test::ReadFile(dir / "err2.txt");
    EXPECT_NE(next.out.find("\"volumes\": {\"sound\": 0.7, \"music\": 0.3}"), std::string::npos)
        << next.out;
}

TEST_F(ProgramTest, AutopilotRunAndItsReplayEndAlike) {
    // Four simulated minutes hold the opening group, a timed one and their rides.
    const std::string common = " --headless --minutes 4 --seed 11 --print-state";
    // Four runs have to print the same state: this one, the same seed without recording, the
    // replay of the recording, and the replay of the recording made by that replay. Each gets its
    // own data folder, since coins and session number carried over from another run would change
    // the result.
    const Outcome live =
        Skyfare("--autopilot --record " + Data("rec.txt") + " --data-dir " + Data("a") + common,
                dir / "a.txt");
    ASSERT_EQ(live.status, 0) << skyfare_test::ReadFile(dir / "a.txt");
    // Leaves out --record, so an equal result also shows that recording does not influence the
    // game.
    const Outcome again = Skyfare("--autopilot --data-dir " + Data("b") + common, dir / "b.txt");
    // A replay that is recorded again gives a recording of the same run.
    const Outcome replay = Skyfare("--replay " + Data("rec.txt") + " --record " + Data("rec2.txt") +
                                       " --data-dir " + Data("c") + " --headless --print-state",
                                   dir / "c.txt");
    ASSERT_EQ(replay.status, 0) << skyfare_test::ReadFile(dir / "c.txt");
    // Neither replay is given --seed or --minutes: the seed and the length have to come from the
    // recording, so a recording that lost one of them would show up as a different state.
    const Outcome second = Skyfare(
        "--replay " + Data("rec2.txt") + " --data-dir " + Data("e") + " --headless --print-state",
        dir / "e.txt");
    ASSERT_EQ(second.status, 0) << skyfare_test::ReadFile(dir / "e.txt");
    EXPECT_EQ(live.out, again.out);
    EXPECT_EQ(live.out, replay.out);
    EXPECT_EQ(live.out, second.out);
    // Equal states would prove little if nothing had happened in them, so at least one delivery is
    // required.
    EXPECT_EQ(live.out.find("\"deliveries\": 0"), std::string::npos) << live.out;
}

TEST_F(ProgramTest, ARecordingIsNeverOverwrittenByTheReplayOfItself) {
    std::ofstream(dir / "rec.txt") << "skyfare-recording 1\nseed 3\nend 30\n";
    const std::string before = skyfare_test::ReadFile(dir / "rec.txt");
    // The folder has to exist for the path through sub/.. to resolve when the system opens it;
    // without it that name would not lead to the recording.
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
        // The bytes are compared as well as the status, because opening a file for writing empties
        // it: a refusal that came after the open would report correctly and still have destroyed
        // the recording.
        EXPECT_EQ(skyfare_test::ReadFile(dir / "rec.txt"), before) << other;
    }
}

TEST_F(ProgramTest, AnOutputThatWouldOverwriteAnInputTheSaveOrAnotherOutputIsRefused) {
    // A saved game and the plug-ins' logs from an earlier run, a recording and ads settings.
    ASSERT_EQ(Skyfare("--headless --frames 30 --data-dir " + Data("d"), dir / "err0.txt").status,
              0);
    std::ofstream(dir / "rec.txt") << "skyfare-recording 1\nseed 3\nend 30\n";
    fs::copy_file(fs::path(std::getenv("SKYFARE_ROOT")) / "assets" / "ads" / "ad_network.json",
                  dir / "ads.json");
    const std::string data = " --data-dir " + Data("d");
    // Pairs each clashing output with the message that has to name both the option and the file it
    // would hit. The clashes cover inputs (recording, ads settings), files kept in the data folder
    // (saved game, analytics log) and two outputs sharing one path. One path goes through d/.. so
    // that comparing names as plain text would not be enough.
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--replay " + Data("rec.txt") + " --report " + Data("rec.txt"),
         "--report would overwrite the recording being replayed"},
        {"--frames 5 --record " + Data("d/prefs.sqlite"),
         "--record would overwrite the saved game"},
        {"--frames 5 --report " + Data("d/../d/prefs.sqlite"),
         "--report would overwrite the saved game"},
        {"--frames 5 --report " + Data("d/analytics.jsonl"),
         "--report would overwrite the analytics log"},
        {"--frames 5 --ads-settings " + Data("ads.json") + " --report " + Data("ads.json"),
         "--report would overwrite the ads settings"},
        {"--frames 5 --record " + Data("out.txt") + " --report " + Data("out.txt"),
         "--record and --report would overwrite each other"},
    };
    const fs::path kept[] = {dir / "rec.txt", dir / "ads.json", dir / "d" / "prefs.sqlite",
                             dir / "d" / "analytics.jsonl"};
    std::vector<std::string> before;
    // The contents are taken once, before the first case, so damage done by one case is not
    // accepted as the starting point of the next.
    for (const fs::path& file : kept) before.push_back(skyfare_test::ReadFile(file));
    for (const auto& c : cases) {
        const Outcome r = Skyfare("--headless " + c.args + data, dir / "err.txt");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find(c.message), std::string::npos)
            << c.args << ": " << skyfare_test::ReadFile(dir / "err.txt");
        // The saved game and the analytics log belong to the data folder these runs are given, so
        // unchanged bytes also show that the refusal comes before the run writes anything there.
        for (std::size_t i = 0; i < std::size(kept); ++i)
            EXPECT_EQ(skyfare_test::ReadFile(kept[i]), before[i]) << c.args << ": " << kept[i];
    }
    // The path shared by --record and --report did not exist beforehand, and the refusal may not
    // leave an empty file at it.
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST_F(ProgramTest, ARecordingThatCannotBeWrittenFailsTheRun) {
    // On Linux /dev/full opens normally and fails writes with "no space left". The fault therefore
    // appears when the recording is written, not when it is opened, and the run has to notice it
    // there.
    const Outcome r = Skyfare("--headless --frames 30 --record /dev/full --data-dir " + Data("d"),
                              dir / "err.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt")
                  .find("skyfare: the recording was not written: could not write all of /dev/full"),
              std::string::npos)
        << skyfare_test::ReadFile(dir / "err.txt");
}

TEST_F(ProgramTest, AStopRequestEndsTheGameEvenWhileAFrameIsBlocked) {
    // A balancer that takes the connection and never answers: the start's request holds its
    // frame until the request's own deadline.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Only this machine can connect. The port stays 0 from the initialiser, which makes the system
    // pick a free one, so the test does not clash with a port in use; getsockname then reads back
    // which one it was.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // From here on the system completes incoming connections by itself, so the game's connect
    // succeeds even before accept is called.
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    fs::copy(fs::path(std::getenv("SKYFARE_ROOT")) / "assets", dir / "assets",
             fs::copy_options::recursive);
    const fs::path config = dir / "assets" / "streaming" / "app_config.json";
    // Source and target are the same file: the copied configuration is changed in place to point
    // at the listener. The assets were copied first so that the shipped ones stay as they are.
    skyfare_test::CopyAppConfigWithMainHost(
        config, config, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));

    const std::string bin = std::string(SKYFARE_TEST_BIN_DIR) + "/skyfare";
    const std::string assets = (dir / "assets").string(), data = Data("d");
    // Started with fork and exec instead of the Skyfare helper, because the signal has to reach
    // the game's own process and the helper gives out no process id.
    const pid_t pid = fork();
    if (pid == 0) {
        freopen((dir / "err.txt").c_str(), "w", stderr);
        execl(bin.c_str(), bin.c_str(), "--headless", "--frames", "100000", "--assets",
              assets.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. Without it the child would go on as a second copy of the
        // test program; _exit also skips the exit handlers and buffered output that belong to the
        // parent.
        _exit(127);
    }
    pollfd waiting{listener, POLLIN, 0};
    // A waiting connection is the sign that the game has sent itself into the blocking request.
    // The wait is limited to 60000 ms, one minute, so a game that never connects fails the test
    // instead of hanging it.
    const bool asked = poll(&waiting, 1, 60000) == 1;
    // Accepted only after poll has reported a connection, as accept would otherwise block without
    // limit. Nothing is written to the connection, so the request stays unanswered while the
    // signal is sent.
    const int connection = asked ? accept(listener, nullptr, nullptr) : -1;
    kill(pid, SIGTERM);
    int status = 0;
    // The child is reaped and the sockets are closed before the first check, because a failing
    // ASSERT leaves the function and would leave them behind. The status keeps death by SIGTERM
    // apart from an ordinary exit.
    waitpid(pid, &status, 0);
    if (connection >= 0) close(connection);
    close(listener);
    ASSERT_TRUE(asked) << "the game never asked the balancer";
    // The frame never came back in time, so the stop did not wait for it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
        << "status " << status << ": " << skyfare_test::ReadFile(dir / "err.txt");
}

TEST_F(ProgramTest, AReplayChecksItsDocumentAndNeverReplacesTheStoredCopy) {
    ASSERT_EQ(Skyfare("--headless --frames 30 --data-dir " + Data("d"), dir / "err0.txt").status,
              0);
    // Opens and closes the store around each read, so that it is not held open while the program
    // runs on it.
    auto storedCopy = [&] {
        platform::Prefs::OpenFile(Data("d"));
        const std::string copy = platform::Prefs::GetString("default_storage_configs");
        platform::Prefs::Close();
        return copy;
    };
    const std::string before = storedCopy();
    // Makes sure there is a real stored document to protect; without this, comparing two missing
    // copies would pass.
    ASSERT_NE(before.find("\"offers\""), std::string::npos) << before;
    // The second document parses as JSON but its offers lack the config member that the third one
    // has, so the check has to look at the content and not only at the syntax.
    const struct {
        const char* document;
        bool refused;
    } cases[] = {
        {"garbage{{{", true},
        {R"({"offers": {"version": "replayed"}})", true},
        {R"({"offers": {"version": "replayed", "config": {}}})", false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "rec.txt")
            << "skyfare-recording 1\nseed 3\nsession 2\nconfig " << c.document << "\nend 30\n";
        const Outcome r = Skyfare(
            "--headless --replay " + Data("rec.txt") + " --data-dir " + Data("d"), dir / "err.txt");
        const std::string err = skyfare_test::ReadFile(dir / "err.txt");
        // A document that is turned down does not end the replay; the run finishes normally and
        // the refusal shows only in the log.
        EXPECT_EQ(r.status, 0) << c.document << ": " << err;
        // Checks both directions: the message has to appear for the refused documents and has to
        // be absent for the accepted one.
        EXPECT_EQ(err.find("the given configuration document is not one") != std::string::npos,
                  c.refused)
            << c.document << ": " << err;
        EXPECT_EQ(storedCopy(), before) << c.document;
    }
}

TEST_F(ProgramTest, ReplayedPathsWithControlBytesReachTheLogDefused) {
    // Puts an escape byte into a button path, and an escape and a bell byte into a control path.
    // Printed raw, the first sequence would clear a terminal. The space after \x07 also ends the
    // hexadecimal escape: a "d" directly behind it would be read as one more digit.
    std::ofstream(dir / "rec.txt") << "skyfare-recording 1\nseed 3\n5 click No\x1b[2JSuch\n"
                                   << "6 control Stick\x1b]0;x\x07 down 1 1\nend 30\n";
    const Outcome r = Skyfare("--headless --replay " + Data("rec.txt") + " --data-dir " + Data("d"),
                              dir / "err.txt");
    const std::string err = skyfare_test::ReadFile(dir / "err.txt");
    EXPECT_EQ(r.status, 0) << err;
    // Each control byte becomes one question mark and the printable rest stays, so ESC[2J reads
    // ?[2J and the path can still be recognised in the log.
    EXPECT_NE(err.find("Replay: no button at No?[2JSuch"), std::string::npos) << err;
    EXPECT_NE(err.find("Replay: no control at Stick?]0;x?"), std::string::npos) << err;
    // Searches the whole log, so another line that echoes the path unchanged would be found too.
    EXPECT_EQ(err.find('\x1b'), std::string::npos);
}

// Each case breaks the recording at another point: no header, an unknown call, a call with too few
// values, no end line. The :2: in the messages is the line of the recording, counted from 1 with
// the header as the first.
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
    // Removes the X11 and Wayland displays and overrides a video driver set in the test's own
    // environment, which could otherwise provide a window on some machines.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= ";
    // Gives neither --headless nor --frames: the demo is the fallback for a plain start, while the
    // run further down, which asks for frames, has to fail.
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
    // system returns a wait status like pclose, so the exit code is unpacked here as well. Output
    // is discarded because only the code matters.
    EXPECT_EQ(WEXITSTATUS(std::system(framed.c_str())), 1);
}

TEST_F(ProgramTest, BrokenCityLayoutStopsWithItsFileAndPlace) {
    // A copy of the shipped assets with one stray character in the city's plan.
    const fs::path assets = dir / "assets";
    // The plan is replaced in a copy, since the shipped assets are used by other tests.
    fs::copy(fs::path(std::getenv("SKYFARE_ROOT")) / "assets", assets, fs::copy_options::recursive);
    // Opening the stream empties the copied plan before the new one is written. The question mark
    // is the third character of the fourth line, both counted from 1, which gives the 4:3 expected
    // in the message.
    std::ofstream(assets / "city" / "city.layout") << "cell 10\nmap\nP.P.D\n..?..\n";
    const Outcome r =
        Skyfare("--headless --frames 5 --assets " + assets.string() + " --data-dir " + Data("d"),
                dir / "err.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find("city.layout:4:3: unknown cell '?'"),
              std::string::npos)
        << skyfare_test::ReadFile(dir / "err.txt");
}

// Runs the same check without a fault, with a store that opens read-only and with one that refuses
// writes. The case without a fault is the control: it has to end with 0 and shows that the other
// statuses come from the fault.
TEST_F(ProgramTest, ASaveThatCannotBeWrittenStillLoadsAndTheRunSaysItKeptNothing) {
    // Root ignores read-only modes, so the faults are injected into the settings file instead.
    auto saveCoins = [this](int coins) {
        platform::Prefs::OpenFile(Data("d"));
        platform::Prefs::SetInt("DronCoins", coins);
        // This ASSERT leaves only the lambda, not the test; a failed save is still recorded as a
        // failure while the loop goes on.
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
        // Set again before every case, so that each starts from the same balance whatever the case
        // before it did.
        saveCoins(777);
        // The fault is passed through the environment of the launched program alone; this process
        // opens the store without it, so the checks before and after read and write normally.
        const Outcome r =
            Skyfare(std::string("--headless --print-state ") + c.run + " --data-dir " + Data("d"),
                    dir / "err.txt", std::string("SKYFARE_PREFS_FAULT=") + c.fault);
        const std::string err = skyfare_test::ReadFile(dir / "err.txt");
        EXPECT_EQ(r.status, c.status) << c.fault << " " << c.run << ": " << err;
        // The saved balance was loaded (a fresh install would start with 400).
        EXPECT_EQ(r.out.find("\"coins\": 400"), std::string::npos) << c.fault << ": " << r.out;
        // An empty text would be found in any log and prove nothing, so the case without a fault
        // skips the search.
        if (*c.said) {
            EXPECT_NE(err.find(c.said), std::string::npos) << c.fault << ": " << err;
        }
        // What the faulty runs earned may not reach the store, not even in part: the balance read
        // back has to be the one saved before the run.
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
    // An ASSERT, because the loop below indexes the first seven lines directly.
    ASSERT_GE(lines.size(), 7u);
    // Line i is compared whole with kind i, so a changed order, a repeated listener or another
    // call made in between fails.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(lines[i],
                  std::string("{\"method\": \"addAdListener\", \"args\": [\"RovaEvents\", \"") +
                      kinds[i] + "\"]}");
    const std::string all = skyfare_test::ReadFile(dir / "a" / "ads.jsonl");
    // The argument is itself a JSON text stored as a string inside JSON, which is why its quotes
    // carry backslashes in the search.
    EXPECT_NE(
        all.find(
            R"({"message": "onAdEvent", "arg": "{\"bannerType\":\"interstitial\",\"event\":\"imp\"}"})"),
        std::string::npos);
    EXPECT_NE(all.find(R"(\"event\":\"closed\")"), std::string::npos);
    // Deliveries went on around the ads, and the clock and the sound came back after them.
    EXPECT_EQ(live.out.find("\"deliveries\": 0"), std::string::npos) << live.out;
    // With no impression at all the checks below would say nothing about how the game goes on
    // after an ad.
    EXPECT_EQ(live.out.find("\"impressions\": 0"), std::string::npos) << live.out;
    // The run stops at a fixed time, which may fall while an ad or a panel is open. The clock and
    // the sound may then rightly be halted, so they are checked only when neither is open.
    if (live.out.find("\"adOpen\": true") == std::string::npos &&
        live.out.find("\"panelOpen\": true") == std::string::npos) {
        EXPECT_NE(live.out.find("\"timeScale\": 1,"), std::string::npos) << live.out;
        EXPECT_NE(live.out.find("\"soundPaused\": false"), std::string::npos) << live.out;
    }
    const Outcome replay =
        Skyfare("--replay " + Data("rec.txt") + common + Data("b"), dir / "b.txt");
    ASSERT_EQ(replay.status, 0) << skyfare_test::ReadFile(dir / "b.txt");
    // The replay starts from a fresh folder and without --autopilot, so the recording alone has to
    // bring back the ads and the deliveries of the live run.
    EXPECT_EQ(live.out, replay.out);
}

// With the shipped settings a new player's first three minutes bring no ad and no offer window
// but the session's start window, while the deliveries go on; nor does a first stay in the
// garage, however long, before any delivery has been paid.
TEST_F(ProgramTest, AFreshInstallPlaysItsFirstThreeMinutesWithoutAnAdOrAnotherOfferWindow) {
    // Only the start window opens in the run whose log is err.
    auto onlyTheStartWindow = [](const std::string& err) {
        const std::string opened = "eventName : offer_window_open";
        const auto first = err.find(opened);
        ASSERT_NE(first, std::string::npos) << "the start window";
        // Searches on from one character past the first hit, so a second window anywhere later in
        // the log fails. The ASSERT above leaves only this lambda, and the calling test continues.
        EXPECT_EQ(err.find(opened, first + 1), std::string::npos) << err;
    };
    const Outcome r =
        Skyfare("--headless --autopilot --minutes 3 --seed 7 --print-state --data-dir " + Data("a"),
                dir / "err.txt");
    ASSERT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    // Deliveries are required first: an ad is held back until one has been paid, so a run without
    // any would show no ad for the wrong reason.
    EXPECT_EQ(r.out.find("\"deliveries\": 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"impressions\": 0,"), std::string::npos) << r.out;
    onlyTheStartWindow(skyfare_test::ReadFile(dir / "err.txt"));

    // The welcome closed, the garage opened at once and left after five and a half minutes in
    // it (past the welcome's hold-off and the ad network's delay), then a minute of the city.
    const int fps = 30;  // frames a second of a headless run
    // Leaving comes at frame 90 + 330 x 30 = 9990, and the recording ends one minute later, at
    // 9990 + 1800 = 11790.
    const int garage = 90, leave = garage + 330 * fps;
    // The extra lines have to follow the welcome's key release at frame 41 and be in order
    // themselves; 90 and 9990 satisfy both.
    WriteCloseWelcome(dir / "garage.txt", 40, leave + 60 * fps,
                      std::to_string(garage) + " click GameCanvas/GarageButton\n" +
                          std::to_string(leave) + " click GarageCanvas/PlayButton\n");
    const Outcome stay = Skyfare(
        "--headless --print-state --replay " + Data("garage.txt") + " --data-dir " + Data("g"),
        dir / "garage-err.txt");
    ASSERT_EQ(stay.status, 0) << skyfare_test::ReadFile(dir / "garage-err.txt");
    for (const char* part :
         {"\"mode\": \"ModeGame\"", "\"deliveries\": 0,", "\"offer\": null", "\"impressions\": 0,"})
        EXPECT_NE(stay.out.find(part), std::string::npos) << part << " in " << stay.out;
    onlyTheStartWindow(skyfare_test::ReadFile(dir / "garage-err.txt"));

    // Nor does the pause menu's Resume at three and a half minutes, past the network's delay,
    // before any delivery.
    const int esc = static_cast<int>(platform::KeyCode::Escape);
    // Pausing falls on frame 210 x 30 = 6300 and resuming on 6400; the recording runs to 6700, ten
    // seconds past the resume, so an ad that came with it would still be counted.
    const int pause = 210 * fps, resume = pause + 100;
    std::string presses;
    // Each press is held for one frame, down at 6300 and up at 6301, then again at 6400 and 6401.
    // Without the release in between, the second line would not be a new press.
    for (const int at : {pause, resume})
        presses += std::to_string(at) + " key " + std::to_string(esc) + " 1\n" +
                   std::to_string(at + 1) + " key " + std::to_string(esc) + " 0\n";
    WriteCloseWelcome(dir / "pause.txt", 40, resume + 300, presses);
    const Outcome paused = Skyfare(
        "--headless --print-state --replay " + Data("pause.txt") + " --data-dir " + Data("p"),
        dir / "pause-err.txt");
    ASSERT_EQ(paused.status, 0) << skyfare_test::ReadFile(dir / "pause-err.txt");
    // A time scale of 1 shows that the second Escape really resumed the game; in a run still
    // paused, the absence of ads would not test the resume.
    for (const char* part : {"\"deliveries\": 0,", "\"timeScale\": 1,", "\"impressions\": 0,"})
        EXPECT_NE(paused.out.find(part), std::string::npos) << part << " in " << paused.out;
}

TEST_F(ProgramTest, AnAdSettingsFileThatDoesNotParseIsNamedAndTheGamePlaysOnWithoutAds) {
    // The text breaks off inside an array, so it fails as JSON before any setting could be read
    // from it.
    std::ofstream(dir / "ads.json") << "{\"banner\": [";
    const Outcome r = Skyfare("--headless --frames 60 --print-state --ads-settings " +
                                  Data("ads.json") + " --data-dir " + Data("d"),
                              dir / "err.txt");
    EXPECT_EQ(r.status, 0) << skyfare_test::ReadFile(dir / "err.txt");
    // Looks for the complete path as given on the command line, so that the user can tell which
    // file is meant.
    EXPECT_NE(skyfare_test::ReadFile(dir / "err.txt").find(Data("ads.json")), std::string::npos)
        << skyfare_test::ReadFile(dir / "err.txt");
    EXPECT_NE(r.out.find("\"impressions\": 0"), std::string::npos) << r.out;
}

TEST_F(ProgramTest, TheEconomyReportIsWrittenOrItsFailureEndsTheRunWithOne) {
    const std::string run = "--headless --autopilot --minutes 3 --seed 3 --data-dir ";
    // The two runs differ only in their data folder and in where the report goes, so the status of
    // the second can be laid to the report.
    const Outcome written = Skyfare(run + Data("a") + " --report " + Data("r.html"), dir / "a.txt");
    EXPECT_EQ(written.status, 0) << skyfare_test::ReadFile(dir / "a.txt");
    const std::string page = skyfare_test::ReadFile(dir / "r.html");
    // Only the presence of a drawing with a line in it is checked, not the figures it shows.
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("<polyline"), std::string::npos);
    // None of the folders in this path exist, and they are not to be created for the report: the
    // run has to end with 1 and say why.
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
    // Which part the autopilot upgrades first is left open, so the highest of the three levels is
    // taken. A fresh install has all of them at 1, so anything above means at least one upgrade
    // was bought.
    EXPECT_GT(
        std::max({levels["speed"].AsInt(), levels["capacity"].AsInt(), levels["comfort"].AsInt()}),
        1)
        << r.out;
    EXPECT_EQ((*state)["model"].AsString(), "Default");

    // The garage's saved record is the one the state line shows.
    platform::Prefs::OpenFile(Data("d"));
    // Counts the colours that were paid for. It is compared with the purchase events below, so the
    // colour a new player already owns must stay out of it.
    int bought = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        // A colour without a stored entry reads as 0 and counts as not bought, the same as one
        // stored with another value than 1.
        const bool saved = platform::Prefs::GetInt("GarageColors" + std::to_string(i), 0) == 1;
        EXPECT_EQ(saved, (*state)["purchased"][i].AsBool()) << i;
        // Yellow comes free.
        bought += saved && i != 1;
    }
    // The fallback of -1 makes a missing entry fail the comparison, as it equals neither a colour
    // index nor a balance.
    EXPECT_EQ(platform::Prefs::GetInt("DronColor", -1), (*state)["color"].AsInt());
    EXPECT_EQ(platform::Prefs::GetInt("DronCoins", -1), (*state)["coins"].AsInt());
    platform::Prefs::Close();
    EXPECT_GE(bought, 1) << r.out;

    std::ifstream log(dir / "d" / "analytics.jsonl");
    int upgrades = 0, purchases = 0, applications = 0, delivered = 0;
    // Each event takes one line of the log, so adding the result of the search, 0 or 1, counts
    // events. The quotes belong to the names, so a longer name that begins alike is not counted.
    for (std::string line; std::getline(log, line);) {
        upgrades += line.find("\"Upgrade.Complete\"") != std::string::npos;
        purchases += line.find("\"Color.Purchased\"") != std::string::npos;
        applications += line.find("\"Color.Applied\"") != std::string::npos;
        delivered += line.find("\"Passenger.Delivered\"") != std::string::npos;
    }
    EXPECT_GE(upgrades, 1);
    // Equality catches both a purchase that was not logged and one that was logged twice.
    EXPECT_EQ(purchases, bought);
    EXPECT_GE(applications, 1);
    // The folder was fresh, so the log holds this run alone and its count can be set against the
    // state line's own.
    EXPECT_EQ(delivered, (*state)["deliveries"].AsInt());
    // Rules out that the two counts above agree merely because both are zero.
    EXPECT_GT(delivered, 0);
}
