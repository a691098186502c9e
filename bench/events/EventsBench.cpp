// Cost of one call of the ads bridge into the Java plug-in, through JNI, against no-op methods:
// a command, a boolean query, a text query and a two-text call, beside the bare static call.
// Goal: at most 5 us median per bridge call.
//   bench_events --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/java/JavaClass.h"
#include "platform/java/Jvm.h"
#include "sdk/events/bridges/AndroidBridge.h"

namespace {

using RovaEvents::AndroidBridge;

void BM_BridgeCommand(benchmark::State& state) {
    AndroidBridge bridge;
    for (auto _ : state) bridge.PauseSceneEvent();
}
BENCHMARK(BM_BridgeCommand);

void BM_BridgeBoolQuery(benchmark::State& state) {
    AndroidBridge bridge;
    for (auto _ : state) benchmark::DoNotOptimize(bridge.IsInterstitialReady());
}
BENCHMARK(BM_BridgeBoolQuery);

void BM_BridgeTextQuery(benchmark::State& state) {
    AndroidBridge bridge;
    for (auto _ : state) benchmark::DoNotOptimize(bridge.GetPrivacyUrl());
}
BENCHMARK(BM_BridgeTextQuery);

void BM_BridgeTwoTexts(benchmark::State& state) {
    AndroidBridge bridge;
    for (auto _ : state) bridge.AddAdListener("RovaEvents", "banner");
}
BENCHMARK(BM_BridgeTwoTexts);

// The same boolean query without the bridge: what the guard and the lines add.
void BM_BareStaticCall(benchmark::State& state) {
    const platform::JavaClass plugin(AndroidBridge::EVENT_CLASS);
    for (auto _ : state) benchmark::DoNotOptimize(plugin.CallStatic<bool>("isInterstitialReady"));
}
BENCHMARK(BM_BareStaticCall);

}  // namespace

int main(int argc, char** argv) {
    // The suite's own no-op plug-in, whatever the game's jar holds.
    setenv("SKYFARE_JAVA_CLASSPATH", SKYFARE_BENCH_EVENTS_JAR, 1);
    platform::Debug::SetEchoToStderr(false);
    if (!platform::Jvm::Available()) {
        std::fprintf(stderr, "no Java VM: nothing to measure\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
