// The start of the game. BM_ConfigPass: the balancer client's whole pass (request, checks,
// store, versions to analytics) against a service on this machine. BM_LaunchToFirstCityFrame:
// the program from exec to the end of the first frame of the city (--frames 4: the start-up
// scene, the start scene's two frames, the city's first) on a fresh data folder, with the local
// service answering and with nothing listening at its address; the process's own exit counts
// too, so the figure is an upper bound. BM_LaunchWithALargeSchedule: the same launch, the service
// down, with a shipped document whose one cycle of n window ids is named by n session slots
// (n = 9999 fits the schedule's bound, 20000 is refused). BM_LaunchToFirstCityFrameWithoutTheVm:
// the launch with the service down and no VM to be found. BM_LaunchWithTheVmBesideOneWithout:
// the last two in pairs, with their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"
#include "remote/balancer/GCCconfigsHandler.h"
#include "sdk/analytics/EventManager.h"
#include "tests/support/AppConfigFile.h"
#include "tests/support/FreePort.h"
#include "tests/support/ServiceProcess.h"
#include "tests/support/TextFile.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets whose app_config.json names this host.
fs::path AssetsFor(const std::string& host, const std::string& name) {
    const fs::path assets =
        fs::temp_directory_path() / ("bench-startup-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(assets);
    fs::copy(SKYFARE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path appConfig = assets / "streaming/app_config.json";
    skyfare_test::CopyAppConfigWithMainHost(appConfig, appConfig, host);
    return assets;
}

// Times whole configuration passes on these assets (removed afterwards), each from a fresh
// client; `answered`: a pass that falls back is an error.
void TimePasses(benchmark::State& state, const fs::path& assets, bool answered) {
    using namespace platform;
    Application::SetAssetsPath(assets.string());
    Prefs::OpenMemory();
    for (auto _ : state) {
        state.PauseTiming();
        GCCconfigsHandler::Reset();
        Tallivo::EventManager::Reset();
        state.ResumeTiming();
        GCCconfigsHandler::GCCConfigs();
        if (answered && GCCconfigsHandler::balancer_config == GCCconfigsHandler::ERROR_TEXT)
            state.SkipWithError("the local service did not answer");
    }
    Prefs::Close();
    fs::remove_all(assets);
}

void BM_ConfigPass(benchmark::State& state) {
    platform::Debug::SetEchoToStderr(false);
    skyfare_test::Service service({"--log", "/dev/null"});
    if (service.port() <= 0) return state.SkipWithError(service.startError().c_str());
    TimePasses(state, AssetsFor(service.Url(), "pass"), true);
}
BENCHMARK(BM_ConfigPass)->Unit(benchmark::kMillisecond);

// The pass with state.range(0) providers in app_config.json and nothing listening: the cost of
// reading them and reporting their versions, which grows with their count (once it grew with
// its square: 100,000 took 53 s).
void BM_ConfigPassProviders(benchmark::State& state) {
    platform::Debug::SetEchoToStderr(false);
    const fs::path assets =
        AssetsFor("http://127.0.0.1:" + std::to_string(skyfare_test::FreePort()), "providers");
    {
        std::string options;
        for (int64_t i = 0; i < state.range(0); ++i)
            options +=
                (i ? ", " : "") + std::string("{\"provider\": \"p") + std::to_string(i) + "\"}";
        const fs::path appConfig = assets / "streaming/app_config.json";
        const std::string text = std::regex_replace(skyfare_test::ReadFile(appConfig),
                                                    std::regex(R"("options": \[[^\]]*\])"),
                                                    "\"options\": [" + options + "]");
        std::ofstream(appConfig, std::ios::binary) << text;
    }
    TimePasses(state, assets, false);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConfigPassProviders)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Runs one launch to the first city frame; false when it failed.
bool Launch(const fs::path& assets, const fs::path& data) {
    const std::string command = std::string("'") + SKYFARE_GAME +
                                "' --headless --frames 4 --print-state --assets '" +
                                assets.string() + "' --data-dir '" + data.string() + "' > '" +
                                (data.string() + ".out") + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 &&
           skyfare_test::ReadFile(data.string() + ".out").find("\"scene\": \"city\"") !=
               std::string::npos;
}

// One launch on the fresh data folder `data` (removed afterwards): its wall time in seconds, or
// nothing when it did not reach the city.
std::optional<double> TimedLaunch(const fs::path& assets, const fs::path& data) {
    fs::remove_all(data);
    const auto start = std::chrono::steady_clock::now();
    const bool reached = Launch(assets, data);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fs::remove_all(data);
    fs::remove(data.string() + ".out");
    if (!reached) return std::nullopt;
    return took.count();
}

// Times one launch per iteration, each on a fresh data folder, then drops the assets.
void TimeLaunches(benchmark::State& state, const fs::path& assets) {
    int run = 0;
    for (auto _ : state) {
        const auto took = TimedLaunch(assets, assets.string() + "-data-" + std::to_string(run++));
        if (!took) return state.SkipWithError("the launch did not reach the city");
        state.SetIterationTime(*took);
    }
    fs::remove_all(assets);
}

void BM_LaunchToFirstCityFrame(benchmark::State& state) {
    const bool answering = state.range(0) != 0;
    std::optional<skyfare_test::Service> service;
    if (answering) {
        service.emplace(std::vector<std::string>{"--log", "/dev/null"});
        if (service->port() <= 0) return state.SkipWithError(service->startError().c_str());
    }
    const fs::path assets = AssetsFor(
        answering ? service->Url() : "http://127.0.0.1:" + std::to_string(skyfare_test::FreePort()),
        answering ? "up" : "down");
    TimeLaunches(state, assets);
}
BENCHMARK(BM_LaunchToFirstCityFrame)
    ->ArgName("serviceAnswering")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The same launch, the service down, with no VM to be found: the ad network's share of a launch
// is the difference from BM_LaunchToFirstCityFrame/serviceAnswering:0, run beside it, which is to
// stay within 1.5 times this one.
void BM_LaunchToFirstCityFrameWithoutTheVm(benchmark::State& state) {
    const fs::path assets =
        AssetsFor("http://127.0.0.1:" + std::to_string(skyfare_test::FreePort()), "down-no-vm");
    setenv("SKYFARE_LIBJVM", "/nonexistent/libjvm.so", 1);
    TimeLaunches(state, assets);
    unsetenv("SKYFARE_LIBJVM");
}
BENCHMARK(BM_LaunchToFirstCityFrameWithoutTheVm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The launch with the VM and the one without it in pairs, on the same assets with the service
// down: each iteration runs both, in turns of order, so that both meet the same load of the
// machine. Counters: each one's mean time and their ratio (which is to stay within 1.5).
void BM_LaunchWithTheVmBesideOneWithout(benchmark::State& state) {
    const fs::path assets =
        AssetsFor("http://127.0.0.1:" + std::to_string(skyfare_test::FreePort()), "pair");
    double with = 0, without = 0;
    int run = 0;
    for (auto _ : state) {
        double pair = 0;
        for (const bool vm : {run % 2 == 0, run % 2 != 0}) {
            if (!vm) setenv("SKYFARE_LIBJVM", "/nonexistent/libjvm.so", 1);
            const auto took = TimedLaunch(assets, assets.string() + "-data-" + std::to_string(run));
            unsetenv("SKYFARE_LIBJVM");
            if (!took) return state.SkipWithError("the launch did not reach the city");
            (vm ? with : without) += *took;
            pair += *took;
        }
        ++run;
        state.SetIterationTime(pair);
    }
    fs::remove_all(assets);
    state.counters["withVm_ms"] = 1000 * with / run;
    state.counters["withoutVm_ms"] = 1000 * without / run;
    state.counters["ratio"] = with / without;
}
BENCHMARK(BM_LaunchWithTheVmBesideOneWithout)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// A configuration document of one cycle of `windows` ids that `sessions` session slots name.
std::string LargeSchedule(int windows, int sessions) {
    std::string cycle, slots;
    for (int i = 0; i < windows; ++i) cycle += (i ? ",\"" : "\"") + std::string("garage_tip\"");
    for (int i = 0; i < sessions; ++i) slots += (i ? "," : "") + std::string(R"({"Cycles":0})");
    return R"({"offers":{"version":"large","config":{"Cycles":[[)" + cycle +
           R"(]],"InterstitialOnSessions":[)" + slots + "]}}}";
}

void BM_LaunchWithALargeSchedule(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const fs::path assets =
        AssetsFor("http://127.0.0.1:" + std::to_string(skyfare_test::FreePort()),
                  "schedule-" + std::to_string(n));
    std::ofstream(assets / "streaming" / GCCconfigsHandler::DEFAULT_FILE, std::ios::binary)
        << LargeSchedule(n, n);
    TimeLaunches(state, assets);
}
BENCHMARK(BM_LaunchWithALargeSchedule)
    ->ArgName("windowsAndSlots")
    ->Arg(9999)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
