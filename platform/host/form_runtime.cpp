/*
 * Runs a form from its load event to the release of its members. Form::Show registers the form in
 * the one shared Runtime, DoEvents serves whichever form is registered there, and unloading
 * removes it. Each pump handles window events, sets the scripted keys of the coming frame,
 * presents what was drawn and waits out the frame. The pump may be driven by RunForm's loop or by
 * the form's own handlers, so the state is checked again after each step that can close the
 * window.
 */
#include "platform/host.h"
#include "platform/run_control.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <thread>

#include "platform/errors.h"
#include "platform/gdi/window_dc.h"
#include "platform/host/backend.h"
#include "platform/host/form_runtime_access.h"
#include "platform/host/frame_schedule.h"
#include "platform/keyboard.h"

namespace platform {

namespace {

using Clock = FrameClock;

constexpr auto kIdleWait = std::chrono::milliseconds(5);
// 256, so that any 8-bit key code is a valid index into the key table.
constexpr int kKeyCodes = std::numeric_limits<std::uint8_t>::max() + 1;

struct Runtime {
    HostOptions options;
    Form* shown = nullptr;  // the window the event pump serves
    RunStats stats;
    Clock::time_point shownAt;
    Clock::duration framePeriod{};  // zero: unpaced
    Clock::time_point nextFrameAt;
    // Index of the first script entry not yet applied; it only moves forward during a run.
    std::size_t nextScriptedKeys = 0;
    // Copied when a form unloads, and kept until the next unload replaces it.
    WindowImage lastImage;
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

void ReportHostError(const HostError& error) {
    char line[160];
    std::snprintf(line, sizeof line, "Host error %d: %s", error.number(), error.name());
    std::fprintf(stderr, "%s\n", line);
    Backend* backend = CurrentBackend();
    // Standard error is written first because the message box may block until dismissed. An error
    // raised before the form is shown gets no box.
    if (TheRuntime().shown != nullptr && backend != nullptr)
        backend->ShowMessage(TheRuntime().shown->Caption(), line);
}

// The one place where host errors are caught: the boundary of every event handler.
template <class Handler>
void RaiseEvent(Handler&& handler) {
    // Only HostError is caught; other exceptions pass through to the caller. std::exit does not
    // unwind the stack, so local objects of the callers are not destroyed.
    try {
        handler();
    } catch (const HostError& error) {
        ReportHostError(error);
        std::exit(1);
    }
}

// Applies the script's keys for `frame`, when an entry starts there (or before, for frame 1).
void ApplyScriptedKeys(std::int64_t frame) {
    Runtime& runtime = TheRuntime();
    const std::vector<ScriptedKeys>& script = runtime.options.keys;
    bool changed = false;
    // Entries must be in ascending frame order, as the loop stops at the first later one. If
    // several are due, only the last counts: with entries for frames 0 and 1, a call for frame 1
    // moves the index from 0 to 2 and applies the second entry alone.
    while (runtime.nextScriptedKeys < script.size() &&
           script[runtime.nextScriptedKeys].frame <= frame) {
        ++runtime.nextScriptedKeys;
        changed = true;
    }
    if (!changed) return;
    std::array<bool, kKeyCodes> down{};
    for (const std::uint8_t vKey : script[runtime.nextScriptedKeys - 1].down) down[vKey] = true;
    // An entry is the complete keyboard state: keys it does not list go up, even those a window
    // event put down. Between entries the keyboard is left alone.
    for (int vKey = 0; vKey < kKeyCodes; ++vKey) down[vKey] ? KeyWentDown(vKey) : KeyWentUp(vKey);
}

}  // namespace

// Everything the pump reaches into a form's private state lives here.
struct FormRuntimeAccess::Pump {
    static void RequestClose(Form& form) {
        bool cancel = false;
        RaiseEvent([&] { form.CloseRequest(cancel, CloseReason::User); });
        // The handler may itself pump events and so have unloaded the form already; the state
        // check keeps Unload from running twice.
        if (!cancel && form.state_ == Form::State::Shown) form.Unload();
    }

    static void Handle(Form& form, const WindowEvent& event) {
        switch (event.type) {
        case WindowEvent::Type::CloseRequest: RequestClose(form); return;
        case WindowEvent::Type::KeyDown: KeyWentDown(event.key); return;
        case WindowEvent::Type::KeyUp: KeyWentUp(event.key); return;
        }
    }

    // Exactly what was drawn since the last pump.
    static void Present(Form& form) {
        // A view of the DC's own list, not a copy, so the list is cleared only after Present has
        // used it.
        const std::span<const Rect> drawn = DrawnRects(form.hDC_);
        // Overlaps are counted each time: two 10 x 10 rectangles in the same place add 200. The
        // product is taken in 64 bits.
        for (const Rect& rect : drawn)
            TheRuntime().stats.presentedPixels += std::int64_t{rect.w} * rect.h;
        CurrentBackend()->Present(drawn);
        ClearDrawnRects(form.hDC_);
    }

    // Until the next frame's start, the window's events are waited for and handled at once.
    static void WaitForNextFrame(Form& form, Backend& backend) {
        Runtime& runtime = TheRuntime();
        // Unpaced frames do not wait at all; events that arrive later are taken by the next pump.
        if (runtime.framePeriod == Clock::duration::zero()) return;
        runtime.nextFrameAt = NextFrameStart(runtime.nextFrameAt, runtime.framePeriod, Clock::now());
        WindowEvent event;
        while (IsShown(form) && backend.WaitEvent(event, runtime.nextFrameAt)) Handle(form, event);
    }

    static bool IsShown(const Form& form) { return form.state_ == Form::State::Shown; }
    static void Release(Form& form) { form.ReleaseMembers(); }
};

void FormRuntimeAccess::Showing() {
    const HostOptions& options = TheRuntime().options;
    if (!options.checkBeforeShow) return;
    const std::string line = options.checkBeforeShow();
    // A non-empty result is the error line to print: the process then exits before any window
    // opens.
    if (!line.empty()) Fail(line);
}

void FormRuntimeAccess::Shown(Form& form) {
    Runtime& runtime = TheRuntime();
    runtime.shown = &form;
    runtime.shownAt = Clock::now();
    runtime.nextFrameAt = runtime.shownAt;
    const Backend* backend = CurrentBackend();
    // A configured rate wins over the display's, even when it is 0.
    const double rate = runtime.options.framesPerSecond.value_or(
        backend != nullptr ? backend->RefreshRate() : 0.0);
    runtime.framePeriod = FramePeriod(rate);
    // DoEvents sets keys only for the frame after its own, so those of the first frame have to be
    // set here.
    ApplyScriptedKeys(1);
}

void FormRuntimeAccess::Unloading(Form& form) {
    Runtime& runtime = TheRuntime();
    Backend* backend = CurrentBackend();
    const PixelBuffer surface = backend != nullptr ? backend->ClientPixels() : PixelBuffer{};
    WindowImage& image = runtime.lastImage;
    image.width = surface.width;
    image.height = surface.height;
    image.pixels.clear();
    // Copied row by row because the pitch may exceed the width; the image holds its rows with no
    // gap. With no open window or no backend it ends up empty.
    for (std::int32_t y = 0; y < surface.height; ++y)
        image.pixels.insert(image.pixels.end(), Row(surface, y), Row(surface, y) + surface.width);
    if (runtime.shown == &form) runtime.shown = nullptr;
}

void FormRuntimeAccess::Fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::exit(1);
}

void ConfigureHost(HostOptions options) {
    TheRuntime().options = std::move(options);
    TheRuntime().nextScriptedKeys = 0;
}

void DoEvents() {
    using Pump = FormRuntimeAccess::Pump;
    Runtime& runtime = TheRuntime();
    // Unloading clears runtime.shown but does not destroy the form, so this copy still serves for
    // the state checks below. The form must outlive the call.
    Form* form = runtime.shown;
    Backend* backend = CurrentBackend();
    if (form == nullptr || backend == nullptr) return;
    const std::int64_t frame = ++runtime.stats.frames;
    WindowEvent event;
    while (Pump::IsShown(*form) && backend->PollEvent(event)) Pump::Handle(*form, event);
    // Frames count from 1, so a value of 3 asks for the close in the third pump, before that frame
    // is presented. A handler that cancels is not asked again, since later counts no longer match.
    if (Pump::IsShown(*form) && frame == runtime.options.closeAfterFrames) Pump::RequestClose(*form);
    // The form's code for the next frame runs once this call returns, so its keys must be down by
    // then.
    ApplyScriptedKeys(frame + 1);
    if (Pump::IsShown(*form)) Pump::Present(*form);
    Pump::WaitForNextFrame(*form, *backend);
    // A paced frame lasts until the next one's start, the last one too, although a close ends
    // its wait at once: so that a run at --fps N reports N.
    const Clock::time_point now = Clock::now();
    const bool paced = runtime.framePeriod != Clock::duration::zero();
    const Clock::time_point end = paced ? std::max(now, runtime.nextFrameAt) : now;
    runtime.stats.seconds = std::chrono::duration<double>(end - runtime.shownAt).count();
}

int RunForm(const std::shared_ptr<Form>& form) {
    using Pump = FormRuntimeAccess::Pump;
    Runtime& runtime = TheRuntime();
    ResetRnd();
    ResetKeyboard();
    // Reset before Load, which may show the form and pump events itself; a later reset would lose
    // those frames.
    runtime.stats = RunStats{};
    runtime.nextScriptedKeys = 0;
    RaiseEvent([&] { form->Load(); });
    // If Load never showed the form, or it was closed before Load returned, the loop is skipped
    // and the members are released at once.
    while (Pump::IsShown(*form)) {
        DoEvents();
        std::this_thread::sleep_for(kIdleWait);
    }
    RaiseEvent([&] { Pump::Release(*form); });
    return 0;
}

RunStats LastRunStats() { return TheRuntime().stats; }

const WindowImage& LastWindowImage() { return TheRuntime().lastImage; }

}  // namespace platform
