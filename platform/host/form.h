#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/host.h"
#include "platform/host/backend.h"

namespace platform {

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
// everything else reaches it through its one DC, and the window keeps what was drawn. Forms are made with
// std::make_shared, so that they can hand out counted references to themselves.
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
    Rect ClientRect() const { return {0, 0, pixels_.width, pixels_.height}; }
    void Unload();

    std::string caption_;
    Size clientSize_;  // pixels
    COLORREF backColor_ = 0x00F0F0F0;
    std::vector<Label> labels_;
    HDC hDC_;
    PixelBuffer pixels_;
    State state_ = State::Hidden;
};

}  // namespace platform
