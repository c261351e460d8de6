/*
 * Keeps the picture at its own size and a scaled copy for the client area, with scaler_ carrying
 * pixels from one to the other. Open comes first, since Resize fits the size it stored; Scale then
 * refreshes parts using that fit.
 */
#include "platform/win32/scaled_window.h"

namespace platform::win32 {

namespace {

constexpr std::uint32_t kBlack = 0x00000000;

}  // namespace

void ScaledWindow::Open(Size size) {
    size_ = size;
    picture_.assign(static_cast<std::size_t>(size.width) * size.height, kBlack);
}

void ScaledWindow::Close() { *this = ScaledWindow{}; }

windows::Pixels ScaledWindow::Shown() const {
    return {client_.data(), clientSize_.width, clientSize_.height, clientSize_.width};
}

windows::Pixels ScaledWindow::Resize(std::int32_t width, std::int32_t height) {
    clientSize_ = {width, height};
    // This may move the buffer, so Pixels handed out earlier must be replaced by the ones
    // returned.
    client_.assign(static_cast<std::size_t>(width) * height, kBlack);
    scaler_.Fit(size_, clientSize_);
    scaler_.Scale(Picture(), {0, 0, size_.width, size_.height}, Client());
    return Shown();
}

std::span<const windows::Area> ScaledWindow::Scale(std::span<const Rect> rects) {
    changed_.clear();
    for (const Rect& rect : rects) {
        const Rect shown = scaler_.Scale(Picture(), rect, Client());
        if (shown.w > 0 && shown.h > 0) changed_.push_back({shown.x, shown.y, shown.w, shown.h});
    }
    return changed_;
}

}  // namespace platform::win32
