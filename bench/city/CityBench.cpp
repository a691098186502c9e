// Headless play of the city with ten groups waiting and the autopilot flying: the cost of one
// frame at 30 frames per second of game time.
#include <benchmark/benchmark.h>

#include "content/CityHandle.h"
#include "content/Scenes.h"
#include "game/passengers/PassengersController.h"
#include "platform/base/Random.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

namespace {

void BM_CityFrameWithAutopilot(benchmark::State& state) {
    using namespace platform;
    Debug::SetEchoToStderr(false);
    Prefs::OpenMemory();
    Application::SetAssetsPath(SKYFARE_SOURCE_ASSETS);
    Random::InitState(7);
    ManualClock clock;
    Time::SetClock(&clock);
    Ref<Dron::PassengersController> passengers;
    content::CityRunOptions options;
    options.autopilot = true;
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
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Runtime::Shutdown();
    Prefs::Close();
    Time::SetClock(nullptr);
}
BENCHMARK(BM_CityFrameWithAutopilot)->Unit(benchmark::kMicrosecond)->Iterations(18000);

}  // namespace

BENCHMARK_MAIN();
