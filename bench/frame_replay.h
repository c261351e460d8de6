#pragma once

// The recorded scene drawn again by other methods, with the same transfers in the same order.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "bench/frame_scene.h"

namespace frame_bench {

// Seconds spent in each pass of the frames.
struct Phases {
    double restore = 0.0;
    double save = 0.0;
    double draw = 0.0;
    double show = 0.0;
};

class Replay {
public:
    virtual ~Replay() = default;
    // The back buffer as the tiled background, the window blank, nothing saved.
    virtual void Reset() = 0;
    // Every frame of the scene, adding the time of each pass to `phases`.
    virtual void Play(Phases& phases) = 0;
    // Every frame of the scene as Play draws them, untimed, the window after each kept frame
    // compared with the game's; false, naming the first frame that differs, when one does.
    virtual bool PlayChecked(std::string& error) = 0;
    virtual std::uint64_t WindowChecksum() const = 0;
};

// SDL2 software surfaces: colour-key blits for the draw, plain blits for the rest.
std::unique_ptr<Replay> MakeSdlReplay(const Scene& scene, bool rleSheets, std::string& error);
// Plain loops: dst = (dst & mask) | image with precomputed masks, memcpy rows for the rest.
std::unique_ptr<Replay> MakeIdealReplay(const Scene& scene, std::string& error);
// Our engine's drawing, with the whole window copied from the back buffer every frame.
std::unique_ptr<Replay> MakeWholeWindowReplay(const Scene& scene, std::string& error);

struct NothingAfterShow {
    void operator()(std::size_t) const {}
};

// Runs the scene's frames on `method`: restore every sprite where the frame before drew it,
// save under every sprite, draw every sprite, then show the frame. The first frame restores
// nothing, and its flushes begin with the game's first full copy to the window. `afterShow(n)`
// is called after frame n's show, outside the timed passes.
template <class Method, class AfterShow = NothingAfterShow>
void PlayFrames(const Scene& scene, Method& method, Phases& phases, AfterShow afterShow = {}) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    for (std::size_t n = 0; n < scene.frames.size(); ++n) {
        const Frame& frame = scene.frames[n];
        const std::size_t count = frame.sprites.size();
        const Clock::time_point start = Clock::now();
        if (n > 0)
            for (std::size_t i = 0; i < count; ++i)
                method.Restore(i, scene.frames[n - 1].sprites[i]);
        const Clock::time_point restored = Clock::now();
        for (std::size_t i = 0; i < count; ++i) method.Save(i, frame.sprites[i]);
        const Clock::time_point saved = Clock::now();
        for (std::size_t i = 0; i < count; ++i) method.Draw(i, frame.sprites[i]);
        const Clock::time_point drawn = Clock::now();
        method.Show(frame);
        const Clock::time_point shown = Clock::now();
        phases.restore += since(start, restored);
        phases.save += since(restored, saved);
        phases.draw += since(saved, drawn);
        phases.show += since(drawn, shown);
        afterShow(n);
    }
}

// A replay drawn by `Self`'s Restore, Save, Draw and Show, as PlayFrames calls them.
template <class Self>
class ReplayOf : public Replay {
public:
    explicit ReplayOf(const Scene& scene) : scene_(scene) {}

    void Play(Phases& phases) override { PlayFrames(scene_, self(), phases); }

    bool PlayChecked(std::string& error) override {
        Phases untimed;
        PlayFrames(scene_, self(), untimed, [&](std::size_t n) {
            if (error.empty() && IsKept(n) && WindowChecksum() != KeptChecksum(scene_, n))
                error = "the window after frame " + std::to_string(n + 1) +
                        " differs from the game's";
        });
        return error.empty();
    }

protected:
    const Scene& scene_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A new `R` made from `args` and `error`, or none when it sets `error`.
template <class R, class... Args>
std::unique_ptr<Replay> MakeReplay(std::string& error, Args&&... args) {
    auto replay = std::make_unique<R>(std::forward<Args>(args)..., error);
    if (!error.empty()) return nullptr;
    return replay;
}

}  // namespace frame_bench
