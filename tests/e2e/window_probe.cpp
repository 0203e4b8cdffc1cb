// Checks the game's real window under an X server: waits for a window of the
// given title, saves what it shows, fails if the picture is blank, then
// presses Escape in it. Used by the window smoke test under Xvfb.
//
//   window_probe TITLE OUT.ppm
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

// The tree is walked while the game opens and closes windows of its own (a
// renderer may probe with a short-lived one): a window can vanish between
// listing and asking its name. Xlib's default handler ends the process on
// such a BadWindow; here it only means "not this one", so it is ignored.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

Window FindByTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match) return window;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i], title);
    if (children) XFree(children);
    return found;
}

void SendKey(Display* display, Window window, KeySym sym, bool press) {
    XKeyEvent e{};
    e.type = press ? KeyPress : KeyRelease;
    e.display = display;
    e.window = window;
    e.root = DefaultRootWindow(display);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(display, sym);
    XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_probe TITLE OUT.ppm\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXError);
    // The wait below is a guard against a game that never shows its window
    // or its first frame; a busy machine can take many seconds to start it.
    // The window is looked up by its title each time: while the game starts,
    // SDL may replace its X window (a renderer that wants another visual),
    // so an id found early can be gone, or never drawn in, a moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    Window window = 0;
    XWindowAttributes attributes{};
    bool appeared = false;
    std::size_t colorCount = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(appeared ? 200 : 50));
        window = FindByTitle(display, DefaultRootWindow(display), argv[1]);
        if (!window || !XGetWindowAttributes(display, window, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        appeared = true;
        XImage* image =
            XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) continue;
        std::set<unsigned long> colors;
        std::ofstream out(argv[2], std::ios::binary);
        out << "P6\n" << attributes.width << " " << attributes.height << "\n255\n";
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                if (colors.size() < 64) colors.insert(p);
                unsigned char rgb[3] = {static_cast<unsigned char>((p >> 16) & 0xFF),
                                        static_cast<unsigned char>((p >> 8) & 0xFF),
                                        static_cast<unsigned char>(p & 0xFF)};
                out.write(reinterpret_cast<const char*>(rgb), 3);
            }
        }
        XDestroyImage(image);
        colorCount = colors.size();
        if (colorCount >= 2) break;
    }
    if (!appeared) {
        std::fprintf(stderr, "window_probe: no window titled \"%s\" appeared\n", argv[1]);
        return 1;
    }
    std::printf("window %dx%d, %zu%s colours\n", attributes.width, attributes.height, colorCount,
                colorCount >= 64 ? "+" : "");
    if (colorCount < 2) {
        std::fprintf(stderr, "window_probe: the window stayed blank\n");
        return 1;
    }
    SendKey(display, window, XK_Escape, true);
    SendKey(display, window, XK_Escape, false);
    XCloseDisplay(display);
    return 0;
}
