/*
 * Runs the game as a desktop program: the arguments and the picture folder go through StartUp,
 * which either gives a status to exit with or leaves the host ready and `options` filled in. The
 * form then runs to its end, and the screenshot and the stats follow, each able to turn the exit
 * status into a failure.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/controls.h"
#include "platform/backends/backend_list.h"
#include "platform/files/program_arguments.h"
#include "platform/files/program_folder.h"
#include "platform/host.h"
#include "platform/host/backend.h"
#include "platform/run_control.h"
#include "program/png.h"
#if defined(_WIN32)
#include "program/parent_console.h"
#endif
#include "program/quote.h"
#include "program/start_up.h"

namespace {

// The backend to play in, or nothing with the reason why not.
std::unique_ptr<platform::Backend> MakeBackend(const program::Options& options, std::string& whyNot) {
    const platform::window::WindowSettings settings{options.scale, options.fullscreen,
                                                    game::kControllerMap};
    // Without --headless no backend is named, and the choice is left to CreateBackend.
    const std::optional<std::string_view> name =
        options.headless ? std::optional<std::string_view>("headless") : std::nullopt;
    std::string reason;
    std::unique_ptr<platform::Backend> backend =
        platform::backends::CreateBackend(name, settings, reason);
    if (!backend)
        whyNot = "cannot open a window (" + reason + "); run with --headless to play without one";
    return backend;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    program::UseParentConsole();
#endif
    const std::vector<std::string> words = platform::files::ProgramArguments(argc, argv);
    // These views point into `words`, which must stay alive and unchanged while they are used.
    const std::vector<std::string_view> args(words.begin(), words.end());
    const std::string folder = platform::files::ProgramFolder(argv[0]);
    const program::StartUpNeeds needs{
        .refusal = [](const program::Options&) -> std::optional<program::Refusal> {
            // No option is turned down here, yet the function must be set, as StartUp calls it
            // without a test.
            return std::nullopt;
        },
        .makeBackend =
            MakeBackend,
        .pictureFolder = folder,
    };
    program::Options options;
    if (const std::optional<int> status = program::StartUp(args, needs, options)) return *status;

    const int status = platform::RunForm<Form1>();

    std::string error;
    const std::string& shot = options.screenshotFile;
    // StartUp has already tried this path, but writing can still fail now, and that outranks the
    // game's own status.
    if (!shot.empty() && !program::WritePng(shot, platform::LastWindowImage(), error))
        return program::FailOutput(program::Escaped(shot) + ": " + error);
    return program::EndRun(options, status);
}
