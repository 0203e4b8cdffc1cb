// Foundation costs: committing a frame's worth of preference changes,
// opening a large store, and the colour helpers the palettes call per draw.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/tools/QuorvelToolsColor.h"

namespace {

namespace fs = std::filesystem;

// The returned path names a fresh directory that the caller removes when it is done.
std::string MakeTempDir(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs the writable buffer of pattern. It
    // returns a pointer into that buffer, which is copied into the result before pattern goes
    // away.
    return mkdtemp(pattern.data());
}

// Builds the keys ahead of the timed loops, so joining strings is not measured. With prefix
// "players/", index 7 gives "players/7/name".
std::vector<std::string> Keys(int count, const char* prefix) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) keys.push_back(std::string(prefix) + std::to_string(i) + "/name");
    return keys;
}

// 10,000 sets committed by one Flush (the goal is a median of 30 ms or less).
void BM_PreferenceStoreFlush10000Sets(benchmark::State& state) {
    const std::string dir = MakeTempDir("zelvi-bench-flush");
    const std::vector<std::string> keys = Keys(10000, "players/");
    engine::PreferenceStore store;
    store.Open(dir);
    int round = 0;
    for (auto _ : state) {
        // A new round number gives every key a value different from the one the previous iteration
        // stored, so no iteration repeats the last one's sets.
        ++round;
        for (size_t i = 0; i < keys.size(); ++i) {
            // Even indexes hold integers and odd ones strings, 5,000 of each.
            if (i % 2 == 0) {
                store.SetInt(keys[i], round);
            } else {
                store.SetString(keys[i], "value " + std::to_string(round));
            }
        }
        // The sets above are timed together with this commit.
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    store.Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreFlush10000Sets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// Opening a store of 100,000 keys and reading every one (goal: median of
// 150 ms or less).
void BM_PreferenceStoreOpen100000AndReadAll(benchmark::State& state) {
    const std::string dir = MakeTempDir("zelvi-bench-open");
    const std::vector<std::string> keys = Keys(100000, "usercardgroups/groups/");
    {
        // The writer is closed and destroyed before the timed loop opens the same directory.
        engine::PreferenceStore writer;
        writer.Open(dir);
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i % 2 == 0) {
                writer.SetInt(keys[i], static_cast<int>(i));
            } else {
                writer.SetString(keys[i], "a user card question number " + std::to_string(i));
            }
        }
        writer.Close();
    }
    for (auto _ : state) {
        engine::PreferenceStore store;
        if (!store.Open(dir)) state.SkipWithError("open failed");
        // The even indexes up to 99,998 alone add up to 2,499,950,000, more than a 32-bit int
        // holds.
        long long sum = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            // The same parity test as in the writer, so each key is read back as the type it was
            // stored with.
            if (i % 2 == 0) {
                sum += store.GetInt(keys[i], 0);
            } else {
                sum += static_cast<long long>(store.GetString(keys[i], "").size());
            }
        }
        benchmark::DoNotOptimize(sum);
        // Closing falls inside the timed loop, so the figure covers open, reads and close.
        store.Close();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreOpen100000AndReadAll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_GetContrastColorCached(benchmark::State& state) {
    const std::string background = "BF263C";
    // One call before the loop keeps first-use work for this colour out of the timing.
    zelvi::QuorvelColorTools::GetContrastColor(background);
    for (auto _ : state) benchmark::DoNotOptimize(zelvi::QuorvelColorTools::GetContrastColor(background));
}
BENCHMARK(BM_GetContrastColorCached)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_StringToColor(benchmark::State& state) {
    // Built once outside the loop, so only the conversion is timed.
    const std::string hex = "5a32c0";
    for (auto _ : state) benchmark::DoNotOptimize(zelvi::QuorvelColorTools::StringToColor(hex));
}
BENCHMARK(BM_StringToColor)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
