/*
 * Runs the real program with a screenshot path that is already occupied, and compares its exit
 * status, its error output and what is left in the folder. Each `TargetCase` makes the obstacle in
 * a new folder, names the expected outcome and checks the folder afterwards. A separate test lets
 * the run start but caps file sizes, so that the failure comes when the shot is written. Both
 * tests also require that no temporary file stays behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/program/program_folder.h"
#include "tests/support/png.h"

// The real program asked for its screenshot onto a path that already holds something: a regular
// file is replaced, a link is followed, and anything else is refused before the game starts.
namespace game_test {
namespace {

namespace fs = std::filesystem;

const std::string kShot = "shot.png";

// A char device node like /dev/null, made in the test's own folder.
bool MakeNullDevice(const fs::path& path) {
    // Making a device node takes privilege, which is why the rows that call this set `needsRoot`.
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is never written, so the name stays terminated;
    // a longer path would be cut short.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing the descriptor does not remove the name, so the socket's node stays in the folder
    // for the program to meet.
    close(fd);
    return bound;
}

bool MakeReadOnlyFile(const fs::path& path) {
    // The unnamed stream closes at the end of this statement, so the text is written before the
    // mode changes.
    std::ofstream(path) << "old";
    return chmod(path.c_str(), 0444) == 0;
}

struct TargetCase {
    const char* name;
    // Makes what stands at the shot's path; false when it cannot be made.
    std::function<bool(const fs::path& folder)> make;
    // 0 for a run that writes its shot, 2 for a refusal before the game starts.
    int status;
    std::string err;  // after "asteroids: shot.png: "; nothing for a run that writes its shot
    // What must stand in the folder after the run.
    std::function<void(const fs::path& folder)> check;
    bool needsRoot = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Does not follow links: a link to a device gives `symlink` here, where `fs::status` would give
// `character`.
fs::file_type TypeOf(const fs::path& path) { return fs::symlink_status(path).type(); }

bool IsShot(const fs::path& path) {
    const std::optional<test_support::Screenshot> shot = test_support::ReadPng(path.string());
    return shot && shot->width == kStageWidth && shot->height == kStageHeight;
}

// Refused rows check that the obstacle still has its type or its text, so a refusal that had
// already replaced it would fail. In the last row the link names itself, so following it never
// ends, and the system's own words for that error are part of the expected line.
const TargetCase kCases[] = {
    {"regular_file_is_replaced",
     [](const fs::path& f) { return static_cast<bool>(std::ofstream(f / kShot) << "old"); }, 0, "",
     [](const fs::path& f) { EXPECT_TRUE(IsShot(f / kShot)); }},
    {"link_is_followed_and_stays",
     [](const fs::path& f) {
         std::ofstream(f / "real.png") << "old";
         // A relative target is looked up from the link's own folder, so this names the file just
         // written beside it.
         return symlink("real.png", (f / kShot).c_str()) == 0;
     },
     0, "",
     [](const fs::path& f) {
         // Renaming a finished shot over the link would leave a regular file here and the old text
         // in `real.png`.
         EXPECT_EQ(TypeOf(f / kShot), fs::file_type::symlink);
         EXPECT_EQ(fs::read_symlink(f / kShot), "real.png");
         EXPECT_TRUE(IsShot(f / "real.png"));
     }},
    {"dangling_link_makes_its_target",
     [](const fs::path& f) { return symlink("made.png", (f / kShot).c_str()) == 0; }, 0, "",
     [](const fs::path& f) {
         EXPECT_EQ(TypeOf(f / kShot), fs::file_type::symlink);
         EXPECT_TRUE(IsShot(f / "made.png"));
     }},
    {"device_is_refused", [](const fs::path& f) { return MakeNullDevice(f / kShot); }, 2,
     "is not a regular file",
     [](const fs::path& f) { EXPECT_EQ(TypeOf(f / kShot), fs::file_type::character); }, true},
    {"link_to_a_device_is_refused",
     [](const fs::path& f) {
         // The link is made only once the device exists; otherwise it would dangle, which is a
         // different row.
         return MakeNullDevice(f / "null") && symlink("null", (f / kShot).c_str()) == 0;
     },
     2, "is not a regular file",
     [](const fs::path& f) {
         EXPECT_EQ(TypeOf(f / kShot), fs::file_type::symlink);
         EXPECT_EQ(TypeOf(f / "null"), fs::file_type::character);
     },
     true},
    {"fifo_is_refused", [](const fs::path& f) { return mkfifo((f / kShot).c_str(), 0644) == 0; },
     2, "is not a regular file",
     [](const fs::path& f) { EXPECT_EQ(TypeOf(f / kShot), fs::file_type::fifo); }},
    {"socket_is_refused", [](const fs::path& f) { return MakeSocket(f / kShot); }, 2,
     "is not a regular file",
     [](const fs::path& f) { EXPECT_EQ(TypeOf(f / kShot), fs::file_type::socket); }},
    {"read_only_file_is_refused", [](const fs::path& f) { return MakeReadOnlyFile(f / kShot); }, 2,
     "is read-only",
     [](const fs::path& f) { EXPECT_EQ(test_support::ReadText(f / kShot), "old"); }},
    {"links_in_a_loop_are_refused",
     [](const fs::path& f) { return symlink(kShot.c_str(), (f / kShot).c_str()) == 0; }, 2,
     "its links cannot be followed (Too many levels of symbolic links)",
     [](const fs::path& f) { EXPECT_EQ(TypeOf(f / kShot), fs::file_type::symlink); }},
};

class ScreenshotTargetTest : public testing::TestWithParam<TargetCase> {};

TEST_P(ScreenshotTargetTest, IsReplacedOrRefusedBeforeTheGameStarts) {
    const TargetCase& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const ProgramFolder folder;
    ASSERT_TRUE(c.make(folder.path())) << std::strerror(errno);
    const ProgramRun run = folder.Run("--headless --frames 2 --screenshot " + kShot);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The whole output is compared: a successful run must print nothing, and a read-only target
    // gives exactly "asteroids: shot.png: is read-only" and a newline.
    EXPECT_EQ(run.err, c.err.empty() ? "" : "asteroids: " + kShot + ": " + c.err + "\n");
    c.check(folder.path());
    // `rfind` from position 0 can match only at the start, so it gives 0 for a name with the
    // prefix and `npos` for "shot.png".
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".asteroids-", 0), 0u)
            << "a temporary file is left: " << entry.path();
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, ScreenshotTargetTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files written by this process and its children fail past `bytes`, with an error rather than
// a signal, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal's default action would kill the writer. An ignored signal stays ignored
        // across fork and exec, so in the child too a write past the limit fails with an error.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; with the hard limit kept, the destructor can raise it
        // again without privilege.
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first, so no write can pass it once the signal has its old action
        // again.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time, at the end of its own life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST(ScreenshotTarget, AShotThatCannotBeWrittenAtTheEndGivesOneLineAndStatus1) {
    const ProgramFolder folder;
    // Declared outside the block so that the limit is lifted before the checks, whose own output
    // could otherwise run into it.
    ProgramRun run;
    {
        const FileSizeLimit limit(512);  // far less than the shot, more than the run's messages
        run = folder.Run("--headless --frames 2 --screenshot " + kShot);
    }
    // 1 and not 2: the target was accepted at the start, and the failure came later.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("asteroids: " + kShot + ": ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".asteroids-", 0), 0u)
            << "a temporary file is left: " << entry.path();
    EXPECT_FALSE(fs::exists(folder.path() / kShot));
}

}  // namespace
}  // namespace game_test
