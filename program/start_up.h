#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program/options.h"
#include "program/refusal.h"
#include "platform/host/backend.h"

namespace program {

// What a program brings to the start-up: the desktop program and the page's differ only here.
struct StartUpNeeds {
    // The refusal of an option that this program does not honour, or nothing.
    std::function<std::optional<Refusal>(const Options&)> refusal;
    // The window to play in, or nothing with the line saying why not.
    std::function<std::unique_ptr<platform::Backend>(const Options&, std::string& whyNot)>
        makeBackend;
    // The folder that holds the pictures, with no separator at its end.
    std::string pictureFolder;
    // Told the kind of a refusal, and what it is about, before its line is written; may be empty.
    std::function<void(RefusalKind kind, const std::string& about)> onRefusal = nullptr;
};

// Exit statuses: a command line, a file or a window refused before the game starts; output that
// could not be written at the end.
inline constexpr int kUsageError = 2;
inline constexpr int kOutputError = 1;

// Reads the command line (the program's name left out) into `options` and readies the host to
// play: the screenshot's path, the key file, the backend and the pictures are each checked
// before the window opens, and what the game makes at start-up once it is made. Nothing when the
// game is to be played; else the status to end with: 0 after --help or --version, kUsageError
// after a line on standard error.
std::optional<int> StartUp(std::span<const std::string_view> args, const StartUpNeeds& needs,
                           Options& options);

// After the game has run with `options` and ended with `status`: prints the stats when asked and
// removes the backend. The status to end with: `status`, or kOutputError when the stats cannot be
// written.
int EndRun(const Options& options, int status);

// Writes "asteroids: LINE" on standard error and gives kUsageError.
int Refuse(const std::string& line);

// Writes "asteroids: LINE" on standard error and gives kOutputError.
int FailOutput(const std::string& line);

}  // namespace program
