/*
 * Turns a key script into a list of frames with the keys held from each. A line that is not
 * skipped is split into words, its frame checked by ParsePositiveCount and against the entry
 * before, its letters mapped by ParseKeys. The first wrong line ends the reading, so a caller gets
 * the whole script or none of it.
 */
#include "program/key_script.h"

#include <cstdint>
#include <sstream>

#include "program/options.h"
#include "program/quote.h"
#include "platform/keyboard.h"

namespace program {

namespace {

// The key a key file's letter stands for; 0 for none.
std::uint8_t KeyOfLetter(char letter) {
    switch (letter) {
    case 'L': return platform::VK_LEFT;
    case 'R': return platform::VK_RIGHT;
    case 'S': return platform::VK_SPACE;
    default: return 0;
    }
}

// Appends one key code per letter: "LS" gives VK_LEFT, then VK_SPACE. "-" leaves the list empty.
// On failure `keys` may be partly filled, and the caller drops it.
bool ParseKeys(const std::string& word, platform::ScriptedKeys& keys) {
    if (word == "-") return true;
    for (const char letter : word) {
        const std::uint8_t vKey = KeyOfLetter(letter);
        if (vKey == 0) return false;
        keys.down.push_back(vKey);
    }
    return !word.empty();
}

}  // namespace

std::optional<std::vector<platform::ScriptedKeys>> ParseKeyScript(std::istream& in,
                                                                  std::string& error) {
    std::vector<platform::ScriptedKeys> script;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string frameWord, keysWord, extra;
        // Skipped lines still count in `number`, so messages give the file's own line numbers.
        // frameWord[0] is read only once a word was found.
        if (!(words >> frameWord) || frameWord[0] == '#') continue;
        platform::ScriptedKeys keys;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!ParsePositiveCount(frameWord, keys.frame)) {
            error = where + Quoted(frameWord) + " is not a frame number (1, 2, ...)";
            return std::nullopt;
        }
        // Frames must rise strictly: after 10, both 10 and 9 are refused.
        if (!script.empty() && keys.frame <= script.back().frame) {
            error = where + "frame " + frameWord + " does not come after the line before";
            return std::nullopt;
        }
        // A third word is an error too: "12 L S" is refused where "12 LS" is read.
        if (!(words >> keysWord) || (words >> extra) || !ParseKeys(keysWord, keys)) {
            error = where + "expected \"FRAME KEYS\" with KEYS \"-\" or made of L, R, S";
            return std::nullopt;
        }
        script.push_back(keys);
    }
    return script;
}

}  // namespace program
