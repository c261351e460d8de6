/*
 * Takes a form from Hidden to Shown to Unloaded, with no way back. Show opens the window and
 * attaches the backend's pixels to the form's DC; Unload detaches them, while the DC itself lasts
 * until the destructor. Both tell the event pump through FormRuntimeAccess.
 */
#include "platform/host.h"

#include "platform/gdi/window_dc.h"
#include "platform/host/backend.h"
#include "platform/host/form_paint.h"
#include "platform/host/form_runtime_access.h"
#include "platform/numeric.h"

namespace platform {

Form::Form() : hDC_(CreateWindowDC()) {}

Form::~Form() {
    // Unloading here also clears the pump's pointer to this form before it would dangle.
    if (state_ == State::Shown) Unload();
    DeleteWindowDC(hDC_);
}

void Form::CloseRequest(bool&, CloseReason) {}

float Form::ScaleWidth() const {
    return static_cast<float>(clientSize_.width) * Screen::TwipsPerPixelX();
}

float Form::ScaleHeight() const {
    return static_cast<float>(clientSize_.height) * Screen::TwipsPerPixelY();
}

void Form::ClientSize(float widthTwips, float heightTwips) {
    clientSize_ = {TwipsToPixels(widthTwips, Screen::TwipsPerPixelX()),
                   TwipsToPixels(heightTwips, Screen::TwipsPerPixelY())};
}

void Form::Show() {
    Backend* backend = CurrentBackend();
    if (state_ != State::Hidden || backend == nullptr) return;
    FormRuntimeAccess::Showing();
    if (!backend->OpenWindow(caption_, clientSize_, true))
        FormRuntimeAccess::Fail("the window could not be opened");
    state_ = State::Shown;
    const PixelBuffer pixels = backend->ClientPixels();
    // The size the backend really gave replaces the requested one, so the scale properties and
    // Refresh's rectangle match the pixels.
    clientSize_ = {pixels.width, pixels.height};
    AttachWindowPixels(hDC_, pixels);
    Paint();
    FormRuntimeAccess::Shown(*this);
}

void Form::Refresh() {
    if (state_ != State::Shown) return;
    Paint();
    const Rect client{0, 0, clientSize_.width, clientSize_.height};
    // Paint writes to the pixels directly, not through the DC, so no drawn rectangle is recorded
    // and the whole area is presented here.
    if (Backend* backend = CurrentBackend()) backend->Present({&client, 1});
}

std::optional<double> Form::Property(std::string_view name) const {
    if (name == "ScaleWidth") return ScaleWidth();
    if (name == "ScaleHeight") return ScaleHeight();
    if (name == "hDC") return hDC_;
    return std::nullopt;
}

void Form::Paint() {
    Backend* backend = CurrentBackend();
    if (backend != nullptr) PaintClientArea(backend->ClientPixels(), backColor_, labels_);
}

void Form::Unload() {
    // Comes before CloseWindow, because it copies the window's last picture and ClientPixels is
    // empty after the close.
    FormRuntimeAccess::Unloading(*this);
    AttachWindowPixels(hDC_, PixelBuffer{});
    ClearDrawnRects(hDC_);
    if (Backend* backend = CurrentBackend()) backend->CloseWindow();
    state_ = State::Unloaded;
}

}  // namespace platform
