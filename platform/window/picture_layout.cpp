/*
 * Works out, in whole pixels, where a picture goes inside a window and how large and where that
 * window opens on a display. FitPicture chooses between a whole scale and a stretched fit, while
 * AutoScale feeds OpeningSize when no scale is given. The functions share no state.
 */
#include "platform/window/picture_layout.h"

#include <algorithm>

namespace platform::window {

namespace {

// The widest and tallest window asked of a window system.
constexpr std::int64_t kLargestWindow = 16384;

// The largest whole scale at which `picture` fits in `room`; 0 when not even 1 does.
std::int32_t WholeScaleThatFits(Size picture, Size room) {
    // Both callers turn away a picture side of 0 or less before this divides by it.
    return std::min(room.width / picture.width, room.height / picture.height);
}

// `size` scaled by `to` / `from`, rounded down.
std::int32_t Scaled(std::int32_t size, std::int32_t to, std::int32_t from) {
    return static_cast<std::int32_t>(std::int64_t{size} * to / from);
}

}  // namespace

PictureLayout FitPicture(Size picture, Size window) {
    if (picture.width <= 0 || picture.height <= 0 || window.width <= 0 || window.height <= 0)
        return {};
    // Across limits when window.width / picture.width <= window.height / picture.height.
    const bool acrossLimits = std::int64_t{window.width} * picture.height <=
                              std::int64_t{window.height} * picture.width;
    const std::int32_t scale = WholeScaleThatFits(picture, window);
    const std::int64_t wholeSize =
        std::int64_t{scale} * (acrossLimits ? picture.width : picture.height);
    const std::int32_t room = acrossLimits ? window.width : window.height;
    PictureLayout layout;
    // A 640 x 480 picture in a 1400 x 1000 window gets scale 2 and fills 960 of 1000 rows, so it
    // stays whole; in 1000 x 800, scale 1 fills only 640 of 1000 columns, so it becomes 1000 x
    // 750.
    if (scale > 0 && wholeSize * 10 >= std::int64_t{room} * 9) {
        layout.scale = scale;
        layout.shown.w = picture.width * scale;
        layout.shown.h = picture.height * scale;
    } else if (acrossLimits) {
        layout.shown.w = window.width;
        layout.shown.h = Scaled(picture.height, window.width, picture.width);
    } else {
        layout.shown.w = Scaled(picture.width, window.height, picture.height);
        layout.shown.h = window.height;
    }
    layout.shown.x = (window.width - layout.shown.w) / 2;
    layout.shown.y = (window.height - layout.shown.h) / 2;
    return layout;
}

std::int32_t AutoScale(Size picture, Size usable) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    const Size room{static_cast<std::int32_t>(std::int64_t{usable.width} * 9 / 10),
                    static_cast<std::int32_t>(std::int64_t{usable.height} * 9 / 10)};
    return std::max(1, WholeScaleThatFits(picture, room));
}

std::optional<Size> OpeningSize(Size client, std::optional<std::int32_t> scale, const Rect& usable) {
    const std::int64_t whole = scale.value_or(AutoScale(client, {usable.w, usable.h}));
    const std::int64_t width = client.width * whole;
    const std::int64_t height = client.height * whole;
    // Compared while still 64 bits wide, so the casts below cannot cut off a large product.
    if (width > kLargestWindow || height > kLargestWindow) return std::nullopt;
    return Size{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

WindowPlace PlaceWindow(Size window, const Rect& usable) {
    const auto place = [](std::int32_t start, std::int32_t room, std::int32_t size) {
        // A window of 1200 in a room of 1000 would start 100 before `start`; the lower bound of 0
        // keeps it at `start`.
        return static_cast<std::int32_t>(start + std::max<std::int64_t>(0, (std::int64_t{room} - size) / 2));
    };
    return {place(usable.x, usable.w, window.width), place(usable.y, usable.h, window.height)};
}

}  // namespace platform::window
