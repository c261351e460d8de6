/*
 * Builds pictures whose two arrays, colours and inside flags, run in step, row by row from the
 * top. Shapes are rendered by asking a shader at several points in each pixel; pasting and cutting
 * move both arrays together, while conversion to a bitmap image drops the flags. A blank picture
 * is all key with no flag set, so a pixel that rendering skips stays transparent.
 */
#include "assets/picture.h"

#include <cstddef>

namespace assets {

namespace {

constexpr int kSamplesPerSide = 4;
constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
// A pixel with less than this share of samples inside stays transparent.
constexpr float kOpaqueCoverage = 0.3f;

// The coordinates are not checked, so callers keep them in range; an x past the width would land
// in a later row.
std::size_t IndexOf(const Picture& picture, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
           static_cast<std::size_t>(x);
}

}  // namespace

Picture BlankPicture(int width, int height) {
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    return {width, height, std::vector<std::uint32_t>(count, kKey), std::vector<std::uint8_t>(count, 0)};
}

Picture RenderShape(int width, int height, Rgb edge, const Shader& shade) {
    Picture picture = BlankPicture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    // Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 on each axis, so none
                    // lies on a pixel's border.
                    const Vec2 point{x + (sx + 0.5f) / kSamplesPerSide, y + (sy + 0.5f) / kSamplesPerSide};
                    const std::optional<Rgb> colour = shade(point);
                    sum = sum + colour.value_or(edge);
                    covered += colour.has_value() ? 1 : 0;
                }
            }
            // The threshold is 0.3 * 16 = 4.8, so five covered samples make a pixel opaque and
            // four leave it key. The sum holds all sixteen colours, edge ones included, hence the
            // division by kSamples and not by the covered count.
            if (covered >= kOpaqueCoverage * kSamples) {
                picture.pixels[IndexOf(picture, x, y)] = ToPixel(sum * (1.0f / kSamples));
                picture.inside[IndexOf(picture, x, y)] = 1;
            }
        }
    }
    return picture;
}

// Overwrites and does not blend: key pixels in the source replace whatever the destination held.
void Paste(Picture& dest, const Picture& source, int left, int top) {
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            dest.pixels[IndexOf(dest, left + x, top + y)] = source.pixels[IndexOf(source, x, y)];
            dest.inside[IndexOf(dest, left + x, top + y)] = source.inside[IndexOf(source, x, y)];
        }
    }
}

Picture Cut(const Picture& source, int left, int top, int width, int height) {
    Picture part = BlankPicture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            part.pixels[IndexOf(part, x, y)] = source.pixels[IndexOf(source, left + x, top + y)];
            part.inside[IndexOf(part, x, y)] = source.inside[IndexOf(source, left + x, top + y)];
        }
    }
    return part;
}

platform::bmp::Image ToImage(const Picture& picture) {
    platform::bmp::Image image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels = picture.pixels;
    return image;
}

}  // namespace assets
