#include "app/GameLoop.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/FrontEnd.h"
#include "content/AdOverlay.h"
#include "content/CityHandle.h"
#include "content/CityLayout.h"
#include "content/EconomyReport.h"
#include "content/InputRecording.h"
#include "content/Scenes.h"
#include "platform/base/Random.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/files/StreamingAssets.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "sdk/core/config/RovaConfigParsing.h"
#include "template/quality/CustomQualitySetup.h"

#ifndef SKYFARE_SOURCE_ASSETS
#define SKYFARE_SOURCE_ASSETS "assets"
#endif

namespace app {

namespace {

std::atomic<bool> g_interrupted{false};

// The headless demo prints a summary line this often, in simulated seconds.
constexpr int kDemoLineSeconds = 30;

// How long a run asked to stop has to reach the end of its frame before the process ends at
// once: a frame blocked in a read or a wait must not keep a stopped game alive.
constexpr unsigned kStopGraceSeconds = 5;

// The first SIGINT or SIGTERM asks the loop to stop after its frame (the quit then saves); a
// second one, or the grace running out, ends the process at once with that signal. Every save
// already made is on disk either way.
void EndNow(int sig) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void OnSignal(int sig) {
    if (g_interrupted.exchange(true)) EndNow(sig);
    alarm(kStopGraceSeconds);
}

void OnStopGraceOver(int) {
    EndNow(SIGTERM);
}

// The length of a frame in windowed runs on the manual clock (--frames, replays).
double FrameStep() {
    const int fps = platform::Application::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : content::SIMULATED_FRAME_RATE);
}

// The data folder holds the player's progress and the plug-ins' logs: the player's alone.
std::string PrepareDataDir(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool made = fs::create_directories(dataDir, ec);
    if (ec) return ec.message();
    if (made) fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
    return ec ? ec.message() : "";
}

// Tests make the settings file fail as a read-only medium or a full disk would, which they
// cannot do for real where they run as root: SKYFARE_PREFS_FAULT=read-only-open|refuse-writes.
// Empty when it is unset or names a fault, else why it is refused.
std::string InjectedPrefsFault() {
    const char* value = std::getenv("SKYFARE_PREFS_FAULT");
    if (!value || !*value) return "";
    const std::string v = value;
    if (v == "read-only-open")
        platform::Prefs::InjectFault(platform::PrefsFault::ReadOnlyOpen);
    else if (v == "refuse-writes")
        platform::Prefs::InjectFault(platform::PrefsFault::RefuseWrites);
    else
        return "SKYFARE_PREFS_FAULT must be read-only-open or refuse-writes, not \"" +
               v.substr(0, 40) + "\"";
    return "";
}

// Whether two paths name the same file, however they are written (links, "./", ".."), or,
// where the file is not there yet, the same place.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// Whether `path` names a file that exists inside `folder`.
bool ExistsInside(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec) || ec) return false;
    const fs::path file = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Why one of the run's outputs would destroy what it reads or keeps (the recording it plays,
// the ads settings, the assets, the saved game and the plug-ins' logs) or another output;
// empty when none would. Outputs are written only after this holds, so nothing is lost.
std::string OutputClash(const Options& o, const std::string& dataDir,
                        const std::string& adsSettings) {
    const std::string assets = platform::Application::assetsPath();
    const std::pair<std::string, std::string> kept[] = {
        {o.replay, "the recording being replayed"},
        {adsSettings, "the ads settings"},
        {dataDir + "/prefs.sqlite", "the saved game"},
        {dataDir + "/prefs.sqlite-wal", "the saved game"},
        {dataDir + "/prefs.sqlite-shm", "the saved game"},
        {dataDir + "/ads.jsonl", "the ads network's log"},
        {dataDir + "/analytics.jsonl", "the analytics log"},
    };
    const std::pair<const char*, std::string> outputs[] = {
        {"--record", o.record}, {"--report", o.report}, {"--screenshot", o.screenshot}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [option, path] = outputs[i];
        if (path.empty()) continue;
        for (const auto& [input, what] : kept)
            if (!input.empty() && SameFile(path, input))
                return std::string(option) + " would overwrite " + what + " (" + path + ")";
        if (ExistsInside(path, assets))
            return std::string(option) + " would overwrite a file of the game's assets (" + path +
                   ")";
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[j].second.empty() && SameFile(path, outputs[j].second))
                return std::string(option) + " and " + outputs[j].first +
                       " would overwrite each other (" + path + ")";
    }
    return "";
}

// Points the streaming assets at the --streaming-assets folder or address; why not, or empty.
std::string UseStreamingAssets(const std::string& where) {
    if (where.empty()) return "";
    std::error_code ec;
    if (where.find("://") == std::string::npos && !std::filesystem::is_directory(where, ec))
        return "--streaming-assets names no folder: " + where;
    platform::Application::SetStreamingAssetsPath(where);
    return "";
}

// --quality N: hands tier N of the shipped quality settings to the quality setup. Empty when
// the tier exists, else why it is refused (with the tiers there are).
std::string ChooseQualityTier(int tier) {
    using CustomQualitySetup::CustomQualitySetup;
    const std::string name = "rova_project.txt";
    std::string text;
    try {
        text = platform::StreamingAssets::ReadText(name);
    } catch (const std::exception& e) {
        return "--quality: the quality settings cannot be read from " + name + " (" + e.what() +
               ")";
    }
    const auto parsed = RovaConfigsParser::ParseProjectInfo(text);
    if (!parsed.ok()) return "--quality: the quality settings in " + name + " do not parse";
    const auto tiers = CustomQualitySetup::SortedTiers(parsed.values->customQualitySettings);
    if (tier < static_cast<int>(tiers.size())) {
        CustomQualitySetup::chosenTier = tier;
        return "";
    }
    std::string list;
    const auto& levels = platform::QualitySettings::levels();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const int level = tiers[i].qualityLevel;
        const std::string name = level >= 0 && level < static_cast<int>(levels.size())
                                     ? levels[static_cast<std::size_t>(level)].name
                                     : "level " + std::to_string(level);
        list += (i ? ", " : "") + std::to_string(i) + " (" + name + ", below " +
                std::to_string(tiers[i].ram) + " MB)";
    }
    return "--quality " + std::to_string(tier) + ": no such tier; the shipped tiers are " +
           (list.empty() ? "none" : list);
}

// Everything one run holds, from the command line to its exit status. Members are in the
// order they are made, so they go in the reverse one.
struct Run {
    explicit Run(const Options& o) : options(o) {}

    const Options& options;
    std::string firstScene;
    std::string dataDir;
    std::string adsSettings;
    std::optional<content::InputPlayer> player;  // a replay's recording
    std::unique_ptr<content::InputRecorder> recorder;
    FrontEnd front;
    bool demo = false;      // no window: a short autopilot demo instead
    bool realTime = false;  // play in the window on the real clock
    platform::ManualClock manual;
    platform::RealClock real;
    platform::Ref<content::AdOverlay> ads;
    platform::Ref<content::CityHandle> city;  // set once the city is built
    std::int64_t ran = 0;                     // frames run
};

// The exit status of a run that ends before it starts; nothing while it goes on.
using EarlyEnd = std::optional<int>;

// The scene, the folders, the city's plan and the outputs, checked before anything is made.
EarlyEnd CheckOptions(Run& run) {
    using platform::Application;
    const Options& options = run.options;
    const std::vector<std::string> scenes = content::OpenableScenes();
    run.firstScene = options.scene.empty() ? scenes.front() : options.scene;
    if (std::find(scenes.begin(), scenes.end(), run.firstScene) == scenes.end()) {
        std::string names;
        for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
        std::cerr << "skyfare: unknown scene '" << run.firstScene << "' (scenes: " << names
                  << ")\n";
        return 2;
    }
    run.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (const std::string error = PrepareDataDir(run.dataDir); !error.empty()) {
        std::cerr << "skyfare: cannot use the data folder " << run.dataDir << ": " << error << "\n";
        return 1;
    }
    Application::SetPersistentDataPath(run.dataDir);
    Application::SetAssetsPath(options.assets.empty() ? SKYFARE_SOURCE_ASSETS : options.assets);
    if (const std::string error = UseStreamingAssets(options.streamingAssets); !error.empty()) {
        std::cerr << "skyfare: " << error << "\n";
        return 2;
    }
    if (options.quality) {
        if (const std::string error = ChooseQualityTier(*options.quality); !error.empty()) {
            std::cerr << "skyfare: " << error << "\n";
            return 2;
        }
    }
    // The city is built a few frames in, behind the start scenes: a plan it could not read
    // ends the run before anything starts.
    try {
        content::CityLayout::Load(content::CityLayoutPath());
    } catch (const content::LayoutError& e) {
        std::cerr << "skyfare: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Whatever else the reader meets (memory, for one) ends the run with a message too.
        std::cerr << "skyfare: " << content::CityLayoutPath() << ": " << e.what() << "\n";
        return 1;
    }
    run.adsSettings = options.adsSettings.empty()
                          ? Application::assetsPath() + "/ads/ad_network.json"
                          : options.adsSettings;
    if (const std::string clash = OutputClash(options, run.dataDir, run.adsSettings);
        !clash.empty()) {
        std::cerr << "skyfare: " << clash << "\n";
        return 2;
    }
    return std::nullopt;
}

// What drives the run: the recording it replays, the seed, the recording it writes.
EarlyEnd PrepareInput(Run& run) {
    const Options& options = run.options;
    // A replay brings the seed and the length of the run it was recorded from.
    if (!options.replay.empty()) {
        try {
            run.player = content::InputPlayer::Load(options.replay);
        } catch (const content::RecordingError& e) {
            std::cerr << "skyfare: " << e.what() << "\n";
            return 2;
        }
    }
    std::optional<std::uint64_t> seed = options.seed;
    if (!seed && run.player && run.player->seed())
        seed = static_cast<std::uint64_t>(*run.player->seed());
    if (!seed) seed = std::random_device{}();
    platform::Random::InitState(static_cast<int>(*seed));
    if (!options.record.empty()) {
        try {
            run.recorder = std::make_unique<content::InputRecorder>(
                options.record, static_cast<std::int64_t>(*seed));
        } catch (const std::exception& e) {
            std::cerr << "skyfare: " << e.what() << "\n";
            return 1;
        }
        // What a replay plays goes into the new recording too, so it replays to the same end.
        if (run.player) run.player->CopyTo(run.recorder.get());
    }
    return std::nullopt;
}

// The window (or the demo), the settings store, the signals and the clock.
EarlyEnd OpenBackends(Run& run) {
    using namespace platform;
    const Options& options = run.options;
    // The window comes first: where none can be opened the program says so and, unless the
    // command line asked for a window's frames, shows a short autopilot demo instead.
    if (!options.headless) {
        const std::string error = run.front.Open(options);
        if (!error.empty()) {
            std::cerr << "skyfare: no window (" << error << ")\n";
            if (options.frames || !options.screenshot.empty()) return 1;
            std::cerr << "skyfare: playing a two-minute headless autopilot demo instead\n";
            run.demo = true;
        }
    }
    // The demo plays on a fresh store in memory, so it never touches the player's progress.
    if (run.demo) {
        Prefs::OpenMemory();
    } else {
        if (const std::string fault = InjectedPrefsFault(); !fault.empty()) {
            std::cerr << "skyfare: " << fault << "\n";
            return 2;
        }
        Prefs::OpenFile(run.dataDir);
        if (!Prefs::CanSave())
            std::cerr << "skyfare: progress cannot be saved in " << run.dataDir
                      << " (the saved game was loaded read-only or not at all)\n";
    }
    std::signal(SIGALRM, OnStopGraceOver);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Play in the window runs on the real clock; everything else on the manual clock, so that a
    // seed and inputs give one result.
    run.realTime = run.front.isOpen() && !options.frames && !run.player;
    if (run.realTime)
        Time::SetClock(&run.real);
    else
        Time::SetClock(&run.manual);
    return std::nullopt;
}

// The ads, the scenes and the start scene's load.
void StartGame(Run& run) {
    // The ad network takes its settings before anything starts the VM; the start-up scene then
    // reads the configuration, makes the plug-ins (the ads host among them) and opens the start
    // scene, whose offer windows bring the first passengers when the first one closes.
    run.ads = content::PrepareDesktopAds(run.adsSettings, run.front.isOpen());
    content::CityRunOptions cityOptions;
    cityOptions.autopilot = run.options.autopilot || run.demo;
    cityOptions.recorder = run.recorder.get();
    cityOptions.player = run.player ? &*run.player : nullptr;
    cityOptions.report = !run.options.report.empty();
    cityOptions.built = [&run](content::CityHandle& built) { run.city = &built; };
    content::RegisterScenes(std::move(cityOptions), run.firstScene, run.options.bundles);
    platform::SceneManager::LoadScene(0);
}

// How many frames the run plays; -1 until the player or a signal stops it.
std::int64_t FramesToRun(const Run& run) {
    constexpr int fps = content::SIMULATED_FRAME_RATE;
    std::int64_t frames = -1;
    if (run.options.frames) frames = *run.options.frames;
    if (run.options.minutes)
        frames = static_cast<std::int64_t>(std::llround(*run.options.minutes * 60 * fps));
    if (run.demo) frames = 2 * 60 * fps;
    if (frames < 0 && run.player) frames = run.player->frames();
    return frames;
}

// The frames, until their count, a quit, a closed window or a signal.
void PlayFrames(Run& run) {
    using namespace platform;
    const Options& options = run.options;
    constexpr int fps = content::SIMULATED_FRAME_RATE;
    const std::int64_t frames = FramesToRun(run);
    auto frameStart = std::chrono::steady_clock::now();
    for (; frames < 0 || run.ran < frames; ++run.ran) {
        if (Application::QuitRequested() || g_interrupted) break;
        if (run.front.isOpen() && !run.front.Pump()) break;
        // Outside input arrives between frames, live or from the recording.
        if (run.player) run.player->FeedInput(Time::frameCount());
        if (!run.realTime)
            run.manual.Advance(options.minutes || run.demo ? 1.0 / fps : FrameStep());
        Runtime::Step();
        if (run.front.isOpen()) {
            const bool last = frames >= 0 && run.ran + 1 == frames;
            run.front.Present(last ? options.screenshot : "");
        }
        if (run.demo && (run.ran + 1) % (kDemoLineSeconds * fps) == 0 && run.city)
            std::cout << run.city->DemoLine(run.ran + 1) << std::endl;
        // In the window the game holds its target frame rate unless asked to run flat out.
        if (run.realTime && !options.uncapped) {
            const auto next =
                frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(FrameStep()));
            std::this_thread::sleep_until(next);
            frameStart =
                std::max(next, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        }
    }
}

// The recording, the screenshot, the state line and the report; 1 when one of them failed.
int WriteOutputs(Run& run) {
    const Options& options = run.options;
    int status = 0;
    if (run.recorder) {
        if (const std::string error = run.recorder->Finish(run.ran); !error.empty()) {
            std::cerr << "skyfare: the recording was not written: " << error << "\n";
            status = 1;
        }
    }
    if (!options.screenshot.empty()) {
        const std::string error = run.front.ScreenshotError();
        if (!error.empty()) {
            std::cerr << "skyfare: the screenshot was not saved: " << error << "\n";
            status = 1;
        }
    }
    if (options.printState) {
        std::cout << (run.city ? run.city->StateLine(run.ads.get())
                               : content::CityHandle::StateLineWithoutCity(run.ads.get()))
                  << std::endl;
        // A state line that did not reach its reader (a full disk, a closed pipe) is a failure.
        if (!std::cout) {
            std::cerr << "skyfare: the state line could not be written\n";
            status = 1;
        }
    }
    if (!options.report.empty()) {
        content::EconomyReport* report = run.city ? run.city->Report() : nullptr;
        const std::string error =
            report ? report->WriteHtml(options.report) : "the city was not built";
        if (!error.empty()) {
            std::cerr << "skyfare: the economy report was not written: " << error << "\n";
            status = 1;
        }
    }
    return status;
}

// The quit: every component hears it, the store saves and closes, the window closes. The exit
// status is the outputs' (given), else a failed save's, else the one the game asked for.
int Quit(Run& run, int status) {
    using namespace platform;
    Runtime::BroadcastQuit();
    Runtime::Shutdown();
    // The quit's own save counts with every earlier one: a run that kept nothing says so.
    Prefs::Save();
    if (const int failed = Prefs::FailedSaves(); failed > 0) {
        std::cerr << "skyfare: progress could not be saved (" << failed << " failed "
                  << (failed == 1 ? "save" : "saves") << ")\n";
        if (!run.front.isOpen()) status = 1;
    }
    Prefs::Close();
    run.front.Close();
    Time::SetClock(nullptr);
    return status ? status : Application::ExitCode();
}

}  // namespace

int RunGame(const Options& options) {
    Run run(options);
    if (const EarlyEnd end = CheckOptions(run)) return *end;
    // Without a window every setting of the ad network is known now: its VM starts beside the
    // rest of the start rather than when the ads are made, which only the window had to wait for.
    if (options.headless) content::StartAdNetworkVm(run.adsSettings, false);
    if (const EarlyEnd end = PrepareInput(run)) return *end;
    if (const EarlyEnd end = OpenBackends(run)) return *end;
    StartGame(run);
    PlayFrames(run);
    // The loop is out: what follows (the outputs, the quit's save) may take its time.
    alarm(0);
    return Quit(run, WriteOutputs(run));
}

}  // namespace app
