#include "platform/sdl/x_errors.h"

// GoogleTest first: Xlib defines None and Bool as macros.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/x_server.h"

namespace platform::sdl {
namespace {

std::vector<unsigned char> seen;  // the request codes of the errors that reached the old handler

int Record(Display*, XErrorEvent* error) {
    seen.push_back(error->request_code);
    return 0;
}

// A message to a window that is gone, as SDL's wake-up may be, then a request on it that no
// wake-up makes; the request codes of those that reach the old handler.
std::vector<unsigned char> ErrorsReported(Display* display) {
    seen.clear();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0,
                                              0, 0);
    XDestroyWindow(display, window);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.format = 32;
    XSendEvent(display, window, False, NoEventMask, &message);
    XMapWindow(display, window);
    XSync(display, False);
    return seen;
}

TEST(XErrors, AWakeUpToAClosedWindowIsForgivenAndOnceTheWindowIsGoneEveryError) {
    if (!test_support::XServer::Installed()) GTEST_SKIP() << "no Xvfb to run an X server";
    test_support::XServer server(64, 48);
    ASSERT_TRUE(server.Running()) << server.Problem();
    Display* display = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(display, nullptr);
    XErrorHandler before = XSetErrorHandler(Record);
    ForgiveXErrorsThatEndNothing();

    SetWindowGone(false);
    EXPECT_EQ(ErrorsReported(display), std::vector<unsigned char>{X_MapWindow}) << "window open";
    SetWindowGone(true);
    EXPECT_EQ(ErrorsReported(display), std::vector<unsigned char>{}) << "window gone";
    SetWindowGone(false);
    EXPECT_EQ(ErrorsReported(display), std::vector<unsigned char>{X_MapWindow}) << "open again";

    XSetErrorHandler(before);
    XCloseDisplay(display);
}

// Starts and stops SDL's video on `display`, its window gone, then errs there: Xlib's default
// handler would end the process with status 1. The exit status: 0 when the process goes on.
int ErrOnceSdlsVideoHasStopped(const std::string& display) {
    ForgiveXErrorsThatEndNothing();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    setenv("DISPLAY", display.c_str(), 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 3;
    SetWindowGone(true);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return 4;
    ErrorsReported(connection);
    XCloseDisplay(connection);
    return 0;
}

// SDL's video puts back, as it stops, the handler it found as it started; the errors of a window
// closed just before may come in then.
TEST(XErrorsDeathTest, AreStillForgivenOnceSdlsVideoHasStopped) {
    if (!test_support::XServer::Installed()) GTEST_SKIP() << "no Xvfb to run an X server";
    // The child forks off this process, so the server stays the parent's to stop.
    GTEST_FLAG_SET(death_test_style, "fast");
    test_support::XServer server(64, 48);
    ASSERT_TRUE(server.Running()) << server.Problem();
    // _Exit: a sanitizer build's leak scan at exit would report the system libraries' own leaks.
    EXPECT_EXIT(std::_Exit(ErrOnceSdlsVideoHasStopped(server.Display())),
                testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::sdl
