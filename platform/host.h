#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

namespace platform {

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Size&) const = default;
};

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

// A caption painted on a form at its place; place and size in twips.
struct Label {
    std::string name;
    std::string caption;
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class CloseReason : std::int16_t {
    User = 0,  // the window's close box (or a scripted close, which stands for it)
};

// A window of the host. It paints itself (background colour and labels) on Show and Refresh;
// everything else reaches it through its one DC, and the window keeps what was drawn. Forms
// are made with std::make_shared, so that they can hand out counted references to themselves.
class Form : public Object, public std::enable_shared_from_this<Form> {
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Events raised by the host.
    virtual void Load() {}
    virtual void CloseRequest(bool& cancel, CloseReason reason);

    const std::string& Caption() const { return caption_; }
    void Caption(std::string caption) { caption_ = std::move(caption); }
    // The client area's size in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // One DC for the window's whole life: after the window is unloaded drawing into it does
    // nothing.
    HDC hDC() const { return hDC_; }
    // Opens the window (not modal) and returns at once.
    void Show();
    // Paints the whole client area and shows it at once.
    void Refresh();

    // "ScaleWidth", "ScaleHeight", "hDC".
    std::optional<double> Property(std::string_view name) const override;

protected:
    // The layout, set before Show.
    void ClientSize(float widthTwips, float heightTwips);
    void AddLabel(Label label) { labels_.push_back(std::move(label)); }

    // Runs once the window is unloaded and its load handler has returned: the form drops what
    // it holds, so that nothing it made outlives the window (and no counted reference to the
    // form keeps it alive).
    virtual void ReleaseMembers() {}

private:
    friend struct FormRuntimeAccess;

    enum class State { Hidden, Shown, Unloaded };

    void Paint();
    void Unload();

    std::string caption_;
    Size clientSize_;  // pixels
    COLORREF backColor_ = 0x00F0F0F0;
    std::vector<Label> labels_;
    HDC hDC_;
    State state_ = State::Hidden;
};

// The host's run of a form: the load event, the event pump, the error boundary.

// Creates nothing itself: raises the form's load event, then pumps events until the window is
// unloaded, and lets the form release its members. A HostError escaping an event handler is
// reported (standard error, and a message box when there is a window) and the process exits
// with status 1. Returns 0.
int RunForm(const std::shared_ptr<Form>& form);

template <class F>
int RunForm() {
    return RunForm(std::make_shared<F>());
}

// Handles every pending window event of the shown form, then presents, in one batch, what was
// drawn into its DC since the last pump. When frames are paced, it then waits for the next
// frame's start, handling window events as they come.
void DoEvents();

}  // namespace platform
