#pragma once

namespace program {

// A Windows GUI program has no console: this one writes its usage, its stats and its errors into
// the console of the program that started it, if any, where its standard output and error are
// not already a file or a pipe.
void UseParentConsole();

}  // namespace program
