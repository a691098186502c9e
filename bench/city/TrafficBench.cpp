// Building the shipped city's traffic: the navigation mesh over its streets, the routes and the
// twenty cars that join the crowd.
#include <benchmark/benchmark.h>

#include <string>

#include "content/CityLayout.h"
#include "content/CityTraffic.h"
#include "platform/base/Random.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/NavMesh.h"

namespace {

void BM_CityTrafficBuild(benchmark::State& state) {
    using namespace platform;
    Debug::SetEchoToStderr(false);
    Random::InitState(7);
    const content::CityLayout city =
        content::CityLayout::Load(std::string(SKYFARE_SOURCE_ASSETS) + "/city/city.layout");
    for (auto _ : state) {
        const content::Traffic traffic = content::BuildTraffic(city);
        benchmark::DoNotOptimize(traffic.driving);
        state.PauseTiming();
        GameObject::DestroyImmediate(traffic.root);
        state.ResumeTiming();
    }
    state.counters["tiles"] = NavMesh::TileCount();
    state.counters["polygons"] = NavMesh::PolygonCount();
    Runtime::Shutdown();
    NavMesh::Reset();
}
BENCHMARK(BM_CityTrafficBuild)->Unit(benchmark::kMillisecond);

}  // namespace
