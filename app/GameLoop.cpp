#include "app/GameLoop.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "content/CityLayout.h"
#include "content/CityScene.h"
#include "content/InputRecording.h"
#include "game/PassengersController.h"
#include "content/Scenes.h"
#include "game/ContentManager.h"
#include "game/DronData.h"
#include "game/JetView.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/NumberText.h"
#include "platform/device/Random.h"
#include "platform/prefs/Prefs.h"
#include "sdk/analytics/EventManager.h"
#include "sdk/core/RovaParseJsonConfig.h"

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
        o << ", \"position\": [" << platform::FloatToString(p.x) << ", " << platform::FloatToString(p.y) << ", "
          << platform::FloatToString(p.z) << "]";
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
            recorder = std::make_unique<content::InputRecorder>(options.record, static_cast<std::int64_t>(*seed));
        } catch (const std::exception& e) {
            std::cerr << "skyfare: " << e.what() << "\n";
            return 1;
        }
    }

    Prefs::OpenFile(dataDir);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Headless runs are measured on the manual clock so that a seed and inputs give one result.
    ManualClock manual;
    Time::SetClock(&manual);

    // Until the start-up scene exists the program stands in for it: the configuration reader and
    // the analytics manager come first, so events are cached and replayed from the first frame.
    RovaConfigsParser::RovaParseJsonConfig::CreateIfMissing();
    GameObject* analytics = GameObject::Create("EventManager");
    GameObject::DontDestroyOnLoad(analytics);
    analytics->AddComponent<Tallivo::EventManager>();

    content::RegisterScenes();
    content::CityOptions() = {options.autopilot, recorder.get(), player ? &*player : nullptr};
    try {
        SceneManager::LoadScene(content::SCENE_CITY);
    } catch (const content::LayoutError& e) {
        std::cerr << "skyfare: " << e.what() << "\n";
        Runtime::Shutdown();
        Prefs::Close();
        Time::SetClock(nullptr);
        return 1;
    }

    int deliveries = 0;
    if (Dron::ContentManager* cm = content::FindContentManager(); cm && cm->passController)
        cm->passController->OnPassengerDelivered.Subscribe(
            [&deliveries](const void*, const Dron::PassengerDeliveredArgs&) { ++deliveries; });

    std::int64_t frames = -1;
    if (options.frames) frames = *options.frames;
    if (options.minutes)
        frames = static_cast<std::int64_t>(std::llround(*options.minutes * 60 * 30));
    if (frames < 0 && player) frames = player->frames();
    std::int64_t ran = 0;
    for (; frames < 0 || ran < frames; ++ran) {
        if (Application::QuitRequested() || g_interrupted) break;
        // Outside input arrives between frames, live or from the recording.
        if (player) player->FeedInput(Time::frameCount());
        manual.Advance(options.minutes ? 1.0 / 30 : FrameStep());
        Runtime::Step();
    }
    if (recorder) recorder->Finish(ran);

    if (options.printState) std::cout << StateLine(deliveries) << std::endl;
    Runtime::BroadcastQuit();
    Runtime::Shutdown();
    Prefs::Close();
    Time::SetClock(nullptr);
    return Application::ExitCode();
}

}  // namespace app
