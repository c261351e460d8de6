// The program in a web page. The page hands over its address's settings as the command line
// (--frames, --keys, --stats) and shows what the program writes and its exit status.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/Form1.h"
#include "game/asset_check.h"
#include "game/assets.h"
#include "game/key_file.h"
#include "game/options.h"
#include "game/start_up_check.h"
#include "game/stats.h"
#include "platform/gdi/creation_failures.h"
#include "platform/host.h"
#include "platform/host/backend.h"
#include "platform/host/form_runtime.h"
#include "platform/web/page_files.h"
#include "platform/web/web_backend.h"

namespace {

constexpr int kUsageError = 2;
// Where the pictures land in the program's own file system.
constexpr const char* kFolder = "/game";

// Once the first frame has waited for the browser, main runs on in the browser's callbacks,
// where a returned status reaches no one: exit() hands it to the page.
[[noreturn]] void End(int status) { std::exit(status); }

[[noreturn]] void Refuse(const std::string& line) {
    std::fprintf(stderr, "asteroids: %s\n", line.c_str());
    End(kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    if (!options) Refuse(error);

    platform::HostOptions host;
    host.closeAfterFrames = options->frames;
    host.checkBeforeShow = StartUpHoles;
    if (!options->keysFile.empty()) {
        auto keys = ReadKeyFile(options->keysFile, error);
        if (!keys) Refuse(error);
        host.keys = std::move(*keys);
    }

    auto backend = std::make_unique<platform::web::WebBackend>();
    std::vector<std::string> files;
    for (const game::Asset& asset : game::kAssets) files.emplace_back(asset.file);
    platform::web::FetchPageFiles(files, kFolder);
    platform::App::SetPath(kFolder);
    if (const std::optional<std::string> problem =
            CheckAssets(platform::App::Path(), backend->ScreenSize()))
        Refuse(*problem);
    platform::InstallBackend(std::move(backend));
    platform::ConfigureHost(std::move(host));
    platform::ForgetCreationFailures();

    const int status = platform::RunForm<Form1>();
    if (options->stats) PrintRunStats();
    platform::InstallBackend(nullptr);
    End(status);
}
