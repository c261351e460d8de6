/*
 * Takes the program from its arguments to an installed backend and a configured host, and closes
 * the run after the game. StartUp makes its checks in order and ends at the first that fails; a
 * refusal that has a kind goes to onRefusal before its line goes to standard error. No backend is
 * installed until these checks have passed, and EndRun takes it out again.
 */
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

void Tell(const StartUpNeeds& needs, const Refusal& refusal) {
    if (needs.onRefusal) needs.onRefusal(refusal.kind, refusal.about);
}

int Refuse(const StartUpNeeds& needs, const Refusal& refusal) {
    Tell(needs, refusal);
    // The qualified name is needed: inside this unnamed namespace the two-argument Refuse hides
    // the one that takes a line.
    return program::Refuse(refusal.line);
}

int RefuseWithUsage(const StartUpNeeds& needs, const Refusal& refusal) {
    Tell(needs, refusal);
    std::fprintf(stderr, "asteroids: %s\n\n%s", refusal.line.c_str(), Usage().data());
    return kUsageError;
}

// The host's options, or nothing with the refusal of the key file.
std::optional<platform::HostOptions> HostOptionsOf(const Options& options,
                                                   const StartUpNeeds& needs, Refusal& refusal) {
    platform::HostOptions host;
    host.closeAfterFrames = options.frames;
    host.framesPerSecond = options.fps;
    // The check holds its own copy of the callback, so it does not depend on `needs` still being
    // there when the host calls it.
    host.checkBeforeShow = [onRefusal = needs.onRefusal] {
        std::string line = StartUpHoles();
        if (!line.empty() && onRefusal) onRefusal(RefusalKind::OutOfMemory, "");
        return line;
    };
    if (!options.keysFile.empty()) {
        std::string error;
        auto keys = ReadKeyFile(options.keysFile, error);
        if (!keys) {
            refusal = {RefusalKind::Option, "--keys", error};
            return std::nullopt;
        }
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
    Refusal refusal{};
    std::optional<Options> parsed = ParseOptions(args, refusal);
    if (!parsed) return RefuseWithUsage(needs, refusal);
    options = std::move(*parsed);
    // Parsing comes first, so --help beside an unknown option is still refused with kUsageError.
    if (options.help) {
        std::printf("%s", Usage().data());
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", VersionLine().data());
        return 0;
    }
    // `refusal` and `makeBackend` are called untested and must be set; only onRefusal may be
    // empty.
    if (const std::optional<Refusal> notHonoured = needs.refusal(options))
        return RefuseWithUsage(needs, *notHonoured);
    const std::string& shot = options.screenshotFile;
    // Tried now so that an unusable path is reported before the game is played, not after.
    const std::optional<std::string> why =
        shot.empty() ? std::nullopt : platform::files::WhyNotWritable(shot);
    if (why)
        return Refuse(needs, {RefusalKind::Option, "--screenshot", Escaped(shot) + ": " + *why});
    // The key script is read before makeBackend runs, so a wrong one is refused without a backend
    // being made.
    std::optional<platform::HostOptions> host = HostOptionsOf(options, needs, refusal);
    if (!host) return Refuse(needs, refusal);
    std::string whyNoWindow;
    std::unique_ptr<platform::Backend> backend = needs.makeBackend(options, whyNoWindow);
    // No RefusalKind stands for a missing window, so only the line is written and onRefusal is not
    // told.
    if (!backend) return Refuse(whyNoWindow);
    platform::App::SetPath(needs.pictureFolder);
    // Needs the path set above and the backend's screen size. An automatic scale counts as 1 here.
    // On a refusal the backend, still owned by this function, is destroyed on return.
    if (const std::optional<Refusal> problem =
            CheckAssets(platform::App::Path(), backend->ScreenSize(), options.scale.value_or(1)))
        return Refuse(needs, *problem);
    // Comes after CheckAssets, because ShipIcon only finds a sheet that is already decoded, and
    // before the backend is moved away.
    backend->SetIcon(ShipIcon(platform::App::Path()));
    platform::InstallBackend(std::move(backend));
    platform::ConfigureHost(std::move(*host));
    platform::ForgetCreationFailures();
    return std::nullopt;
}

int EndRun(const Options& options, int status) {
    // Stats that were not asked for count as written. The backend is removed whether or not
    // printing worked, and a failure replaces even a `status` of 0.
    const bool statsWritten = !options.stats || PrintRunStats();
    platform::InstallBackend(nullptr);
    return statsWritten ? status : kOutputError;
}

}  // namespace program
