/*
 * Carries one run from the command line to the exit status. Options, the screenshot's file, the
 * key script, the backend and the pictures are checked in turn, and the first problem ends the
 * program with a message and status 2. Only then is the backend installed and the form run; the
 * screenshot and statistics follow when the game has ended.
 */
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/asset_check.h"
#include "game/key_file.h"
#include "game/options.h"
#include "game/output_file.h"
#include "game/png.h"
#include "game/quote.h"
#include "game/start_up_check.h"
#include "game/stats.h"
#include "platform/gdi/creation_failures.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/host/backend.h"
#include "platform/host/form_runtime.h"
#include "platform/sdl/create_backend.h"

namespace {

constexpr int kUsageError = 2;

// Hands back the exit status, so that a caller can print the line and leave main in one statement.
int Refuse(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n", line.c_str());
    return kUsageError;
}

// The executable's folder, with no separator at its end.
std::string ExecutableFolder(const char* argv0) {
    std::error_code error;
    // Asks Linux for the running program's path first, since argv[0] may be a bare name found
    // through PATH, which says nothing of the folder. It is the fallback when the link cannot be
    // read.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    return exe.parent_path().string();
}

// The backend to play in, or nothing with the reason why not.
std::unique_ptr<platform::Backend> MakeBackend(const Options& options, std::string& whyNot) {
    // Headless play does not go near SDL, so it works without a display.
    if (options.headless) return std::make_unique<platform::headless::HeadlessBackend>();
    std::string reason;
    std::unique_ptr<platform::Backend> backend = platform::sdl::CreateBackend(options.scale, reason);
    if (!backend)
        whyNot = "cannot open a window (" + reason + "); run with --headless to play without one";
    return backend;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    // Usage follows the error on the error stream, while --help prints it to standard output and
    // returns 0.
    if (!options) {
        std::fprintf(stderr, "asteroids: %s\n\n%s", error.c_str(), Usage().data());
        return kUsageError;
    }
    if (options->help) {
        std::printf("%s", Usage().data());
        return 0;
    }

    const std::string& shot = options->screenshotFile;
    // Tested before the game starts, so a bad file name is not found out only after a whole run
    // has been played.
    if (const std::optional<std::string> why = shot.empty() ? std::nullopt : WhyNotWritable(shot))
        return Refuse(Escaped(shot) + ": " + *why);

    platform::HostOptions host;
    host.closeAfterFrames = options->frames;
    host.framesPerSecond = options->fps;
    host.checkBeforeShow = StartUpHoles;
    if (!options->keysFile.empty()) {
        auto keys = ReadKeyFile(options->keysFile, error);
        if (!keys) return Refuse(error);
        host.keys = std::move(*keys);
    }

    std::unique_ptr<platform::Backend> backend = MakeBackend(*options, error);
    if (!backend) return Refuse(error);
    platform::App::SetPath(ExecutableFolder(argv[0]));
    // Needs the path set just above, which says where the pictures are, and the backend for its
    // screen size.
    if (const std::optional<std::string> problem =
            CheckAssets(platform::App::Path(), backend->ScreenSize()))
        return Refuse(*problem);
    // The local pointer is empty from here on, so anything to be asked of the backend through it
    // has to come earlier.
    platform::InstallBackend(std::move(backend));
    platform::ConfigureHost(std::move(host));
    platform::ForgetCreationFailures();

    const int status = platform::RunForm<Form1>();

    // Has to wait for RunForm to return, as it saves the last window image. A failed write returns
    // 2 in place of the game's status, and no statistics are printed.
    if (!shot.empty() && !platform::png::WriteFile(shot, platform::LastWindowImage(), error))
        return Refuse(Escaped(shot) + ": " + error);
    if (options->stats) PrintRunStats();
    platform::InstallBackend(nullptr);
    return status;
}
