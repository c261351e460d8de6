/*
 * Runs the program through the shell and checks what a user sees of it: exit status, both output
 * streams and the screenshot. The fixture's Run serves the plain cases, and tests that redirect
 * standard input or output call ProgramFolder::Run themselves. Status 2 stands for a refused
 * command line, file or display, status 1 for stats that could not be written, and 0 for a normal
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "program/key_file.h"
#include "tests/program/program_folder.h"
#include "tests/support/png.h"
#include "tests/support/scene.h"

// The real program, copied into a folder of its own so that it finds only the pictures that the
// case puts there.
namespace game_test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so a picture removed or a file added by one test
// is not there in the next.
class ProgramTest : public testing::Test {
protected:
    ProgramRun Run(const std::string& args) { return folder.Run(args); }

    std::string Dir() const { return folder.path().string(); }

    ProgramFolder folder;
};

TEST_F(ProgramTest, RefusedCommandLinesGiveTheUsageAndStatus2) {
    // Covers unknown options, missing values and values out of range. 9 is the first scale refused
    // above the range, as 8 is accepted in a later test; likewise --fps 0 is accepted there, but
    // not a negative rate.
    for (const char* args :
         {"--bogus", "--frames 0", "--frames", "--fps fast", "--fps 1e-12", "--fps -1",
          "--scale 0", "--scale 9", "--scale big", "--scale", "extra"}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err.find("Usage: asteroids"), std::string::npos) << args;
        EXPECT_TRUE(run.out.empty()) << args;
    }
    // Help that was asked for goes to standard output with status 0, unlike the usage after an
    // error.
    const ProgramRun help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Key file:"), std::string::npos);
}

// A command line and what feeds its standard input (see ProgramFolder::Run), what the program
// writes on its standard output, and the first line of its standard error.
struct AnswerCase {
    std::string args;
    // Put in front of the command as it stands, so it is either a redirection such as "<bad.txt"
    // or a command that ends in a pipe sign.
    std::string input;
    int status;
    std::string out;
    std::string err;
};

TEST_F(ProgramTest, AnswersWithItsStatusOutputAndLine) {
    folder.WriteFile("bad.txt", {'2', ' ', 'L', '\n', '2', ' ', 'R', '\n'});
    const std::string version = std::string("asteroids ") + ASTEROIDS_VERSION + "\n";
    const std::string badLine =
        "asteroids: standard input: line 2: frame 2 does not come after the line before\n";
    // `yes ''` prints newlines without end and head cuts them to the exact count. This allows both
    // sides of the limit to be tried: kMaxKeyFileBytes is accepted, one byte more is refused.
    const auto blankLines = [](std::size_t bytes) {
        return "yes '' | head -c " + std::to_string(bytes) + " |";
    };
    const std::string keys = "--headless --frames 3 --keys -";
    // --version answers wherever it stands among valid options, but does not hide a bad one after
    // it. With no input the keys come from /dev/null, and an empty key file is valid. "<." makes
    // the folder itself the standard input.
    const AnswerCase cases[] = {
        {"--version", "", 0, version, ""},
        {"--headless --frames 3 --version", "", 0, version, ""},
        {"--version --frames 0", "", 2, "",
         "asteroids: --frames needs a whole number above 0, not \"0\"\n"},
        {keys, "", 0, "", ""},
        {keys, "<bad.txt", 2, "", badLine},
        {keys, "cat bad.txt |", 2, "", badLine},
        {keys, blankLines(program::kMaxKeyFileBytes), 0, "", ""},
        {keys, blankLines(program::kMaxKeyFileBytes + 1), 2, "",
         "asteroids: standard input: too large (more than 1 MB)\n"},
        {keys, "<.", 2, "", "asteroids: standard input: is a folder\n"},
    };
    for (const AnswerCase& c : cases) {
        const ProgramRun run = folder.Run(c.args, ">out.txt", c.input);
        const std::string command = c.input + " " + c.args;
        EXPECT_EQ(run.status, c.status) << command;
        EXPECT_EQ(run.out, c.out) << command;
        // Compares the first line with its newline, leaving out any usage after it. When nothing
        // was written, find gives npos, npos + 1 wraps to 0, and the empty string is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.err) << command;
    }
}

TEST_F(ProgramTest, KeysPipedToStandardInputPlayAsTheSameFileDoes) {
    // Left is held from frame 1 and never released, so the ship differs from a run without keys by
    // the last frame.
    folder.WriteFile("keys.txt", {'1', ' ', 'L', '\n'});
    const std::string play = "--headless --frames 6 --screenshot ";
    ASSERT_EQ(Run(play + "file.png --keys keys.txt").status, 0);
    ASSERT_EQ(folder.Run(play + "piped.png --keys -", ">out.txt", "cat keys.txt |").status, 0);
    // Needed as a contrast: if the program ignored keys from both sources, the two pictures would
    // still be equal. The comparison relies on runs with the same keys giving the same bytes.
    ASSERT_EQ(Run(play + "none.png").status, 0);
    const std::string file = test_support::ReadText(folder.path() / "file.png");
    EXPECT_EQ(test_support::ReadText(folder.path() / "piped.png"), file);
    EXPECT_NE(test_support::ReadText(folder.path() / "none.png"), file) << "the keys turned the ship";
}

TEST_F(ProgramTest, TheWindowsRateAndScaleOptionsAreTakenHeadlessToo) {
    for (const char* args : {"--headless --frames 2 --fps 0", "--headless --frames 2 --fps 100",
                             "--headless --frames 2 --scale auto", "--headless --frames 2 --scale 8"})
        EXPECT_EQ(Run(args).status, 0) << args;
}

TEST_F(ProgramTest, AMissingOrDamagedPictureGivesOneLineAndStatus2) {
    const std::string medium = game::kMediumSheet.file;
    fs::remove(folder.path() / medium);
    ProgramRun run = Run("--headless --frames 3");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "asteroids: " + Dir() + "/" + medium + ": not found\n");

    const std::string ship = game::kShipSheet.file;
    // The medium sheet is still missing at this point, yet the message must name the ship: the
    // test relies on the ship's picture being reported first.
    folder.WriteFile(ship, {'B', 'M', 0, 0});
    run = Run("--headless --frames 3");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "asteroids: " + Dir() + "/" + ship + ": not a bitmap the program can read\n");
}

TEST_F(ProgramTest, AScriptedCloseEndsWithStatus0AndTheScreenshotAndStats) {
    const ProgramRun run = Run("--headless --frames 5 --stats --screenshot shot.png");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    EXPECT_NE(run.out.find("frames: 5\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("pixels presented per frame: "), std::string::npos) << run.out;

    const std::optional<test_support::Screenshot> shot =
        test_support::ReadPng((folder.path() / "shot.png").string());
    // These are assertions because the code below dereferences the shot and reads pixels up to
    // column 559 and row 359, which needs the full stage size.
    ASSERT_TRUE(shot) << "no readable shot.png";
    ASSERT_EQ(shot->width, kStageWidth);
    ASSERT_EQ(shot->height, kStageHeight);
    // Built from the same folder as the run, so the expected cells and tiles come from the
    // pictures that the program itself loaded.
    const test_support::Scene scene(Dir());
    ASSERT_TRUE(scene.Valid());
    EXPECT_TRUE(scene.ShowsShipCell(*shot, 1, scene.ShipHome())) << "the ship's first cell";
    // Asteroids start in the top-left quarter and move at most 8 pixels a frame; one that wraps
    // comes back beyond the right or bottom edge. In 5 frames none reaches this block.
    for (std::int32_t y = 280; y < 360; ++y)
        for (std::int32_t x = 380; x < 560; ++x)
            ASSERT_EQ(shot->At(x, y), scene.TileAt(x, y)) << "background at " << x << "," << y;
}

TEST_F(ProgramTest, StatsThatCannotBeWrittenEndWithOneLineAndStatus1) {
    // /dev/full refuses every write for lack of space, and ">&-" starts the program with its
    // standard output closed. The two reasons are the system's texts for those errors.
    const struct {
        const char* output;
        const char* reason;
    } cases[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
    for (const auto& c : cases) {
        const ProgramRun run = folder.Run("--headless --frames 2 --stats", c.output);
        EXPECT_EQ(run.status, 1) << c.output;
        EXPECT_EQ(run.err, std::string("asteroids: the stats cannot be written (") + c.reason + ")\n")
            << c.output;
    }
}

TEST_F(ProgramTest, AKeyFileIsReadOrRefusedWithItsLine) {
    // The file reads "# k", "1 LS" and "3 -": a comment, two keys held at once, and their release.
    folder.WriteFile("keys.txt", {'#', ' ', 'k', '\n', '1', ' ', 'L', 'S', '\n', '3', ' ', '-', '\n'});
    EXPECT_EQ(Run("--headless --frames 4 --keys keys.txt").status, 0);

    folder.WriteFile("bad.txt", {'2', ' ', 'L', '\n', '2', ' ', 'R', '\n'});
    ProgramRun run = Run("--headless --frames 4 --keys bad.txt");
    EXPECT_EQ(run.status, 2);
    // The file is named as it was typed, without the folder's path that a picture's message
    // carries.
    EXPECT_EQ(run.err, "asteroids: bad.txt: line 2: frame 2 does not come after the line before\n");

    run = Run("--headless --frames 4 --keys nowhere.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "asteroids: nowhere.txt: not found\n");
}

TEST_F(ProgramTest, WithoutADisplayTheWindowIsRefusedWithAHintAndStatus2) {
    // Run takes DISPLAY and WAYLAND_DISPLAY out of the environment, so this holds on a machine
    // with a desktop too.
    const ProgramRun run = Run("--frames 3");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    // Exactly one line: unlike a bad command line, a missing display does not bring the usage.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
}  // namespace game_test
