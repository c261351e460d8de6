#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "tests/support/memory_surface.h"
#include "tests/support/pixels.h"

namespace gdi_test {

using test_support::MemorySurface;

inline test_support::Grid ReadAll(platform::HDC dc, std::int32_t width, std::int32_t height) {
    return test_support::ReadGrid(dc, 0, 0, width, height);
}

}  // namespace gdi_test
