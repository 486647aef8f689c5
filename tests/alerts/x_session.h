// A connection of the test's own to a private X server without a window manager
// (bwdtest::Xvfb): the top-level windows in their stacking order, a window found by its
// class or its process, its properties and the keyboard focus, and synthetic input.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform_gl/xvfb.h"

namespace alerttest {

// Polls cond every 20 ms until it holds or the limit passes; whether it held.
inline bool WaitFor(const std::function<bool()>& cond,
                    std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (cond()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

class XClient {
public:
    explicit XClient(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        if (dpy_ == nullptr) throw std::runtime_error("cannot open " + display);
        // Windows come and go while the test looks at them: a question about one that
        // has just gone is answered with an error, which only means "not there".
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XClient() { XCloseDisplay(dpy_); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    Display* Dpy() const { return dpy_; }
    Window Root() const { return DefaultRootWindow(dpy_); }
    Atom Intern(const char* name) const { return XInternAtom(dpy_, name, False); }

    // The root's children, bottom first.
    std::vector<Window> TopLevels() const {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> out;
        if (XQueryTree(dpy_, Root(), &root, &parent, &children, &count) == 0) return out;
        out.assign(children, children + count);
        if (children != nullptr) XFree(children);
        return out;
    }

    std::string Instance(Window w) const {
        XClassHint hint{};
        if (XGetClassHint(dpy_, w, &hint) == 0) return {};
        std::string name = hint.res_name != nullptr ? hint.res_name : "";
        if (hint.res_name != nullptr) XFree(hint.res_name);
        if (hint.res_class != nullptr) XFree(hint.res_class);
        return name;
    }

    // The values of a 32-bit property (atoms, cardinals).
    std::vector<long> Longs(Window w, const char* property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(dpy_, w, Intern(property), 0, 64, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 32) {
                const long* values = reinterpret_cast<const long*>(data);
                out.assign(values, values + count);
            }
            XFree(data);
        }
        return out;
    }

    std::string Utf8Property(Window w, const char* property) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(dpy_, w, Intern(property), 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 8) out.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        return out;
    }

    bool Viewable(Window w) const {
        XWindowAttributes a{};
        return XGetWindowAttributes(dpy_, w, &a) != 0 && a.map_state == IsViewable;
    }

    // A mapped top-level window of that class instance (and that process, when pid is
    // given); 0 when there is none.
    Window Find(const std::string& instance, long pid = 0) const {
        for (Window w : TopLevels()) {
            if (Instance(w) != instance || !Viewable(w)) continue;
            if (pid != 0) {
                const auto pids = Longs(w, "_NET_WM_PID");
                if (pids.empty() || pids[0] != pid) continue;
            }
            return w;
        }
        return 0;
    }

    // Whether a lies above b in the stacking order.
    bool IsAbove(Window a, Window b) const {
        const auto order = TopLevels();
        int ia = -1, ib = -1;
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            if (order[i] == a) ia = i;
            if (order[i] == b) ib = i;
        }
        return ia >= 0 && ib >= 0 && ia > ib;
    }

    Window Focus() const {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        return focus;
    }

    // A key typed at a window, as synthetic events.
    void SendKey(Window w, KeySym key) {
        SendPressAndRelease(w, KeyPress, KeyRelease, [&](XEvent& ev) {
            ev.xkey.keycode = XKeysymToKeycode(dpy_, key);
            ev.xkey.same_screen = True;
        });
    }

    // A left click at (x, y) in the window, as synthetic events.
    void SendClick(Window w, int x, int y) {
        SendPressAndRelease(w, ButtonPress, ButtonRelease, [&](XEvent& ev) {
            ev.xbutton.x = x;
            ev.xbutton.y = y;
            ev.xbutton.button = Button1;
            ev.xbutton.same_screen = True;
        });
    }

    // The close request a window manager sends when the title bar's close is pressed.
    void SendClose(Window w) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = Intern("WM_PROTOCOLS");
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, w, False, NoEventMask, &ev);
        XSync(dpy_, False);
    }

    // A plain mapped window, as another program's would be.
    Window MapWindow(int x, int y, int width, int height) {
        const Window w = XCreateSimpleWindow(dpy_, Root(), x, y, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), 0, 0, 0x336699);
        XMapWindow(dpy_, w);
        XSync(dpy_, False);
        return w;
    }

    XWindowAttributes Attributes(Window w) const {
        XWindowAttributes a{};
        XGetWindowAttributes(dpy_, w, &a);
        return a;
    }

private:
    // Key and button events share their leading fields (window, root, time).
    void SendPressAndRelease(Window w, int press, int release,
                             const std::function<void(XEvent&)>& fill) {
        for (int type : {press, release}) {
            XEvent ev{};
            ev.xkey.type = type;
            ev.xkey.display = dpy_;
            ev.xkey.window = w;
            ev.xkey.root = Root();
            ev.xkey.time = CurrentTime;
            fill(ev);
            const long mask = type == KeyPress      ? KeyPressMask
                              : type == KeyRelease  ? KeyReleaseMask
                              : type == ButtonPress ? ButtonPressMask
                                                    : ButtonReleaseMask;
            XSendEvent(dpy_, w, True, mask, &ev);
        }
        XSync(dpy_, False);
    }

    Display* dpy_;
};

}  // namespace alerttest
