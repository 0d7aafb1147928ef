// Time from a program's start to its first mapped and painted window.
// Starts a program under X and reports, in milliseconds from its start, when
// its window titled as asked maps and when that window first shows a painted
// pixel (an X window starts out showing the black root beneath it); then,
// once the start has settled, the program's peak memory, and ends it.
//   tessaro_firstframe TITLE PROGRAM      prints "MAPPED PAINTED PEAK_KIB"
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto pollinterval = std::chrono::microseconds(250);
constexpr auto giveup = std::chrono::seconds(10);
// Long enough for the first paint's work to be done before the peak is read.
constexpr auto settle = std::chrono::milliseconds(300);

bool titled(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// A shown top-level window with the title; with no window manager the
// program's windows are the root's children.
std::optional<Window> findshown(Display* display, const char* title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            titled(display, children[i], title))
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Whether a pixel at the window's middle shows anything but black.
bool painted(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const bool drawn = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return drawn;
}

// Windows come and go while they are looked at (Wine makes and drops
// short-lived ones): one that has vanished is simply not the one sought.
int ignorevanished(Display*, XErrorEvent*) { return 0; }

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// VmHWM of a process, in KiB.
long peakmemory(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void end(pid_t child)
{
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: tessaro_firstframe TITLE PROGRAM\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("tessaro_firstframe: no X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignorevanished);
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    double mapped = -1;
    while (Clock::now() - start < giveup) {
        if (!window && (window = findshown(display, argv[1]))) mapped = since(start);
        if (window && painted(display, *window)) {
            const double shown = since(start);
            std::this_thread::sleep_for(settle);
            std::printf("%.1f %.1f %ld\n", mapped, shown, peakmemory(child));
            end(child);
            XCloseDisplay(display);
            return 0;
        }
        std::this_thread::sleep_for(pollinterval);
    }
    std::fputs("tessaro_firstframe: no painted window in time\n", stderr);
    end(child);
    XCloseDisplay(display);
    return 1;
}
