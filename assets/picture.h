#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "assets/colour.h"
#include "assets/geometry.h"
#include "platform/bmp/bmp.h"

namespace assets {

// A picture being drawn: its pixels, and which of them belong to the shape (the rest are the key).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
    std::vector<std::uint8_t> inside;   // 1 where the shape covers the pixel
};

// The colour of a shape at a point in picture coordinates, or nothing outside the shape.
using Shader = std::function<std::optional<Rgb>(Vec2 point)>;

// Samples the shader on a grid in every pixel. A pixel covered enough belongs to the shape and
// mixes its inside samples with the edge colour for the rest, so edges never blend towards the key.
Picture RenderShape(int width, int height, Rgb edge, const Shader& shade);

// A picture of the key colour only.
Picture BlankPicture(int width, int height);

// Copies `source` into `dest` with its top-left corner at (left, top); it must fit.
void Paste(Picture& dest, const Picture& source, int left, int top);

// The part of `source` of that size with its top-left corner at (left, top); it must fit.
Picture Cut(const Picture& source, int left, int top, int width, int height);

platform::bmp::Image ToImage(const Picture& picture);

}  // namespace assets
