// Content bundles at the size of a real game's content (50 MB of incompressible data):
//   BM_OpenCachedBundle      checking a cached bundle's CRC-32 and opening it (goal: < 200 ms)
//   BM_DownloadBundle        a download from skyfare-services into the cache, checked
//   BM_CurlDownload          the curl program fetching the same file from the same service
// The two downloads run side by side in one process; compare their bytes_per_second (goal: the
// bundle download at 80 % of curl's rate or more).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/BundleWriter.h"
#include "platform/bundles/Crc32.h"
#include "platform/core/Application.h"
#include "tests/support/ServiceProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMegabytes = 50;

// The bench's folder with a served streaming folder holding the package, made once.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / "skyfare-bundle-bench";
    std::string package;
    std::uint32_t crc = 0;
    std::uintmax_t size = 0;
    std::unique_ptr<skyfare_test::Service> service;

    Fixture() {
        fs::remove_all(dir);
        fs::create_directories(dir / "streaming" / "data");
        package = (dir / "streaming/package").string();
        std::mt19937_64 random(7);
        std::vector<platform::BundleWriter::Entry> entries;
        entries.emplace_back("scenes/city.json", "{}");
        for (int i = 0; i < kMegabytes; ++i) {
            std::string block(1 << 20, '\0');
            for (std::size_t j = 0; j + 8 <= block.size(); j += 8) {
                const std::uint64_t v = random();
                std::memcpy(block.data() + j, &v, 8);
            }
            entries.emplace_back("data/" + std::to_string(i) + ".bin", std::move(block));
        }
        if (!platform::BundleWriter::Write(package, entries).empty()) std::abort();
        crc = *platform::Crc32OfFile(package);
        size = fs::file_size(package);
        platform::Application::SetPersistentDataPath((dir / "data").string());
        service = std::make_unique<skyfare_test::Service>(std::vector<std::string>{
            "--streaming", (dir / "streaming").string(), "--log", "/dev/null"});
    }
    ~Fixture() {
        service.reset();
        fs::remove_all(dir);
    }
    std::string Url() const { return service->Url() + "/package"; }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Polls as a frame loop would, without a frame's wait.
std::unique_ptr<platform::BundleRequest> Load(const std::string& url, std::uint32_t crc) {
    auto request = platform::BundleCache::LoadFromCacheOrDownload(url, 1, crc);
    while (!request->isDone()) std::this_thread::yield();
    return request;
}

void BM_OpenCachedBundle(benchmark::State& state) {
    Fixture& f = Shared();
    platform::BundleCache::ClearCache();
    if (!Load(f.package, f.crc)->assetBundle()) state.SkipWithError("the bundle was not cached");
    for (auto _ : state) {
        auto request = Load(f.package, f.crc);
        if (!request->fromCache() || !request->assetBundle()) {
            state.SkipWithError("not opened from the cache");
            break;
        }
        platform::AssetBundle::UnloadAllAssetBundles();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_OpenCachedBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DownloadBundle(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.service->port() <= 0) state.SkipWithError(f.service->startError().c_str());
    for (auto _ : state) {
        state.PauseTiming();
        platform::BundleCache::ClearCache();
        state.ResumeTiming();
        auto request = Load(f.Url(), f.crc);
        if (!request->assetBundle() || request->fromCache()) {
            state.SkipWithError(request->error().c_str());
            break;
        }
        platform::AssetBundle::UnloadAllAssetBundles();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_DownloadBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlDownload(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.service->port() <= 0) state.SkipWithError(f.service->startError().c_str());
    const std::string command = "curl -s -f -o '" + (f.dir / "curl.out").string() + "' " + f.Url();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.size));
}
BENCHMARK(BM_CurlDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
