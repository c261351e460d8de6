#pragma once

#include <span>

#include "platform/gdi.h"
#include "platform/gdi/pixel_buffer.h"
#include "platform/host.h"

namespace platform {

// Paints a form's client area: its background colour, then each label's caption in black, in
// the host's small built-in font (platform/host/font.h). Label places are in twips.
void PaintClientArea(const PixelBuffer& surface, COLORREF backColor,
                     std::span<const Label> labels);

}  // namespace platform
