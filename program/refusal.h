#pragma once

#include <string>

namespace program {

// Why the program will not play, in the kinds that a reader who words it itself tells apart (the
// web page says each in plain words): an option it cannot take, a picture that is missing, one it
// cannot use (unreadable, no bitmap, too small for its cells), pictures that would take more than
// the start-up budget, and memory that ran out as the game was made.
enum class RefusalKind { Option, MissingPicture, DamagedPicture, OverBudget, OutOfMemory };

// The kind's name, as the page knows it.
constexpr const char* NameOf(RefusalKind kind) {
    switch (kind) {
    case RefusalKind::Option: return "option";
    case RefusalKind::MissingPicture: return "missing picture";
    case RefusalKind::DamagedPicture: return "damaged picture";
    case RefusalKind::OverBudget: return "over budget";
    case RefusalKind::OutOfMemory: return "out of memory";
    }
    return "";
}

// A refusal: its kind, what it is about (the option as written, "--fps", or the picture's file,
// "m_sh.bmp"; empty for the other kinds), and the line that says it, after the program's name.
struct Refusal {
    RefusalKind kind;
    std::string about;
    std::string line;
};

}  // namespace program
