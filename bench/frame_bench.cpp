// Whole frames of the game: our engine's real frame loop, headless on a 1920 x 1080 screen,
// beside the same scene drawn by SDL2's software blits, by plain loops at the memory-bound
// limit, and by our engine copying the whole window every frame. Each run ends with a checksum
// of the window, which must be the game's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/frame_alloc.h"
#include "bench/frame_game.h"
#include "bench/frame_replay.h"
#include "game/asset_check.h"

namespace frame_bench {

namespace {

constexpr std::int64_t kFrames = 3000;

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Frames per second of each variant, for the summary after the run.
std::map<std::string, double>& Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

bool& Failed() {
    static bool failed = false;
    return failed;
}

void Fail(benchmark::State& state, const std::string& why) {
    Failed() = true;
    state.SkipWithError(why.c_str());
}

struct Totals {
    double seconds = 0.0;
    std::int64_t frames = 0;
    std::int64_t allocations = 0;

    void Report(benchmark::State& state, const std::string& name) const {
        const double rate = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
        state.counters["fps"] = rate;
        state.counters["px_per_frame"] = PixelsPerFrame(TheScene());
        state.counters["allocs"] = static_cast<double>(allocations);
        Rates()[name] = rate;
    }
};

void BM_Ours(benchmark::State& state) {
    const Scene& scene = TheScene();
    Totals totals;
    std::int64_t presented = 0;
    for (auto _ : state) {
        const GameTiming timing = TimeGame(FRAME_BENCH_ASSETS, kFrames);
        state.SetIterationTime(timing.seconds);
        if (timing.windowChecksum != scene.windowChecksum)
            return Fail(state, "the game's window differs from the recorded run's");
        totals.seconds += timing.seconds;
        totals.frames += kFrames;
        totals.allocations += timing.allocations;
        presented += timing.presentedPixels;
    }
    totals.Report(state, "ours");
    state.counters["presented_px_per_frame"] =
        static_cast<double>(presented) / static_cast<double>(totals.frames);
}

void BM_Replay(benchmark::State& state, const std::string& name,
               std::unique_ptr<Replay> (*make)(const Scene&, std::string&)) {
    const Scene& scene = TheScene();
    std::string error;
    const std::unique_ptr<Replay> replay = make(scene, error);
    if (!replay) return Fail(state, error);
    Totals totals;
    for (auto _ : state) {
        replay->Reset();
        const std::int64_t allocationsAtStart = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        replay->Play();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totals.allocations += AllocationCount() - allocationsAtStart;
        state.SetIterationTime(seconds);
        if (replay->WindowChecksum() != scene.windowChecksum)
            return Fail(state, name + ": the window differs from the game's");
        totals.seconds += seconds;
        totals.frames += kFrames;
    }
    totals.Report(state, name);
}

std::unique_ptr<Replay> SdlColorKey(const Scene& scene, std::string& error) {
    return MakeSdlReplay(scene, false, error);
}

std::unique_ptr<Replay> SdlColorKeyRle(const Scene& scene, std::string& error) {
    return MakeSdlReplay(scene, true, error);
}

void Register() {
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
    };
    timed(benchmark::RegisterBenchmark("Frames/ours", BM_Ours));
    const std::pair<const char*, std::unique_ptr<Replay> (*)(const Scene&, std::string&)>
        replays[] = {{"sdl_colorkey", SdlColorKey},
                     {"sdl_colorkey_rle", SdlColorKeyRle},
                     {"ideal_loop", MakeIdealReplay},
                     {"whole_window", MakeWholeWindowReplay}};
    for (const auto& [name, make] : replays)
        timed(benchmark::RegisterBenchmark(("Frames/" + std::string(name)).c_str(),
                                           [name = std::string(name), make = make](
                                               benchmark::State& state) {
                                               BM_Replay(state, name, make);
                                           }));
}

// Ours beside each variant, from this run: the goal is ours / variant at least `goal`.
void PrintSummary() {
    const std::map<std::string, double>& rates = Rates();
    const auto ours = rates.find("ours");
    if (ours == rates.end() || ours->second <= 0.0) return;
    std::printf("\n%u frames of %d sprites; ours: %.0f frames per second\n",
                static_cast<unsigned>(kFrames),
                static_cast<int>(TheScene().frames.front().sprites.size()), ours->second);
    std::printf("%-18s %14s %14s %8s\n", "variant", "frames/s", "ours/variant", "goal");
    const std::pair<const char*, double> goals[] = {
        {"sdl_colorkey", 2.5}, {"sdl_colorkey_rle", 2.0}, {"ideal_loop", 0.8},
        {"whole_window", 0.0}};
    for (const auto& [name, goal] : goals) {
        const auto rate = rates.find(name);
        if (rate == rates.end() || rate->second <= 0.0) continue;
        const double ratio = ours->second / rate->second;
        char goalText[32] = "-";
        if (goal > 0.0)
            std::snprintf(goalText, sizeof goalText, ">= %.1f %s", goal,
                          ratio >= goal ? "met" : "MISSED");
        std::printf("%-18s %14.0f %14.2f %8s\n", name, rate->second, ratio, goalText);
    }
}

}  // namespace

}  // namespace frame_bench

int main(int argc, char** argv) {
    using namespace frame_bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (const std::optional<std::string> problem = CheckAssets(FRAME_BENCH_ASSETS)) {
        std::fprintf(stderr, "frame_bench: %s\n", problem->c_str());
        return 1;
    }
    std::string error;
    if (!RecordScene(FRAME_BENCH_ASSETS, kFrames, TheScene(), error)) {
        std::fprintf(stderr, "frame_bench: recording the game: %s\n", error.c_str());
        return 1;
    }
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return Failed() ? 1 : 0;
}
