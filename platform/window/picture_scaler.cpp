/*
 * Copies rectangles of a picture into a window through a layout worked out beforehand. Fit has to
 * run first, and again whenever either size changes, because it stores the sizes, the layout and
 * one lookup table per direction that Scale relies on. Scale clips the rectangle, then either
 * repeats pixels in blocks when the layout has a whole scale, or goes through the tables when that
 * scale is 0.
 */
#include "platform/window/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform::window {

namespace {

// `count` pixels, each written `Scale` times: a constant the compiler unrolls and vectorises.
template <std::int32_t Scale>
void ExpandRow(const std::uint32_t* from, std::int32_t count, std::uint32_t* to) {
    for (std::int32_t i = 0; i < count; ++i)
        for (std::int32_t k = 0; k < Scale; ++k) to[i * Scale + k] = from[i];
}

void ExpandRow(std::int32_t scale, const std::uint32_t* from, std::int32_t count,
               std::uint32_t* to) {
    switch (scale) {
    case 1: std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof *to); return;
    case 2: ExpandRow<2>(from, count, to); return;
    case 3: ExpandRow<3>(from, count, to); return;
    case 4: ExpandRow<4>(from, count, to); return;
    default:
        for (std::int32_t i = 0; i < count; ++i) std::fill_n(to + i * scale, scale, from[i]);
    }
}

// Each source row is expanded once, into the first of its rows, and copied into the others.
void ScaleWhole(const PixelBuffer& picture, const Rect& source, const PixelBuffer& window,
                const Rect& target, std::int32_t scale) {
    const std::size_t rowBytes = static_cast<std::size_t>(target.w) * sizeof(std::uint32_t);
    for (std::int32_t row = 0; row < source.h; ++row) {
        std::uint32_t* first = Row(window, target.y + row * scale) + target.x;
        ExpandRow(scale, Row(picture, source.y + row) + source.x, source.w, first);
        // The expanded row already lies in the window, so the copies need no scratch buffer. The
        // pitch counts pixels here, not bytes, since `first` points to 32-bit pixels.
        for (std::int32_t copy = 1; copy < scale; ++copy)
            std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * window.pitch, first, rowBytes);
    }
}

// Each of `count` pixels takes the pixel of `from` that `columns` names.
void MapRow(const std::uint32_t* __restrict from, const std::int32_t* __restrict columns,
            std::int32_t count, std::uint32_t* __restrict to) {
    for (std::int32_t x = 0; x < count; ++x) to[x] = from[columns[x]];
}

}  // namespace

// Showing 4 picture pixels on 3 gives source 0, 2, 3 and first 0, 1, 1, 2, 3: picture pixel 1 has
// the empty range [1, 1) and is not shown.
void PictureScaler::Axis::Fit(std::int32_t picture, std::int32_t shown) {
    source.resize(static_cast<std::size_t>(shown));
    first.resize(static_cast<std::size_t>(picture) + 1);
    std::int32_t next = 0;  // the picture pixel whose first shown pixel is looked for
    // The source values never fall as i grows and stay below `picture`, so a single pass fills
    // `first` in order.
    for (std::int32_t i = 0; i < shown; ++i) {
        // Under the centre of shown pixel i: (i + 1/2) * picture / shown, rounded down.
        source[i] = static_cast<std::int32_t>((2 * std::int64_t{i} + 1) * picture /
                                              (2 * std::int64_t{shown}));
        while (next <= source[i]) first[next++] = i;
    }
    while (next <= picture) first[next++] = shown;
}

void PictureScaler::Fit(Size picture, Size window) {
    picture_ = picture;
    window_ = window;
    layout_ = FitPicture(picture, window);
    // A negative side counts as 0, since Axis::Fit sizes a vector by it; the layout is then empty
    // too.
    columns_.Fit(std::max(0, picture.width), layout_.shown.w);
    rows_.Fit(std::max(0, picture.height), layout_.shown.h);
}

Rect PictureScaler::Scale(const PixelBuffer& picture, const Rect& rect,
                          const PixelBuffer& window) const {
    // The tables are indexed without bounds checks, so buffers of any other size must stop here.
    const bool fitted = picture.width == picture_.width && picture.height == picture_.height &&
                        window.width == window_.width && window.height == window_.height;
    if (!fitted || picture.pixels == nullptr || window.pixels == nullptr) return {};
    const Rect source = ClipRect(rect, picture.width, picture.height);
    if (source.w == 0 || source.h == 0) return {};
    // An empty layout also has scale 0; its `first` entries are all 0, so ScaleMapped finds
    // nothing to write.
    if (layout_.scale == 0) return ScaleMapped(picture, source, window);
    const std::int32_t scale = layout_.scale;
    const Rect target{layout_.shown.x + source.x * scale, layout_.shown.y + source.y * scale,
                      source.w * scale, source.h * scale};
    ScaleWhole(picture, source, window, target, scale);
    return target;
}

// Rows that take the same picture row as the one above are copies of it.
Rect PictureScaler::ScaleMapped(const PixelBuffer& picture, const Rect& source,
                                const PixelBuffer& window) const {
    const std::int32_t left = columns_.first[source.x];
    const std::int32_t right = columns_.first[source.x + source.w];
    const std::int32_t top = rows_.first[source.y];
    const std::int32_t bottom = rows_.first[source.y + source.h];
    // In a shrunken picture a narrow rectangle can lie between the centres of the shown pixels,
    // and then no window pixel takes from it.
    if (left == right || top == bottom) return {};
    const Rect target{layout_.shown.x + left, layout_.shown.y + top, right - left, bottom - top};
    const std::int32_t* columns = columns_.source.data() + left;
    const std::size_t rowBytes = static_cast<std::size_t>(target.w) * sizeof(std::uint32_t);
    for (std::int32_t y = top; y < bottom; ++y) {
        std::uint32_t* to = Row(window, layout_.shown.y + y) + target.x;
        // Testing y > top first keeps y = 0 from reading the entry before the table's start, and
        // means that the row copied from was written by this call.
        if (y > top && rows_.source[y] == rows_.source[y - 1]) {
            std::memcpy(to, to - window.pitch, rowBytes);
            continue;
        }
        // The columns count from the picture row's left edge, so source.x is not added to the row
        // as it is in ScaleWhole.
        MapRow(Row(picture, rows_.source[y]), columns, target.w, to);
    }
    return target;
}

}  // namespace platform::window
