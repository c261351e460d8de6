/*
 * Fetches a key script's text through InputFile, has ParseKeyScript turn it into entries, and puts
 * the escaped path in front of any error.
 */
#include "game/key_file.h"

#include <sstream>

#include "game/input_file.h"
#include "game/key_script.h"
#include "game/quote.h"

std::optional<std::vector<platform::ScriptedKeys>> ReadKeyFile(const std::string& path,
                                                               std::string& error) {
    const std::string where = Escaped(path) + ": ";
    InputFile file(path, InputFile::Kinds::StreamsToo);
    bool more = false;
    const std::optional<std::string> text =
        file.IsOpen() ? file.Read(kMaxKeyFileBytes, more) : std::nullopt;
    // Reached by a file that did not open as well as by a failed read; WhyNot has the reason for
    // both.
    if (!text) {
        error = where + file.WhyNot();
        return std::nullopt;
    }
    if (more) {
        error = where + "too large (more than " + std::to_string(kMaxKeyFileBytes >> 20) + " MB)";
        return std::nullopt;
    }
    std::istringstream lines(*text);
    auto keys = ParseKeyScript(lines, error);
    if (!keys) error = where + error;
    return keys;
}
