#pragma once

#include "tests/support/memory_surface.h"

namespace gdi_test {

using test_support::MemorySurface;

}  // namespace gdi_test
