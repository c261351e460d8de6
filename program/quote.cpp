/*
 * Makes outside text fit to show in messages: Escaped rewrites single characters, and Quoted
 * shortens the text and puts it in quotes.
 */
#include "program/quote.h"

#include <cstdio>

#include "platform/files/paths.h"

namespace program {

namespace {

constexpr std::size_t kQuotedCharacters = 40;

}  // namespace

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || (c == '\\' && !platform::files::IsSeparator(c))) {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Room for a backslash, an x, two hexadecimal digits and the closing null: a tab
            // becomes \x09.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    // Cut before escaping, so no escape is split, though the result can be longer than 40
    // characters.
    quoted.append(Escaped(text.substr(0, kQuotedCharacters)));
    quoted.append(text.size() > kQuotedCharacters ? "\"..." : "\"");
    return quoted;
}

}  // namespace program
