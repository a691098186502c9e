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
#include <random>
#include <thread>
#include <utility>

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
    const std::string path = platform::Application::streamingAssetsPath() + "/rova_project.txt";
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto parsed = RovaConfigsParser::ParseProjectInfo(text);
    if (!in || !parsed.ok()) return "--quality: the quality settings cannot be read from " + path;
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

}  // namespace

int RunGame(const Options& options) {
    using namespace platform;
    const std::vector<std::string> scenes = content::OpenableScenes();
    const std::string firstScene = options.scene.empty() ? scenes.front() : options.scene;
    if (std::find(scenes.begin(), scenes.end(), firstScene) == scenes.end()) {
        std::string names;
        for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
        std::cerr << "skyfare: unknown scene '" << firstScene << "' (scenes: " << names << ")\n";
        return 2;
    }
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (const std::string error = PrepareDataDir(dataDir); !error.empty()) {
        std::cerr << "skyfare: cannot use the data folder " << dataDir << ": " << error << "\n";
        return 1;
    }
    Application::SetPersistentDataPath(dataDir);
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
    const std::string adsSettings = options.adsSettings.empty()
                                        ? Application::assetsPath() + "/ads/ad_network.json"
                                        : options.adsSettings;
    if (const std::string clash = OutputClash(options, dataDir, adsSettings); !clash.empty()) {
        std::cerr << "skyfare: " << clash << "\n";
        return 2;
    }
    // A replay brings the seed and the length of the run it was recorded from.
    std::optional<content::InputPlayer> player;
    if (!options.replay.empty()) {
        try {
            player = content::InputPlayer::Load(options.replay);
        } catch (const content::RecordingError& e) {
            std::cerr << "skyfare: " << e.what() << "\n";
            return 2;
        }
    }
    std::optional<std::uint64_t> seed = options.seed;
    if (!seed && player && player->seed()) seed = static_cast<std::uint64_t>(*player->seed());
    if (!seed) seed = std::random_device{}();
    Random::InitState(static_cast<int>(*seed));
    std::unique_ptr<content::InputRecorder> recorder;
    if (!options.record.empty()) {
        try {
            recorder = std::make_unique<content::InputRecorder>(options.record,
                                                                static_cast<std::int64_t>(*seed));
        } catch (const std::exception& e) {
            std::cerr << "skyfare: " << e.what() << "\n";
            return 1;
        }
        // What a replay plays goes into the new recording too, so it replays to the same end.
        if (player) player->CopyTo(recorder.get());
    }

    // The window comes first: where none can be opened the program says so and, unless the
    // command line asked for a window's frames, shows a short autopilot demo instead.
    FrontEnd front;
    bool demo = false;
    if (!options.headless) {
        const std::string error = front.Open(options);
        if (!error.empty()) {
            std::cerr << "skyfare: no window (" << error << ")\n";
            if (options.frames || !options.screenshot.empty()) return 1;
            std::cerr << "skyfare: playing a two-minute headless autopilot demo instead\n";
            demo = true;
        }
    }

    // The demo plays on a fresh store in memory, so it never touches the player's progress.
    if (demo) {
        Prefs::OpenMemory();
    } else {
        if (const std::string fault = InjectedPrefsFault(); !fault.empty()) {
            std::cerr << "skyfare: " << fault << "\n";
            return 2;
        }
        Prefs::OpenFile(dataDir);
        if (!Prefs::CanSave())
            std::cerr << "skyfare: progress cannot be saved in " << dataDir
                      << " (the saved game was loaded read-only or not at all)\n";
    }
    std::signal(SIGALRM, OnStopGraceOver);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Play in the window runs on the real clock; everything else on the manual clock, so that a
    // seed and inputs give one result.
    const bool realTime = front.isOpen() && !options.frames && !player;
    ManualClock manual;
    RealClock real;
    if (realTime)
        Time::SetClock(&real);
    else
        Time::SetClock(&manual);

    // The ad network takes its settings before anything starts the VM; the start-up scene then
    // reads the configuration, makes the plug-ins (the ads host among them) and opens the start
    // scene, whose offer windows bring the first passengers when the first one closes.
    Ref<content::AdOverlay> ads = content::PrepareDesktopAds(adsSettings, front.isOpen());

    Ref<content::CityHandle> city;
    content::CityRunOptions cityOptions;
    cityOptions.autopilot = options.autopilot || demo;
    cityOptions.recorder = recorder.get();
    cityOptions.player = player ? &*player : nullptr;
    cityOptions.report = !options.report.empty();
    cityOptions.built = [&city](content::CityHandle& built) { city = &built; };
    content::RegisterScenes(std::move(cityOptions), firstScene, options.bundles);
    SceneManager::LoadScene(0);

    constexpr int fps = content::SIMULATED_FRAME_RATE;
    std::int64_t frames = -1;
    if (options.frames) frames = *options.frames;
    if (options.minutes)
        frames = static_cast<std::int64_t>(std::llround(*options.minutes * 60 * fps));
    if (demo) frames = 2 * 60 * fps;
    if (frames < 0 && player) frames = player->frames();
    std::int64_t ran = 0;
    auto frameStart = std::chrono::steady_clock::now();
    for (; frames < 0 || ran < frames; ++ran) {
        if (Application::QuitRequested() || g_interrupted) break;
        if (front.isOpen() && !front.Pump()) break;
        // Outside input arrives between frames, live or from the recording.
        if (player) player->FeedInput(Time::frameCount());
        if (!realTime) manual.Advance(options.minutes || demo ? 1.0 / fps : FrameStep());
        Runtime::Step();
        if (front.isOpen()) {
            const bool last = frames >= 0 && ran + 1 == frames;
            front.Present(last ? options.screenshot : "");
        }
        if (demo && (ran + 1) % (kDemoLineSeconds * fps) == 0 && city)
            std::cout << city->DemoLine(ran + 1) << std::endl;
        // In the window the game holds its target frame rate unless asked to run flat out.
        if (realTime && !options.uncapped) {
            const auto next =
                frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(FrameStep()));
            std::this_thread::sleep_until(next);
            frameStart =
                std::max(next, std::chrono::steady_clock::now() - std::chrono::milliseconds(100));
        }
    }
    // The loop is out: what follows (the outputs, the quit's save) may take its time.
    alarm(0);
    int status = 0;
    if (recorder) {
        if (const std::string error = recorder->Finish(ran); !error.empty()) {
            std::cerr << "skyfare: the recording was not written: " << error << "\n";
            status = 1;
        }
    }
    if (!options.screenshot.empty()) {
        const std::string error = front.ScreenshotError();
        if (!error.empty()) {
            std::cerr << "skyfare: the screenshot was not saved: " << error << "\n";
            status = 1;
        }
    }

    if (options.printState) {
        std::cout << (city ? city->StateLine(ads.get())
                           : content::CityHandle::StateLineWithoutCity(ads.get()))
                  << std::endl;
        // A state line that did not reach its reader (a full disk, a closed pipe) is a failure.
        if (!std::cout) {
            std::cerr << "skyfare: the state line could not be written\n";
            status = 1;
        }
    }
    if (!options.report.empty()) {
        content::EconomyReport* report = city ? city->Report() : nullptr;
        const std::string error =
            report ? report->WriteHtml(options.report) : "the city was not built";
        if (!error.empty()) {
            std::cerr << "skyfare: the economy report was not written: " << error << "\n";
            status = 1;
        }
    }
    Runtime::BroadcastQuit();
    Runtime::Shutdown();
    // The quit's own save counts with every earlier one: a run that kept nothing says so.
    Prefs::Save();
    if (const int failed = Prefs::FailedSaves(); failed > 0) {
        std::cerr << "skyfare: progress could not be saved (" << failed << " failed "
                  << (failed == 1 ? "save" : "saves") << ")\n";
        if (!front.isOpen()) status = 1;
    }
    Prefs::Close();
    front.Close();
    Time::SetClock(nullptr);
    return status ? status : Application::ExitCode();
}

}  // namespace app
