/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * words once, pairing an option that takes a value with the word after it, and hands that value to
 * a small parser that must use all of the text. The first word at fault ends the walk through
 * Refused, which records the option and the message. When an option is repeated, the last one
 * wins.
 */
#include "program/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "program/quote.h"

namespace program {

namespace {

// Slower rates would wait minutes for a frame, and far slower ones overflow the frame clock.
constexpr double kMinFramesPerSecond = 0.01;

// A rate of at least the slowest, or 0 for unpaced. Plain decimal text only: strtod alone would
// also take spaces, '+', hexadecimal and "inf". (The C++ library of the web build has no
// std::from_chars for doubles.)
bool ParseRate(std::string_view text, std::optional<double>& rate) {
    // This only narrows the alphabet: "-5" and "1-2" pass here and are refused below, the first
    // for its range, the second because strtod stops after the 1.
    if (text.empty() || text.find_first_not_of("0123456789.eE-") != std::string_view::npos)
        return false;
    // strtod needs text that ends in a null, which a string_view does not promise.
    const std::string copy(text);
    char* last = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &last);
    // "1e999" is refused through errno, and "0.005" as a rate that is neither 0 nor at least 0.01.
    if (errno != 0 || last != copy.c_str() + copy.size() || !std::isfinite(value) ||
        (value != 0.0 && value < kMinFramesPerSecond))
        return false;
    rate = value;
    return true;
}

// ParseScale and its error message follow this constant, but Usage() spells out "from 1 to 8" by
// hand and has to be changed with it.
constexpr std::int32_t kLargestScale = 8;

// "auto" (nothing) or a whole number from 1 to the largest scale.
bool ParseScale(std::string_view text, std::optional<std::int32_t>& scale) {
    // Resetting matters when the option is repeated: "--scale 4 --scale auto" ends with no fixed
    // scale.
    if (text == "auto") {
        scale.reset();
        return true;
    }
    const char* end = text.data() + text.size();
    std::int32_t value = 0;
    const auto [last, status] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "4x" leaves `last` short of `end`.
    // 0 and 9 parse but fall outside the range.
    if (status != std::errc{} || last != end || value < 1 || value > kLargestScale) return false;
    scale = value;
    return true;
}

// Refuses `option` with `line`.
std::nullopt_t Refused(Refusal& refusal, std::string_view option, std::string line) {
    // Giving back nullopt lets a caller fill in the refusal and return its own empty optional in
    // one statement.
    refusal = {RefusalKind::Option, std::string(option), std::move(line)};
    return std::nullopt;
}

}  // namespace

// A number too large for 64 bits fails through `status`. `value` may be overwritten even when the
// result is false: "0", "-3" and "12x" all store a number first, so callers must not use it then.
bool ParsePositiveCount(std::string_view text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [last, status] = std::from_chars(text.data(), end, value);
    return status == std::errc{} && last == end && value > 0;
}

std::optional<Options> ParseOptions(std::span<const std::string_view> args, Refusal& refusal) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool takesValue = arg == "--frames" || arg == "--keys" || arg == "--screenshot" ||
                                arg == "--fps" || arg == "--scale";
        // Checked before the value is read, since args[++i] would run past the end for a last word
        // such as "--frames".
        if (takesValue && i + 1 == args.size())
            return Refused(refusal, arg, std::string(arg) + " needs a value");
        // The next word is taken whatever it looks like: "--keys --stats" names a file "--stats"
        // and does not ask for stats. The increment also keeps the loop from reading the value as
        // an option.
        const std::string_view value = takesValue ? args[++i] : std::string_view{};
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--frames") {
            if (!ParsePositiveCount(value, options.frames))
                return Refused(refusal, arg,
                               "--frames needs a whole number above 0, not " + Quoted(value));
        } else if (arg == "--fps") {
            if (!ParseRate(value, options.fps))
                return Refused(refusal, arg,
                               "--fps needs 0 or a number of at least 0.01, not " + Quoted(value));
        } else if (arg == "--scale") {
            if (!ParseScale(value, options.scale))
                return Refused(refusal, arg,
                               "--scale needs auto or a whole number from 1 to " +
                                   std::to_string(kLargestScale) + ", not " + Quoted(value));
        } else if (arg == "--keys" || arg == "--screenshot") {
            // An empty name, as from --keys "", has to be refused because an empty string in
            // Options means that no file was asked for.
            if (value.empty())
                return Refused(refusal, arg, std::string(arg) + " needs a file name");
            (arg == "--keys" ? options.keysFile : options.screenshotFile) = value;
        } else {
            return Refused(refusal, arg, "unknown option " + Quoted(arg));
        }
    }
    return options;
}

// The view covers a string literal, so a null follows its text; StartUp and RefuseWithUsage rely
// on that when they print data() with %s.
std::string_view Usage() {
    return R"(Usage: asteroids [OPTION]...
Asteroids drift over a tiled background. Left and Right turn the ship, Space jumps it; a
game controller's d-pad or left stick turns it and its A button jumps it. F11 or Alt+Enter
toggles fullscreen. Escape or the window's close box ends the game.

  --headless         run in an in-memory window (no display needed; give --frames to end)
  --frames N         close the window after N frames (one frame = one event pump)
  --keys FILE        script the keys per frame (format below); - reads them from
                     standard input
  --screenshot FILE  write the window's pixels to FILE as PNG when the game ends
  --stats            print frames, frames per second and pixels presented per frame at the end
  --scale N          show the window's pixels as N x N blocks, N from 1 to 8, or auto:
                     the largest that fits the display (the default); the game still
                     draws 595 x 396, and a resized window shows it as large as fits
  --fullscreen       start in fullscreen (F11 or Alt+Enter leaves it)
  --fps N            pace the window at N frames per second, N from 0.01 up; 0: as fast
                     as the machine draws (default: the display's refresh rate; headless:
                     as fast as it draws)
  --help             show this text
  --version          print the program's name and version

Key file: one line per change, "FRAME KEYS": FRAME counts from 1 and goes up line by line;
KEYS is "-" for none, or any of L (Left), R (Right), S (Space) run together, e.g. "LS".
The keys are held from that frame until the next line. Blank lines and lines starting with
# are skipped. Example:
  1 R
  10 -
  12 S
  13 -
)";
}

}  // namespace program
