// Headless play of the city with ten groups waiting and the autopilot flying: the cost of one
// frame at 30 frames per second of game time, without and with the ad network running.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/AdOverlay.h"
#include "content/CityHandle.h"
#include "content/CityTraffic.h"
#include "content/Scenes.h"
#include "game/passengers/PassengersController.h"
#include "platform/base/ClassState.h"
#include "platform/base/Random.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace {

// One frame of the city at 30 frames per second of game time with the autopilot flying; with
// ads, the ads host and the desktop ad network run too (interstitials come and close by
// themselves, as in a headless run).
void CityFrames(benchmark::State& state, bool ads, int cars = content::CITY_CARS,
                const std::string& assets = SKYFARE_SOURCE_ASSETS) {
    using namespace platform;
    // Each run starts from a fresh process's state, so repetitions in one process agree.
    ClassState::ResetAll();
    Debug::SetEchoToStderr(false);
    Prefs::OpenMemory();
    Application::SetAssetsPath(assets);
    Random::InitState(7);
    ManualClock clock;
    Time::SetClock(&clock);
    Ref<content::AdOverlay> overlay;
    if (ads) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("bench-city-ads-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        Application::SetPersistentDataPath(data.string());
        overlay = content::StartDesktopAds(
            std::string(SKYFARE_SOURCE_ASSETS) + "/ads/ad_network.json", false);
    }
    Ref<Dron::PassengersController> passengers;
    content::CityRunOptions options;
    options.autopilot = true;
    options.cars = cars;
    options.built = [&passengers](content::CityHandle& city) { passengers = city.passengers; };
    content::RegisterScenes(std::move(options));
    SceneManager::LoadScene(content::SCENE_CITY);
    auto step = [&] {
        clock.Advance(1.0 / content::SIMULATED_FRAME_RATE);
        Runtime::Step();
    };
    for (int i = 0; i < 3; ++i) step();
    for (int i = 0; i < 40 && passengers->TotalAwait() < 10; ++i) passengers->SpawnPassenger(1);
    for (auto _ : state) step();
    state.counters["waiting_at_end"] = passengers->TotalAwait();
    if (overlay) state.counters["ads_shown"] = overlay->impressions();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Runtime::Shutdown();
    Prefs::Close();
    Time::SetClock(nullptr);
}

void BM_CityFrameWithAutopilot(benchmark::State& state) {
    CityFrames(state, false);
}
BENCHMARK(BM_CityFrameWithAutopilot)->Unit(benchmark::kMicrosecond)->Iterations(18000);

// The same city with its streets empty: the traffic's share of a frame is the difference.
void BM_CityFrameWithAutopilotNoCars(benchmark::State& state) {
    CityFrames(state, false, 0);
}
BENCHMARK(BM_CityFrameWithAutopilotNoCars)->Unit(benchmark::kMicrosecond)->Iterations(18000);

// Ten minutes of game time a run, so several interstitials open and close inside it.
void BM_CityFrameWithAutopilotAndAds(benchmark::State& state) {
    CityFrames(state, true);
}
BENCHMARK(BM_CityFrameWithAutopilotAndAds)->Unit(benchmark::kMicrosecond)->Iterations(18000);

// A generated grid city of range(0) × range(0) cells (bench/city/big_city.sh): a frame should
// cost what moves in it, not what stands.
void BM_CityFrameOfAGeneratedCity(benchmark::State& state) {
    const std::string size = std::to_string(state.range(0));
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("bench-city-" + size + "-" + std::to_string(getpid()));
    const std::string make = std::string("'") + SKYFARE_SOURCE_DIR + "/bench/city/big_city.sh' " +
                             size + " '" + out.string() + "' > /dev/null";
    if (std::system(make.c_str()) != 0) {
        state.SkipWithError("bench/city/big_city.sh failed");
        return;
    }
    CityFrames(state, false, content::CITY_CARS, (out / "assets").string());
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_CityFrameOfAGeneratedCity)
    ->ArgName("side")
    ->Arg(64)
    ->Arg(512)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
