/*
 * Provokes two X errors on a window already destroyed, on an X server of the test's own, and
 * checks which of them reaches the handler that was installed earlier. The failed message must be
 * swallowed and the failed map request passed on to Record.
 */
#include "platform/sdl/x_wake_ups.h"

// GoogleTest first: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <vector>

#include "tests/support/x_server.h"

namespace platform::sdl {
namespace {

std::vector<unsigned char> seen;  // the request codes of the errors that reached the old handler

int Record(Display*, XErrorEvent* error) {
    seen.push_back(error->request_code);
    return 0;
}

TEST(XWakeUps, AMessageToAClosedWindowIsForgivenAndOtherErrorsStillReported) {
    if (!test_support::XServer::Installed()) GTEST_SKIP() << "no Xvfb to run an X server";
    test_support::XServer server(64, 48);
    ASSERT_TRUE(server.Running()) << server.Problem();
    Display* display = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(display, nullptr);
    // Record has to be in place first, so that it is the old handler when forgiving starts.
    XErrorHandler before = XSetErrorHandler(Record);
    ForgiveWakeUpsToAClosedWindow();

    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0,
                                              0, 0);
    XDestroyWindow(display, window);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &message);
    // Errors come back asynchronously; XSync waits until the server has handled the requests, so
    // an error would have arrived before the check.
    XSync(display, False);
    EXPECT_TRUE(seen.empty());

    // Same dead window but another kind of request, so the window alone is no reason to forgive.
    XMapWindow(display, window);
    XSync(display, False);
    EXPECT_EQ(seen, std::vector<unsigned char>{X_MapWindow});

    XSetErrorHandler(before);
    XCloseDisplay(display);
}

}  // namespace
}  // namespace platform::sdl
