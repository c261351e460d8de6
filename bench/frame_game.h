#pragma once

// The real game, headless on a 1920 x 1080 screen: recorded once, and timed.

#include <cstdint>
#include <string>
#include <vector>

#include "bench/frame_scene.h"
#include "platform/host.h"
#include "platform/run_control.h"

namespace frame_bench {

// Left every 60th frame and Space every 500th, each held for that one frame.
std::vector<platform::ScriptedKeys> BenchKeys(std::int64_t frames);

// Runs `frames` frames of the game and records them; false, with the reason, when the run
// cannot be read.
bool RecordScene(const std::string& assetFolder, std::int64_t frames, Scene& scene,
                 std::string& error);

// Runs the scene's frames of the game again, untimed, comparing the window after each kept
// frame with the recording's; false, naming the first frame that differs, when one does.
bool CheckGame(const std::string& assetFolder, const Scene& scene, std::string& error);

struct GameTiming {
    double seconds = 0.0;  // the first full copy to the window and every frame, start-up left out
    double firstFrameSeconds = 0.0;     // from the start of the run to the first frame's present
    std::uint64_t windowChecksum = 0;
    std::int64_t allocations = 0;       // in the timed part
    std::int64_t presentedPixels = 0;   // by the frames' event pumps
};

GameTiming TimeGame(const std::string& assetFolder, std::int64_t frames);

}  // namespace frame_bench
