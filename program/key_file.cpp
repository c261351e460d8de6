/*
 * Reads a key script whole into memory, from a named file or the standard input, and passes it to
 * ParseKeyScript. Each failure is reported in `error` behind the same prefix, the escaped path or
 * "standard input".
 */
#include "program/key_file.h"

#include <sstream>

#include "program/key_script.h"
#include "program/quote.h"
#include "platform/files/input_file.h"

namespace program {

std::optional<std::vector<platform::ScriptedKeys>> ReadKeyFile(const std::string& path,
                                                               std::string& error) {
    using platform::files::InputFile;
    const bool standardInput = path == "-";
    const std::string where = (standardInput ? "standard input" : Escaped(path)) + ": ";
    InputFile file = standardInput ? InputFile(InputFile::StandardInput{})
                                   : InputFile(path, InputFile::Kinds::StreamsToo);
    std::string text;
    // One byte above the limit is asked for, so that 1,048,576 bytes pass and 1,048,577 show that
    // the input is too large.
    if (!file.IsOpen() || !file.Read(text, kMaxKeyFileBytes + 1)) {
        error = where + file.WhyNot();
        return std::nullopt;
    }
    if (text.size() > kMaxKeyFileBytes) {
        error = where + "too large (more than " + std::to_string(kMaxKeyFileBytes >> 20) + " MB)";
        return std::nullopt;
    }
    std::istringstream lines(text);
    auto keys = ParseKeyScript(lines, error);
    if (!keys) error = where + error;
    return keys;
}

}  // namespace program
