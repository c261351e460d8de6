/*
 * Holds process-wide state behind plain functions: the screen metrics, the application path and
 * the state of a repeatable number sequence. A setter replaces the metrics or the path for every
 * later reader. It also reads an object's property by name, raising an error when there is none,
 * and loads bitmaps into Picture objects, which delete them on destruction.
 */
#include "platform/host.h"

#include <cstdint>

#include "platform/errors.h"

namespace platform {

namespace {

// Built on the first call, so it is ready however early a caller runs.
ScreenMetrics& Metrics() {
    static ScreenMetrics metrics;
    return metrics;
}

std::string& AppPath() {
    static std::string path = ".";
    return path;
}

// A 32-bit linear congruential sequence with a fixed start; the top 24 bits make the value.
constexpr std::uint32_t kRndStart = 0x2545F491u;
std::uint32_t rndState = kRndStart;

}  // namespace

float Screen::Width() { return Metrics().widthTwips; }
float Screen::Height() { return Metrics().heightTwips; }
float Screen::TwipsPerPixelX() { return Metrics().twipsPerPixelX; }
float Screen::TwipsPerPixelY() { return Metrics().twipsPerPixelY; }
void Screen::SetMetrics(const ScreenMetrics& metrics) { Metrics() = metrics; }

const std::string& App::Path() { return AppPath(); }
Handle App::hInstance() { return 0x00400000u; }
void App::SetPath(std::string path) { AppPath() = std::move(path); }

float Rnd() {
    rndState = rndState * 1664525u + 1013904223u;
    // The 24 bits left by the shift fit a float exactly, so the result runs from 0 to
    // 16777215/16777216 and never reaches 1.
    return static_cast<float>(rndState >> 8) * (1.0f / 16777216.0f);
}

void ResetRnd() { rndState = kRndStart; }

double ReadProperty(const std::shared_ptr<const Object>& object, std::string_view name) {
    const std::optional<double> value = Deref(object).Property(name);
    if (!value) RaisePropertyNotFound(std::string(name));
    return *value;
}

Picture::~Picture() {
    if (bitmap_ != 0) DeleteObject(bitmap_);
}

std::optional<double> Picture::Property(std::string_view name) const {
    if (name == "Handle") return bitmap_;
    return std::nullopt;
}

std::shared_ptr<Picture> LoadPicture(const std::string& path) {
    const HBITMAP bitmap =
        LoadImageA(App::hInstance(), path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (bitmap == 0) return nullptr;
    return std::make_shared<Picture>(bitmap);
}

HBITMAP PictureHandle(const std::shared_ptr<Picture>& picture) {
    return Deref(picture).Handle();
}

}  // namespace platform
