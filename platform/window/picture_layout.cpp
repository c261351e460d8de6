#include "platform/window/picture_layout.h"

#include <algorithm>

namespace platform::window {

PictureLayout FitPicture(Size picture, Size window) {
    std::int32_t scale = 1;
    if (picture.width > 0 && picture.height > 0)
        scale = std::max(1, std::min(window.width / picture.width, window.height / picture.height));
    return {scale, (window.width - picture.width * scale) / 2,
            (window.height - picture.height * scale) / 2};
}

std::int32_t AutoScale(Size picture, Size usable) {
    const Size room{static_cast<std::int32_t>(std::int64_t{usable.width} * 9 / 10),
                    static_cast<std::int32_t>(std::int64_t{usable.height} * 9 / 10)};
    return FitPicture(picture, room).scale;
}

WindowPlace PlaceWindow(Size window, const Rect& usable) {
    const auto place = [](std::int32_t start, std::int32_t room, std::int32_t size) {
        return static_cast<std::int32_t>(start + std::max<std::int64_t>(0, (std::int64_t{room} - size) / 2));
    };
    return {place(usable.x, usable.w, window.width), place(usable.y, usable.h, window.height)};
}

}  // namespace platform::window
