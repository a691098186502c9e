// Settings store costs: a read from memory, and a durable save of the drone's 19 keys to a file
// on disk (set TMPDIR to choose the disk). Per-save latencies are reported as p50/p99 counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Prefs;

const char* const kDronKeys[] = {
    "DronPassengers", "DronCoins",     "DronRating",    "DronComfort",   "DronCapacity",
    "DronColor",      "DronVelocity",  "GarageColors0", "GarageColors1", "GarageColors2",
    "GarageColors3",  "GarageColors4", "GarageColors5", "SpeedUp",       "CapacityUp",
    "ComfortUp",      "IsMaxSpeed",    "IsMaxComfort",  "IsMaxCapacity"};

// Writes the 19 keys as integers and then replaces DronRating with a float, which makes 20 sets on
// 19 keys. The rating stays between 3.50 and 4.49: n = 150 gives 3.5 + 50 * 0.01 = 4.0.
void SetDronKeys(int n) {
    for (const char* key : kDronKeys) Prefs::SetInt(key, n);
    Prefs::SetFloat("DronRating", 3.5f + static_cast<float>(n % 100) * 0.01f);
}

void BM_PrefsRead(benchmark::State& state) {
    Prefs::OpenMemory();
    SetDronKeys(7);
    // Together with the drone's keys this puts 219 keys in the store, so the read has to find its
    // key among many.
    for (int n = 0; n < 200; ++n) Prefs::SetInt("Other" + std::to_string(n), n);
    // Built before the loop, so constructing the string is not timed.
    const std::string key = "DronCoins";
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt(key, -1));
    Prefs::Close();
}
BENCHMARK(BM_PrefsRead);

void BM_PrefsDurableSave19Keys(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "skyfare-bench-prefs-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why pattern is a writable string.
    const std::string dir = mkdtemp(pattern.data());
    Prefs::OpenFile(dir);
    int n = 0;
    // One untimed save first, so that the timed saves start with the keys already stored.
    SetDronKeys(n++);
    Prefs::Save();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    bool ok = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SetDronKeys(n++);
        // Save stands on the left of && so that it still runs after an earlier failure.
        ok = Prefs::Save() && ok;
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    Prefs::Close();
    fs::remove_all(dir);
    if (!ok) state.SkipWithError("a Save failed");
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // The samples are sorted by now: with 200 of them, p50 is element 100 and p99 is element
        // 198.
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(BM_PrefsDurableSave19Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
