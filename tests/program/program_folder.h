#pragma once

// The real program, copied into a folder of its own beside the game's stand-in pictures.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/game/game_harness.h"
#include "tests/support/text.h"

namespace game_test {

// How the real program ended and what it wrote.
struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit (`raw` then tells why)
    int raw = 0;      // the status as std::system gave it
    std::string out;
    std::string err;
};

// A folder of its own with the stand-in pictures and a copy of the real program, which finds
// only the pictures that the folder holds.
class ProgramFolder : public test_support::TempDir {
public:
    ProgramFolder() {
        WriteStandInAssets(*this);
        std::filesystem::copy_file(ASTEROIDS_EXE, path() / "asteroids");
    }

    // Runs the copy in the folder with `args`, without a display; `output` redirects its
    // standard output as the shell does, and `input` feeds its standard input as a shell
    // prefix ("<file" or "command |"; nothing: /dev/null).
    ProgramRun Run(const std::string& args, const std::string& output = ">out.txt",
                   const std::string& input = "") const {
        const std::string command = "cd '" + path().string() + "' && " +
                                    (input.empty() ? "</dev/null" : input) +
                                    " env -u DISPLAY -u WAYLAND_DISPLAY ./asteroids " + args +
                                    " " + output + " 2>err.txt";
        ProgramRun run;
        run.raw = std::system(command.c_str());
        if (WIFEXITED(run.raw)) run.status = WEXITSTATUS(run.raw);
        run.out = test_support::ReadText(path() / "out.txt");
        run.err = test_support::ReadText(path() / "err.txt");
        return run;
    }
};

}  // namespace game_test
