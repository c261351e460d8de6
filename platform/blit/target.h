#pragma once

// A target region: the functions between BLIT_TARGET_BEGIN("isa,...") and BLIT_TARGET_END() are
// compiled for those instructions alone, so that one file holds a kernel set for a processor the
// rest of the program cannot assume. Include library headers before the region: an inline
// function first seen inside it would be compiled for the set and could stand in for everyone's
// copy. Inside it go only the blit headers whose names have internal linkage (ops.h, lanes8.h).
// The row loops must stay loops: a library call per short row costs more than the row.
#define BLIT_PRAGMA(text) _Pragma(#text)

#if defined(__clang__)
#define BLIT_TARGET_BEGIN(isa) \
    BLIT_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define BLIT_TARGET_END() BLIT_PRAGMA(clang attribute pop)
#else
#define BLIT_TARGET_BEGIN(isa)    \
    BLIT_PRAGMA(GCC push_options) \
    BLIT_PRAGMA(GCC target(isa))  \
    BLIT_PRAGMA(GCC optimize("no-tree-loop-distribute-patterns"))
#define BLIT_TARGET_END() BLIT_PRAGMA(GCC pop_options)
#endif
