#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/asset_check.h"
#include "game/key_script.h"
#include "game/options.h"
#include "game/png.h"
#include "platform/headless/headless_backend.h"
#include "platform/host.h"
#include "platform/host/backend.h"
#include "platform/host/form_runtime.h"
#include "platform/sdl/create_backend.h"

namespace {

constexpr int kUsageError = 2;

int Refuse(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n", line.c_str());
    return kUsageError;
}

// The executable's folder, with no separator at its end.
std::string ExecutableFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    return exe.parent_path().string();
}

// The backend to play in, or nothing with the reason why not.
std::unique_ptr<platform::Backend> MakeBackend(bool headless, std::string& whyNot) {
    if (headless) return std::make_unique<platform::headless::HeadlessBackend>();
    std::string reason;
    std::unique_ptr<platform::Backend> backend = platform::sdl::CreateBackend(reason);
    if (!backend)
        whyNot = "cannot open a window (" + reason + "); run with --headless to play without one";
    return backend;
}

bool ReadKeys(const std::string& path, platform::HostOptions& host, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::optional<std::vector<platform::ScriptedKeys>> keys = ParseKeyScript(file, error);
    if (!keys) {
        error = path + ": " + error;
        return false;
    }
    host.keys = std::move(*keys);
    return true;
}

void PrintStats() {
    const platform::RunStats stats = platform::LastRunStats();
    const double perSecond = stats.seconds > 0.0 ? stats.frames / stats.seconds : 0.0;
    const double pixels =
        stats.frames > 0 ? static_cast<double>(stats.presentedPixels) / stats.frames : 0.0;
    std::printf("frames: %lld\nframes per second: %.1f\npixels presented per frame: %.0f\n",
                static_cast<long long>(stats.frames), perSecond, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "asteroids: %s\n\n%s", error.c_str(), Usage().data());
        return kUsageError;
    }
    if (options->help) {
        std::printf("%s", Usage().data());
        return 0;
    }

    platform::App::SetPath(ExecutableFolder(argv[0]));
    if (const std::optional<std::string> problem = CheckAssets(platform::App::Path()))
        return Refuse(*problem);

    platform::HostOptions host;
    host.closeAfterFrames = options->frames;
    host.maxFramesPerSecond = options->fps;
    if (!options->keysFile.empty() && !ReadKeys(options->keysFile, host, error))
        return Refuse(error);

    std::unique_ptr<platform::Backend> backend = MakeBackend(options->headless, error);
    if (!backend) return Refuse(error);
    platform::InstallBackend(std::move(backend));
    platform::ConfigureHost(std::move(host));

    const int status = platform::RunForm<Form1>();

    if (!options->screenshotFile.empty() &&
        !platform::png::WriteFile(options->screenshotFile, platform::LastWindowImage(), error))
        return Refuse(options->screenshotFile + ": " + error);
    if (options->stats) PrintStats();
    platform::InstallBackend(nullptr);
    return status;
}
