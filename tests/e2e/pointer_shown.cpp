// Says whether the pointer shows on the screen: "shown" when its cursor image has an opaque
// pixel, "hidden" when it has none. Usage: e2e_pointer_shown (on the display named by DISPLAY).

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "e2e_pointer_shown: cannot open the display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    XFixesCursorImage* cursor = XFixesQueryExtension(display, &eventBase, &errorBase)
                                    ? XFixesGetCursorImage(display)
                                    : nullptr;
    if (cursor == nullptr) {
        std::fprintf(stderr, "e2e_pointer_shown: the display gives no cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    bool opaque = false;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        opaque = opaque || (cursor->pixels[i] >> 24) != 0;
    std::printf("%s\n", opaque ? "shown" : "hidden");
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
