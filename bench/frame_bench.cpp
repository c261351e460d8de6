// Whole frames of the game: our engine's real frame loop, headless on a 1920 x 1080 screen,
// beside the same scene drawn by SDL2's software blits, by plain loops at the memory-bound
// limit, and by our engine copying the whole window every frame, and beside one memcpy a frame
// of the bytes the frame moves. Each run ends with a checksum of the window, which must be the
// game's own; before its timed run, each variant plays the frames once untimed, its window
// checked against the game's after every kept frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "bench/frame_game.h"
#include "bench/frame_replay.h"
#include "bench/frame_roofline.h"
#include "bench/frame_traffic.h"
#include "program/asset_check.h"
#include "tests/support/allocation_counter.h"

namespace frame_bench {

namespace {

// Every variant plays this many frames a run, which lets MedianRate turn a run's seconds into a
// rate without storing its frame count.
constexpr std::int64_t kFrames = 2000;
constexpr int kRepetitions = 10;  // run interleaved at random, so that a noisy spell hits all

// Built on first use and shared by all the benchmarks; main must fill it before any of them runs.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// What each frame's transfers read and write, counted once after the recording.
std::vector<std::int64_t>& TheTraffic() {
    static std::vector<std::int64_t> bytes;
    return bytes;
}

double MeanBytesPerFrame() {
    const std::vector<std::int64_t>& bytes = TheTraffic();
    // Without recorded traffic there is nothing to divide by, so the mean is zero.
    if (bytes.empty()) return 0.0;
    const std::int64_t total = std::accumulate(bytes.begin(), bytes.end(), std::int64_t{0});
    return static_cast<double>(total) / static_cast<double>(bytes.size());
}

// Sums for one call of a benchmark function. Each repetition is a separate call and starts from
// zero, while AllRuns gathers the results across repetitions.
struct Totals {
    double seconds = 0.0;
    std::int64_t frames = 0;
    std::int64_t allocations = 0;

    double Rate() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
};

// Every timed run of each variant, for the summary after the run.
struct Runs {
    std::vector<double> seconds;
    std::int64_t allocations = 0;
};

// Keyed by variant name. PrintSummary looks the runs up by the same strings, so a renamed variant
// must change in both places or it drops out of the table.
std::map<std::string, Runs>& AllRuns() {
    static std::map<std::string, Runs> runs;
    return runs;
}

// Frames per second of the median run: a noisy spell that slows a few runs moves it little.
double MedianRate(std::vector<double> seconds) {
    if (seconds.empty()) return 0.0;
    const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
    // This reorders the list, which is why it is taken by value. Afterwards nothing before the
    // middle is larger than it, so with an even count the lower of the two middle values is the
    // maximum of the front half. For 4, 1, 3, 2 the middle is 3, the front maximum 2 and the
    // median 2.5.
    std::nth_element(seconds.begin(), middle, seconds.end());
    double median = *middle;
    if (seconds.size() % 2 == 0) median = (median + *std::max_element(seconds.begin(), middle)) / 2;
    return median > 0.0 ? static_cast<double>(kFrames) / median : 0.0;
}

// Outlives the benchmark that failed, so that main can turn any failure into a non-zero exit code.
bool& Failed() {
    static bool failed = false;
    return failed;
}

void Fail(benchmark::State& state, const std::string& why) {
    Failed() = true;
    // This marks the run as failed but does not leave the benchmark function, so callers return
    // straight after calling Fail.
    state.SkipWithError(why.c_str());
}

void Report(benchmark::State& state, const Totals& totals) {
    state.counters["fps"] = totals.Rate();
    state.counters["px_per_frame"] = PixelsPerFrame(TheScene());
    state.counters["bytes_per_frame"] = MeanBytesPerFrame();
    state.counters["allocs"] = static_cast<double>(totals.allocations);
}

// One timed run of kFrames frames, added to the totals and recorded under `name`.
void Count(benchmark::State& state, const std::string& name, Totals& totals, double seconds,
           std::int64_t allocations) {
    state.SetIterationTime(seconds);
    totals.seconds += seconds;
    totals.frames += kFrames;
    totals.allocations += allocations;
    Runs& runs = AllRuns()[name];
    runs.seconds.push_back(seconds);
    runs.allocations += allocations;
}

// Times one run of kFrames frames by `play` and counts it.
template <class Play>
void TimeRun(benchmark::State& state, const std::string& name, Totals& totals, Play play) {
    const std::int64_t allocationsAtStart = test_support::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    play();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Count(state, name, totals, seconds, test_support::AllocationCount() - allocationsAtStart);
}

void BM_Ours(benchmark::State& state) {
    const Scene& scene = TheScene();
    std::string error;
    if (!CheckGame(FRAME_BENCH_ASSETS, scene, error)) return Fail(state, error);
    Totals totals;
    std::int64_t presented = 0;
    double firstFrame = 0.0;
    for (auto _ : state) {
        const GameTiming timing = TimeGame(FRAME_BENCH_ASSETS, kFrames);
        if (timing.windowChecksum != scene.windowChecksum)
            return Fail(state, "the game's window differs from the recorded run's");
        Count(state, "ours", totals, timing.seconds, timing.allocations);
        presented += timing.presentedPixels;
        firstFrame += timing.firstFrameSeconds;
    }
    Report(state, totals);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["presented_px_per_frame"] =
        static_cast<double>(presented) / static_cast<double>(totals.frames);
    state.counters["first_frame_ms"] = firstFrame / runs * 1e3;
}

void BM_Replay(benchmark::State& state, const std::string& name,
               std::unique_ptr<Replay> (*make)(const Scene&, std::string&)) {
    const Scene& scene = TheScene();
    std::string error;
    const std::unique_ptr<Replay> replay = make(scene, error);
    // A null replay means it could not be made, and the factory's error text becomes the failure
    // message.
    if (!replay) return Fail(state, error);
    // The checked play and each timed one both begin from a reset, which stays outside the
    // measured time.
    replay->Reset();
    if (!replay->PlayChecked(error)) return Fail(state, name + ": " + error);
    Totals totals;
    Phases phases;
    for (auto _ : state) {
        replay->Reset();
        TimeRun(state, name, totals, [&] { replay->Play(phases); });
        // The checksum is computed after TimeRun returns, so its cost is not part of the variant's
        // time.
        if (replay->WindowChecksum() != scene.windowChecksum)
            return Fail(state, name + ": the window differs from the game's");
    }
    Report(state, totals);
    // Spreads a phase's seconds over all frames played, in microseconds: 0.1 s over 2000 frames is
    // 50.
    const auto perFrame = [&](double seconds) {
        return seconds / static_cast<double>(totals.frames) * 1e6;
    };
    state.counters["restore_us"] = perFrame(phases.restore);
    state.counters["save_us"] = perFrame(phases.save);
    state.counters["draw_us"] = perFrame(phases.draw);
    state.counters["show_us"] = perFrame(phases.show);
}

void BM_Roofline(benchmark::State& state) {
    Roofline roofline(TheTraffic());
    // An untimed pass first, so that the copy can be compared with its source before anything is
    // measured.
    roofline.Play();
    if (!roofline.Copied()) return Fail(state, "roofline: the copy differs from its source");
    Totals totals;
    for (auto _ : state) TimeRun(state, "roofline", totals, [&] { roofline.Play(); });
    Report(state, totals);
    // Bytes a frame times frames a second: 8 MB at 1000 frames a second is 8 GB/s.
    state.counters["gb_per_s"] = MeanBytesPerFrame() * totals.Rate() / 1e9;
}

// Fixes the flag, so that both SDL variants have the signature BM_Replay expects of a factory and
// fit in one table with the others.
std::unique_ptr<Replay> SdlColorKey(const Scene& scene, std::string& error) {
    return MakeSdlReplay(scene, false, error);
}

std::unique_ptr<Replay> SdlColorKeyRle(const Scene& scene, std::string& error) {
    return MakeSdlReplay(scene, true, error);
}

void Register() {
    const auto timed = [](benchmark::internal::Benchmark* b) {
        // One run of kFrames frames a repetition, so that the totals count the repetitions alone.
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
        // Shows only the aggregates of the repetitions on the display; the single runs are still
        // kept in AllRuns for the summary.
        b->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
    };
    timed(benchmark::RegisterBenchmark("Frames/ours", BM_Ours));
    const std::pair<const char*, std::unique_ptr<Replay> (*)(const Scene&, std::string&)>
        replays[] = {{"sdl_colorkey", SdlColorKey},
                     {"sdl_colorkey_rle", SdlColorKeyRle},
                     {"ideal_loop", MakeIdealReplay},
                     {"whole_window", MakeWholeWindowReplay}};
    // The benchmarks run after this function has returned, so each lambda holds its own copy of
    // the name and the factory instead of referring to the local table.
    for (const auto& [name, make] : replays)
        timed(benchmark::RegisterBenchmark(("Frames/" + std::string(name)).c_str(),
                                           [name = std::string(name), make = make](
                                               benchmark::State& state) {
                                               BM_Replay(state, name, make);
                                           }));
    timed(benchmark::RegisterBenchmark("Frames/roofline", BM_Roofline));
}

// Ours beside each variant, from this run's median runs: the goal is ours / variant at least
// `goal`.
void PrintSummary() {
    const std::map<std::string, Runs>& runs = AllRuns();
    const auto ours = runs.find("ours");
    // Ours may be missing when a command-line filter left it out; with nothing to compare, no
    // summary is printed.
    if (ours == runs.end()) return;
    const double ourRate = MedianRate(ours->second.seconds);
    if (ourRate <= 0.0) return;
    std::printf("\n%lld frames of %zu sprites a run, the runs of all variants interleaved; each "
                "rate is the median run's\n",
                static_cast<long long>(kFrames), TheScene().frames.front().sprites.size());
    std::printf("ours: %.0f frames per second over %zu runs, %lld allocations in its measured "
                "frames\n",
                ourRate, ours->second.seconds.size(),
                static_cast<long long>(ours->second.allocations));
    std::printf("%-18s %5s %10s %13s %16s\n", "variant", "runs", "frames/s", "ours/variant",
                "goal");
    // A goal of zero means the variant has no target: its ratio is printed with a dash in the last
    // column.
    const std::pair<const char*, double> goals[] = {
        {"sdl_colorkey", 2.5}, {"sdl_colorkey_rle", 2.0}, {"ideal_loop", 0.8},
        {"whole_window", 0.0}, {"roofline", 0.0}};
    for (const auto& [name, goal] : goals) {
        const auto variant = runs.find(name);
        if (variant == runs.end()) continue;
        const double rate = MedianRate(variant->second.seconds);
        // Skips a variant without a usable rate, which also keeps the division below from having a
        // zero divisor.
        if (rate <= 0.0) continue;
        // Above 1 means ours is faster: 3000 against 1200 frames a second gives 2.5, which just
        // meets a goal of 2.5.
        const double ratio = ourRate / rate;
        char goalText[32] = "-";
        if (goal > 0.0)
            std::snprintf(goalText, sizeof goalText, "at least %.1f: %s", goal,
                          ratio >= goal ? "met" : "missed");
        std::printf("%-18s %5zu %10.0f %13.2f %16s\n", name, variant->second.seconds.size(), rate,
                    ratio, goalText);
    }
    const auto roofline = runs.find("roofline");
    if (roofline == runs.end()) return;
    // Multiplying the same bytes by each median rate puts the memcpy and the game on one scale of
    // throughput.
    const double bytes = MeanBytesPerFrame();
    std::printf("roofline: a frame's transfers read and write %.2f MB; a memcpy that reads and "
                "writes as many runs at %.1f GB/s, ours at %.1f GB/s\n",
                bytes / 1e6, bytes * MedianRate(roofline->second.seconds) / 1e9,
                bytes * ourRate / 1e9);
}

}  // namespace

}  // namespace frame_bench

int main(int argc, char** argv) {
    using namespace frame_bench;
    // Interleaved unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (const std::optional<program::Refusal> problem =
            program::CheckAssets(FRAME_BENCH_ASSETS, {kScreenWidth, kScreenHeight}, 1)) {
        std::fprintf(stderr, "frame_bench: %s\n", problem->line.c_str());
        return 1;
    }
    std::string error;
    if (!RecordScene(FRAME_BENCH_ASSETS, kFrames, TheScene(), error)) {
        std::fprintf(stderr, "frame_bench: recording the game: %s\n", error.c_str());
        return 1;
    }
    TheTraffic() = BytesPerFrame(TheScene());
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return Failed() ? 1 : 0;
}
