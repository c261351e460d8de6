#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi.h"

namespace platform {

// The screen's metrics, set by whichever backend runs. Until one does: 1024 x 768 pixels at 15
// twips per pixel.
struct ScreenMetrics {
    float widthTwips = 1024.0f * 15.0f;
    float heightTwips = 768.0f * 15.0f;
    float twipsPerPixelX = 15.0f;
    float twipsPerPixelY = 15.0f;
};

class Screen {
public:
    static float Width();
    static float Height();
    static float TwipsPerPixelX();
    static float TwipsPerPixelY();
    static void SetMetrics(const ScreenMetrics& metrics);
};

class App {
public:
    // The executable's folder, with no separator at its end.
    static const std::string& Path();
    static Handle hInstance();
    static void SetPath(std::string path);
};

// The host's random source: never seeded, the same sequence in every run; each call gives the
// next single-precision value in [0, 1).
float Rnd();
void ResetRnd();  // back to the start of the sequence (tests, and each new run of the host)

// An object of the host that answers reads of its properties by name.
class Object {
public:
    virtual ~Object() = default;
    // The property's current value, or nothing when the object has no such property.
    virtual std::optional<double> Property(std::string_view name) const = 0;
};

// Reads a property by name: object not set when there is no object, property not found when it
// has no property of that name.
double ReadProperty(const std::shared_ptr<const Object>& object, std::string_view name);

// The host's picture object: holds a bitmap and deletes it with itself. Its default property is
// the bitmap's handle.
class Picture : public Object {
public:
    explicit Picture(HBITMAP bitmap) : bitmap_(bitmap) {}
    ~Picture() override;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HBITMAP Handle() const { return bitmap_; }
    std::optional<double> Property(std::string_view name) const override;

private:
    HBITMAP bitmap_;
};

// A picture from a bitmap file, or none when the file cannot be loaded.
std::shared_ptr<Picture> LoadPicture(const std::string& path);

// The picture's default property; object not set when there is no picture.
HBITMAP PictureHandle(const std::shared_ptr<Picture>& picture);

}  // namespace platform
