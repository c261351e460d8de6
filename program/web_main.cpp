// The program in a web page. The page hands over its address's settings as the command line
// (--frames, --keys, --stats, --fps) and shows what the program writes and its exit status.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/assets.h"
#include "game/stage.h"
#include "program/start_up.h"
#include "platform/host.h"
#include "platform/host/backend.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_backend.h"

namespace {

// Where the pictures land in the program's own file system.
constexpr const char* kFolder = "/game";

// The page always plays in its canvas, at the largest whole scale that fits, and either at the
// display's rate or flat out.
std::optional<program::Refusal> NotInThePage(const program::Options& options) {
    const auto refused = [](const char* option, const char* why) {
        return program::Refusal{program::RefusalKind::Option, option,
                                std::string(option) + ": " + why};
    };
    if (options.headless) return refused("--headless", "the page plays in its canvas");
    if (!options.screenshotFile.empty())
        return refused("--screenshot", "the page writes no files");
    if (options.scale) return refused("--scale", "the page shows the largest whole scale that fits");
    if (options.fullscreen) return refused("--fullscreen", "the page plays in its canvas");
    if (options.fps && *options.fps != 0.0)
        return refused("--fps", "the page runs at the display's rate, or flat out with 0");
    return std::nullopt;
}

// The page says a refusal in its own words, by its kind.
void TellThePage(program::RefusalKind kind, const std::string& about) {
    platform::web::ReportRefusal(program::NameOf(kind), about);
}

std::unique_ptr<platform::Backend> MakeBackend(const program::Options& options, std::string&) {
    return std::make_unique<platform::web::WebBackend>(
        platform::Size{game::kStageWidth, game::kStageHeight}, options.fps == 0.0);
}

void FetchPictures() {
    std::vector<std::string> files;
    for (const game::Asset& asset : game::kAssets) files.emplace_back(asset.file);
    platform::web::FetchPageFiles(files, kFolder);
}

// Once the first frame has waited for the browser, main runs on in the browser's callbacks,
// where a returned status reaches no one: exit() hands it to the page.
[[noreturn]] void End(int status) { std::exit(status); }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Here, in main, the program may wait for the browser; the start-up does not.
    FetchPictures();
    const program::StartUpNeeds needs{.refusal = NotInThePage,
                                      .makeBackend = MakeBackend,
                                      .pictureFolder = kFolder,
                                      .onRefusal = TellThePage};
    program::Options options;
    if (const std::optional<int> status = program::StartUp(args, needs, options)) End(*status);

    End(program::EndRun(options, platform::RunForm<Form1>()));
}
