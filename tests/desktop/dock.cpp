// A task bar for the real-game tests: a strip along the bottom of the X
// screen that the window manager keeps free of windows, as a desktop's
// panel does, until the program is ended.
//   tessaro_dock HEIGHT
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const int height = argc > 1 ? std::atoi(argv[1]) : 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || height <= 0) {
        std::fputs("usage: tessaro_dock HEIGHT (with DISPLAY set)\n", stderr);
        return EXIT_FAILURE;
    }
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int top = DisplayHeight(display, screen) - height;
    const Window bar = XCreateSimpleWindow(display, RootWindow(display, screen), 0, top, static_cast<unsigned>(width),
                                           static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                           BlackPixel(display, screen));
    // A dock the window manager neither frames nor covers.
    Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dock), 1);
    // Reserved at the bottom: its height, along the whole width.
    long partial[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(partial), 12);
    long strut[4] = {0, 0, 0, height};
    XChangeProperty(display, bar, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(strut), 4);
    // At the bottom as asked: a window manager places a window that asks
    // for no place of its own where it likes, the middle of the screen.
    XSizeHints place{};
    place.flags = USPosition | PPosition | USSize | PSize;
    place.x = 0;
    place.y = top;
    place.width = width;
    place.height = height;
    XSetWMNormalHints(display, bar, &place);
    XMapWindow(display, bar);
    XFlush(display);
    for (XEvent event;;) XNextEvent(display, &event);
}
