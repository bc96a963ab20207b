// The writer's keyboard at a native window that WebDriver cannot reach (a
// file dialog): waits for a top-level window of the given title to show,
// gives it the input focus and types into it through the X server's XTEST
// extension, as real key presses.
//
// Usage: fake-keyboard TITLE STROKE…
// A stroke is text to type (ASCII), or a key by its X name in angle
// brackets: "<Return>", "<Escape>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr auto kWindowWait = std::chrono::seconds(20);
constexpr auto kBetweenKeys = std::chrono::milliseconds(15);

// A window can go while it is looked at (a dialog closed a moment ago):
// what is asked of it then fails, and counts as no match.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

bool has_title(Display* display, Window window, const std::string& title) {
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    bool same = false;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format, &count, &left,
                           &value) == Success &&
        value) {
        same = title == reinterpret_cast<const char*>(value);
        XFree(value);
    }
    return same;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A viewable child of the root with that title (no window manager frames
// them on the test's display), or None.
Window find_window(Display* display, const std::string& title) {
    Window root_return = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) return None;
    for (unsigned int index = 0; index < count && found == None; ++index) {
        if (has_title(display, children[index], title) && viewable(display, children[index])) found = children[index];
    }
    if (children) XFree(children);
    return found;
}

void press(Display* display, KeyCode code, bool shifted) {
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(kBetweenKeys);
}

bool type_keysym(Display* display, KeySym symbol) {
    KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) return false;
    press(display, code, XkbKeycodeToKeysym(display, code, 0, 0) != symbol);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fake-keyboard TITLE STROKE…\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!display || !XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "fake-keyboard: no X display with the XTEST extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_error);
    const std::string title = argv[1];
    Window window = None;
    const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
    while ((window = find_window(display, title)) == None) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "fake-keyboard: no window \"%s\" showed\n", title.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    // The toolkit takes the focus change before the first key.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int index = 2; index < argc; ++index) {
        std::string stroke = argv[index];
        if (stroke.size() > 2 && stroke.front() == '<' && stroke.back() == '>') {
            KeySym symbol = XStringToKeysym(stroke.substr(1, stroke.size() - 2).c_str());
            if (symbol == NoSymbol || !type_keysym(display, symbol)) {
                std::fprintf(stderr, "fake-keyboard: no key %s\n", stroke.c_str());
                return 1;
            }
            continue;
        }
        for (unsigned char character : stroke) {
            // Latin-1 keysyms are the characters' own codes.
            if (character < 0x20 || character > 0x7e || !type_keysym(display, character)) {
                std::fprintf(stderr, "fake-keyboard: cannot type \"%c\"\n", character);
                return 1;
            }
        }
    }
    XCloseDisplay(display);
    return 0;
}
