#include "program/start_up.h"

#include <cstdio>
#include <utility>

#include "program/asset_check.h"
#include "program/key_file.h"
#include "program/quote.h"
#include "program/ship_icon.h"
#include "program/start_up_check.h"
#include "program/stats.h"
#include "program/version.h"
#include "platform/files/output_file.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "platform/run_control.h"

namespace program {

namespace {

int RefuseWithUsage(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n\n%s", line.c_str(), Usage().data());
    return kUsageError;
}

// The host's options, or nothing with the line refusing the key file.
std::optional<platform::HostOptions> HostOptionsOf(const Options& options, std::string& error) {
    platform::HostOptions host;
    host.closeAfterFrames = options.frames;
    host.framesPerSecond = options.fps;
    host.checkBeforeShow = StartUpHoles;
    if (!options.keysFile.empty()) {
        auto keys = ReadKeyFile(options.keysFile, error);
        if (!keys) return std::nullopt;
        host.keys = std::move(*keys);
    }
    return host;
}

}  // namespace

int Refuse(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n", line.c_str());
    return kUsageError;
}

int FailOutput(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n", line.c_str());
    return kOutputError;
}

std::optional<int> StartUp(std::span<const std::string_view> args, const StartUpNeeds& needs,
                           Options& options) {
    std::string error;
    std::optional<Options> parsed = ParseOptions(args, error);
    if (!parsed) return RefuseWithUsage(error);
    options = std::move(*parsed);
    if (options.help) {
        std::printf("%s", Usage().data());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionLine().data());
        return 0;
    }
    if (const std::optional<std::string> refusal = needs.refusal(options))
        return RefuseWithUsage(*refusal);
    const std::string& shot = options.screenshotFile;
    const std::optional<std::string> why =
        shot.empty() ? std::nullopt : platform::files::WhyNotWritable(shot);
    if (why) return Refuse(Escaped(shot) + ": " + *why);
    std::optional<platform::HostOptions> host = HostOptionsOf(options, error);
    if (!host) return Refuse(error);
    std::unique_ptr<platform::Backend> backend = needs.makeBackend(options, error);
    if (!backend) return Refuse(error);
    platform::App::SetPath(needs.pictureFolder);
    if (const std::optional<std::string> problem =
            CheckAssets(platform::App::Path(), backend->ScreenSize()))
        return Refuse(*problem);
    backend->SetIcon(ShipIcon(platform::App::Path()));
    platform::InstallBackend(std::move(backend));
    platform::ConfigureHost(std::move(*host));
    platform::ForgetCreationFailures();
    return std::nullopt;
}

int EndRun(const Options& options, int status) {
    const bool statsWritten = !options.stats || PrintRunStats();
    platform::InstallBackend(nullptr);
    return statsWritten ? status : kOutputError;
}

}  // namespace program
