/*
 * Runs the program on prepared folders and checks how it refuses them: a table gives each case its
 * preparation, arguments, status and message, and one parameterised test runs it through
 * RunMeasured, which also supplies the processor time. Separate tests cover peak memory and keys
 * read from a FIFO. The last one does not start the copied program but plays a GameRun inside a
 * death test, where a failing creation call can be arranged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/assets.h"
#include "program/key_file.h"
#include "program/start_up_check.h"
#include "platform/gdi.h"
#include "tests/program/measured_run.h"
#include "tests/program/program_folder.h"
#include "tests/platform/bmp/bmp_files.h"

// The real program against careless and hostile input: damaged pictures, key files and output
// paths made by each case in a folder of its own.
namespace game_test {
namespace {

namespace fs = std::filesystem;

// A sheet that states 16384 x 4096 pixels in a few bytes of run-length codes.
bmp_test::Bytes HugeRle8() {
    return bmp_test::File({.width = 16384, .height = 4096, .bitCount = 8, .compression = 1,
                            .colorsUsed = 2, .palette = {bmp_test::K, bmp_test::W}},
                           {0, 1});
}

// One refused run. GoogleTest uses `name` in the test's name, so it must be unique and made of
// letters, digits and underscores.
struct HostileCase {
    const char* name;
    // May be null, when the arguments alone cause the refusal.
    std::function<void(const ProgramFolder&)> prepare;
    std::vector<std::string> args;
    int status;
    std::string err;  // after "asteroids: " and the folder's path, when `inFolder`
    // Pictures are reported by their full path, so the folder goes before `err`. Files named on
    // the command line are reported as they were typed, so those cases set this to false.
    bool inFolder = true;
    double maxProcessorSeconds = 10.0;
    bool needsPermissions = false;  // run as an ordinary user, whom permissions bind
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

void Write(const ProgramFolder& folder, const std::string& name, const std::string& text) {
    folder.WriteFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Three frames headless, then the window's pixels as shot.png: a refused run leaves no shot.
const std::vector<std::string> kPlay = {"--headless", "--frames", "3", "--screenshot", "shot.png"};

// Puts `more` after the common arguments, so an option given again, such as the empty --screenshot
// below, comes second on the command line.
std::vector<std::string> Play(std::vector<std::string> more) {
    std::vector<std::string> args = kPlay;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The functions capture the file names by value because the cases outlive this call's local
// strings.
std::vector<HostileCase> Cases() {
    const std::string small = game::kSmallSheet.file;
    const std::string ship = game::kShipSheet.file;
    const std::string medium = game::kMediumSheet.file;
    return {
        {"huge_rle8_small_asteroid",
         [=](const ProgramFolder& f) { f.WriteFile(small, HugeRle8()); }, kPlay, 2,
         "/" + small + ": 16384 x 4096 pixels bring the game's start-up memory to 8753 MB, "
         "above its budget of 256 MB\n", true, 0.1},
        {"ship_narrower_than_its_cells",
         [=](const ProgramFolder& f) { f.WriteBitmap(ship, test_support::SolidGrid(11, 32, 0)); },
         kPlay, 2, "/" + ship + ": 11 pixels cannot hold 12 cells across\n"},
        {"ship_of_one_pixel",
         [=](const ProgramFolder& f) { f.WriteBitmap(ship, test_support::SolidGrid(1, 1, 0)); },
         kPlay, 2, "/" + ship + ": 1 pixels cannot hold 12 cells across\n"},
        {"asset_is_a_folder",
         [=](const ProgramFolder& f) {
             // The good picture has to go before a folder can take its name.
             fs::remove(f.path() / medium);
             fs::create_directory(f.path() / medium);
         },
         kPlay, 2, "/" + medium + ": is a folder\n"},
        {"asset_is_a_fifo",
         [=](const ProgramFolder& f) {
             // mkfifo fails on a name that exists. Nobody ever writes to this FIFO, so a program
             // that opened it for plain blocking reading would wait until RunMeasured kills it,
             // and the status would be -1 instead of 2.
             fs::remove(f.path() / medium);
             mkfifo((f.path() / medium).c_str(), 0644);
         },
         kPlay, 2, "/" + medium + ": is not a regular file\n"},
        {"asset_cannot_be_read",
         [=](const ProgramFolder& f) {
             // Mode 0 does not stop root from reading. The case therefore sets needsPermissions,
             // which makes RunMeasured give up root's ids in the child before it starts the
             // program.
             chmod((f.path() / medium).c_str(), 0);
             chmod(f.path().c_str(), 0777);  // where the ordinary user could leave a shot
         },
         kPlay, 2, "/" + medium + ": cannot be read (Permission denied)\n", true, 10.0, true},
        {"keys_from_a_folder",
         [](const ProgramFolder& f) { fs::create_directory(f.path() / "keys"); },
         Play({"--keys", "keys"}), 2, "keys: is a folder\n", false},
        {"keys_from_dev_zero", nullptr, Play({"--keys", "/dev/zero"}), 2,
         "/dev/zero: is not a regular file, a FIFO or the standard input\n", false, 1.0},
        {"keys_past_a_megabyte",
         [](const ProgramFolder& f) {
             // One byte above the limit, and nothing but blank lines, which a key file may hold:
             // only the size can be the reason for the refusal.
             Write(f, "keys.txt", std::string(program::kMaxKeyFileBytes + 1, '\n'));
         },
         Play({"--keys", "keys.txt"}), 2, "keys.txt: too large (more than 1 MB)\n", false},
        {"keys_quote_cut_and_escaped",
         [](const ProgramFolder& f) {
             // The first word is an escape byte, "[2J" and 100,000 sevens. The message must spell
             // the byte out in visible characters and quote only the start of the word, so neither
             // a control code nor a huge line reaches the terminal.
             Write(f, "keys.txt", "\x1b[2J" + std::string(100'000, '7') + " L\n");
         },
         Play({"--keys", "keys.txt"}), 2,
         "keys.txt: line 1: \"\\x1B[2J777777777777777777777777777777777777\"... is not a frame "
         "number (1, 2, ...)\n",
         false},
        // Without a display the window would be refused: the output path is checked first.
        {"screenshot_into_a_missing_folder", nullptr,
         {"--frames", "3", "--screenshot", "nowhere/shot.png"}, 2,
         "nowhere/shot.png: its folder cannot be used (No such file or directory)\n", false},
        {"screenshot_of_no_name", nullptr, Play({"--screenshot", ""}), 2,
         "--screenshot needs a file name\n", false},
    };
}

class HostileInputTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, IsRefusedWithItsStatusAndMessage) {
    const HostileCase& c = GetParam();
    const ProgramFolder folder;
    if (c.prepare) c.prepare(folder);
    // The arguments go to the program without a shell, so an empty one arrives as an empty
    // argument. The empty display takes DISPLAY out of the child's environment, so no case can
    // open a window on the machine that runs the tests.
    const MeasuredRun run =
        RunMeasured(folder, c.args, {.ordinaryUser = c.needsPermissions, .display = ""});
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string expected = "asteroids: " + (c.inFolder ? folder.path().string() : "") + c.err;
    // A message that starts with an option's name is a command-line error and has the usage after
    // it, so only its beginning is compared. The other messages must be the whole of standard
    // error.
    if (c.err.rfind("--", 0) == 0) {
        EXPECT_EQ(run.err.rfind(expected, 0), 0u) << run.err << "the usage follows";
    } else {
        EXPECT_EQ(run.err, expected);
    }
    // Processor time does not grow when the machine is busy, so a tight limit is possible: the
    // huge picture gets 0.1 seconds, which leaves no room for working through its pixels.
    EXPECT_LT(run.processorSeconds, c.maxProcessorSeconds);
    EXPECT_FALSE(fs::exists(folder.path() / "shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInputTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, AHugeStatedPictureIsRefusedWithLittleMemory) {
    const ProgramFolder folder;
    folder.WriteFile(game::kSmallSheet.file, HugeRle8());
    const MeasuredRun run = RunMeasured(folder, kPlay);
    EXPECT_EQ(run.status, 2) << run.err;
    // The limit is 51,200 KB. Even at one byte a pixel the stated picture would fill 65,536 KB, so
    // a full decode could not stay below it.
    EXPECT_LT(run.peakKilobytes, 50 * 1024) << "the picture is never decoded";
}

TEST(HostileInput, KeysAreReadFromAFifo) {
    const ProgramFolder folder;
    const fs::path fifo = folder.path() / "keys";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer has to be a process
    // of its own, started before the program.
    const pid_t writer = fork();
    if (writer == 0) {
        const int fd = open(fifo.c_str(), O_WRONLY);
        // Holds left in frame 1 and lets go in frame 2, within the three frames played. The size
        // less 1 leaves out the string's closing null.
        const char script[] = "1 L\n2 -\n";
        const bool written = write(fd, script, sizeof script - 1) == sizeof script - 1;
        // _exit ends the forked copy without running the test program's own exit handlers or
        // flushing its buffers a second time.
        _exit(written ? 0 : 1);
    }
    const MeasuredRun run = RunMeasured(folder, Play({"--keys", "keys"}));
    // RunMeasured waits only for its own child, so the writer is collected here.
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder.path() / "shot.png")) << "a run that plays leaves its shot";
}

TEST(HostileInput, ASurfaceNotMadeAtStartUpEndsTheGameBeforeItsWindowOpens) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The tile's DC, a sheet's mask, a sprite's background, the back buffer's bitmap.
    for (const int skip : {0, 5, 100, 165}) {
        // The statement runs in a child process, so the arranged failure and the exit do not touch
        // this one. A game that gets past start-up leaves with 0 or 3, and both fail the test,
        // which accepts only status 1 with the message.
        EXPECT_EXIT(
            {
                platform::ForgetCreationFailures();
                platform::FailNextCreation(skip);
                GameRun run;
                run.checkBeforeShow = program::StartUpHoles;
                run.Run();
                std::exit(run.status == 0 ? 0 : 3);
            },
            testing::ExitedWithCode(1), "^asteroids: .* could not be made at start-up")
            << "failing creating call " << skip;
    }
    // The counterpart of the loop: with the same check in place and no failure arranged, start-up
    // must pass. Without it, a check that refuses every start would go unnoticed.
    platform::ForgetCreationFailures();
    GameRun whole;
    whole.checkBeforeShow = program::StartUpHoles;
    whole.Run();
    EXPECT_EQ(whole.status, 0) << "nothing failed, the game plays";
}

}  // namespace
}  // namespace game_test
