#include "app/GameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/FrontEnd.h"
#include "content/CityLayout.h"
#include "content/CityScene.h"
#include "content/InputRecording.h"
#include "content/Scenes.h"
#include "game/ContentManager.h"
#include "game/drone/DronData.h"
#include "game/flight/JetView.h"
#include "game/passengers/PassengersController.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/config/RovaParseJsonConfig.h"

#ifndef SKYFARE_SOURCE_ASSETS
#define SKYFARE_SOURCE_ASSETS "assets"
#endif

namespace app {

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

double FrameStep() {
    int fps = platform::Application::targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 30);
}

std::string JsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string DemoLine(std::int64_t frames, int deliveries) {
    std::ostringstream o;
    const std::int64_t seconds = frames / 30;
    o << "demo " << seconds / 60 << ":" << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
    Dron::ContentManager* cm = content::FindContentManager();
    if (cm && cm->JView && cm->JView->dronData)
        o << "  coins " << cm->JView->dronData->stats.Coins();
    o << "  deliveries " << deliveries;
    if (cm && cm->passController) o << "  waiting " << cm->passController->TotalAwait();
    if (cm && cm->JView) {
        const platform::Vector3 p = cm->JView->Position();
        o << "  drone at (" << std::lround(p.x) << ", " << std::lround(p.y) << ", "
          << std::lround(p.z) << ")";
    }
    return o.str();
}

std::string StateLine(int deliveries) {
    std::ostringstream o;
    o << "{\"scene\": " << JsonText(platform::SceneManager::GetActiveScene().name());
    Dron::ContentManager* cm = content::FindContentManager();
    o << ", \"mode\": " << JsonText(cm ? Dron::ModeClassName(cm->GameMode()) : "");
    DronData::DronData* data = cm && cm->JView ? cm->JView->dronData.get() : nullptr;
    if (data) {
        auto& s = data->stats;
        o << ", \"coins\": " << s.Coins()
          << ", \"rating\": " << platform::FloatToString(s.starRating)
          << ", \"comfort\": " << s.comfort << ", \"capacity\": " << s.capacity
          << ", \"speed\": " << data->physics.jetMaxVelocity << ", \"color\": " << s.color->ID()
          << ", \"purchased\": [";
        for (std::size_t i = 0; i < data->garageColors.size(); ++i)
            o << (i ? ", " : "") << (data->garageColors[i].Purchased ? "true" : "false");
        o << "], \"passengers\": " << data->Achievments().totalPassengers;
    }
    o << ", \"deliveries\": " << deliveries;
    if (cm && cm->passController) o << ", \"waiting\": " << cm->passController->TotalAwait();
    if (cm && cm->JView) {
        const platform::Vector3 p = cm->JView->Position();
        o << ", \"position\": [" << platform::FloatToString(p.x) << ", "
          << platform::FloatToString(p.y) << ", " << platform::FloatToString(p.z) << "]";
    }
    o << "}";
    return o.str();
}

int RunGame(const Options& options) {
    using namespace platform;
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "skyfare: cannot use the data folder " << dataDir << ": " << ec.message()
                  << "\n";
        return 1;
    }
    Application::SetPersistentDataPath(dataDir);
    Application::SetAssetsPath(options.assets.empty() ? SKYFARE_SOURCE_ASSETS : options.assets);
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
    if (demo)
        Prefs::OpenMemory();
    else
        Prefs::OpenFile(dataDir);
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

    // Until the start-up scene exists the program stands in for it: the configuration reader and
    // the analytics manager come first, so events are cached and replayed from the first frame.
    RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
    GameObject* analytics = GameObject::Create("EventManager");
    GameObject::DontDestroyOnLoad(analytics);
    analytics->AddComponent<Tallivo::EventManager>();

    content::RegisterScenes();
    content::CityOptions() = {options.autopilot || demo, recorder.get(),
                              player ? &*player : nullptr};
    try {
        SceneManager::LoadScene(content::SCENE_CITY);
    } catch (const content::LayoutError& e) {
        std::cerr << "skyfare: " << e.what() << "\n";
        Runtime::Shutdown();
        Prefs::Close();
        Time::SetClock(nullptr);
        return 1;
    }
    if (front.isOpen()) front.ConnectControls();

    int deliveries = 0;
    if (Dron::ContentManager* cm = content::FindContentManager(); cm && cm->passController)
        cm->passController->OnPassengerDelivered.Subscribe(
            [&deliveries](const void*, const Dron::PassengerDeliveredArgs&) { ++deliveries; });

    std::int64_t frames = -1;
    if (options.frames) frames = *options.frames;
    if (options.minutes)
        frames = static_cast<std::int64_t>(std::llround(*options.minutes * 60 * 30));
    if (demo) frames = 2 * 60 * 30;
    if (frames < 0 && player) frames = player->frames();
    std::int64_t ran = 0;
    auto frameStart = std::chrono::steady_clock::now();
    for (; frames < 0 || ran < frames; ++ran) {
        if (Application::QuitRequested() || g_interrupted) break;
        if (front.isOpen() && !front.Pump()) break;
        // Outside input arrives between frames, live or from the recording.
        if (player) player->FeedInput(Time::frameCount());
        if (!realTime) manual.Advance(options.minutes || demo ? 1.0 / 30 : FrameStep());
        Runtime::Step();
        if (front.isOpen()) {
            const bool last = frames >= 0 && ran + 1 == frames;
            front.Present(last ? options.screenshot : "");
        }
        // The demo opens with a group waiting, as the close of a first offer window would bring,
        // once the scene's first frame has started its parts.
        if (demo && ran == 0)
            if (Dron::ContentManager* cm = content::FindContentManager(); cm && cm->passController)
                cm->passController->SetActive();
        if (demo && (ran + 1) % (30 * 30) == 0)
            std::cout << DemoLine(ran + 1, deliveries) << std::endl;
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
    if (recorder) recorder->Finish(ran);
    int status = 0;
    if (!options.screenshot.empty()) {
        const std::string error = front.ScreenshotError();
        if (!error.empty()) {
            std::cerr << "skyfare: the screenshot was not saved: " << error << "\n";
            status = 1;
        }
    }

    if (options.printState) std::cout << StateLine(deliveries) << std::endl;
    Runtime::BroadcastQuit();
    Runtime::Shutdown();
    Prefs::Close();
    front.Close();
    Time::SetClock(nullptr);
    return status ? status : Application::ExitCode();
}

}  // namespace app
