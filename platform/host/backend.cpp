/*
 * Holds the one installed backend and keeps the Screen metrics in step with it, so code that
 * converts twips needs no backend at hand. Installing replaces and destroys the previous backend,
 * which ends the use of pointers from CurrentBackend.
 */
#include "platform/host/backend.h"

#include "platform/host.h"

namespace platform {

namespace {

constexpr float kTwipsPerPixel = 15.0f;

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

void InstallBackend(std::unique_ptr<Backend> backend) {
    Installed() = std::move(backend);
    if (!Installed()) {
        Screen::SetMetrics(ScreenMetrics{});  // back to the screen of no backend
        return;
    }
    // A screen 1920 pixels wide becomes 1920 * 15 = 28800 twips.
    const Size screen = Installed()->ScreenSize();
    Screen::SetMetrics({static_cast<float>(screen.width) * kTwipsPerPixel,
                        static_cast<float>(screen.height) * kTwipsPerPixel, kTwipsPerPixel,
                        kTwipsPerPixel});
}

Backend* CurrentBackend() { return Installed().get(); }

}  // namespace platform
