#include "platform/system/x11_alert.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

std::vector<std::string> WrapAlertText(std::string_view text, int maxWidth,
                                       const std::function<int(std::string_view)>& width) {
    std::vector<std::string> lines;
    // The longest run of whole characters from the front of word that fits, at least
    // one character, so that the cutting always moves on.
    const auto fittingPrefix = [&](std::string_view word) {
        size_t fit = 0;
        size_t next = 0;
        while (next < word.size()) {
            size_t end = next + 1;
            while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
                ++end;
            if (fit > 0 && width(word.substr(0, end)) > maxWidth) break;
            fit = end;
            next = end;
        }
        return fit;
    };
    const auto wrapPart = [&](std::string_view part) {
        std::string line;
        size_t at = 0;
        while (at < part.size()) {
            const size_t blank = part.find_first_of(" \t", at);
            const std::string_view word = part.substr(
                at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
            at = blank == std::string_view::npos ? part.size() : blank + 1;
            if (word.empty()) continue;
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (width(candidate) <= maxWidth) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            std::string_view rest = word;
            while (width(rest) > maxWidth) {
                const size_t cut = fittingPrefix(rest);
                if (cut >= rest.size()) break;
                lines.emplace_back(rest.substr(0, cut));
                rest.remove_prefix(cut);
            }
            line = std::string(rest);
        }
        lines.push_back(line);
    };
    size_t start = 0;
    for (;;) {
        const size_t brk = text.find_first_of("\r\n", start);
        if (brk == std::string_view::npos) {
            wrapPart(text.substr(start));
            break;
        }
        wrapPart(text.substr(start, brk - start));
        start = brk + 1;
        if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

namespace {

constexpr int kMargin = 24;
constexpr int kGap = 18;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 30;
constexpr int kMaxTextWidth = 480;
constexpr int kMinTextWidth = 240;
constexpr double kFontPixels = 15.0;

// X reports protocol errors through one handler for the whole process. While an alert
// is up, errors on its own connection (a window that went away while it looked at the
// stacking order) are expected and dropped; anyone else's go where they went before.
Display* alertDisplay = nullptr;
XErrorHandler previousErrorHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (display == alertDisplay) return 0;
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

// A lost connection must not end the program, which Xlib's default does: the flag
// tells the loop to stop, and the program goes on without the alert. The handler for
// the whole process is ours while the alert is up, quiet for its own connection.
XIOErrorHandler previousIoHandler = nullptr;

int OnIoError(Display* display) {
    if (display != alertDisplay && previousIoHandler != nullptr) return previousIoHandler(display);
    return 0;
}

void OnConnectionLost(Display*, void* lost) {
    *static_cast<bool*>(lost) = true;
}

// Our two handlers in place for as long as the scope lasts, quiet for display.
class QuietHandlers {
public:
    explicit QuietHandlers(Display* display)
        : display_(alertDisplay),
          error_(XSetErrorHandler(OnXError)),
          io_(XSetIOErrorHandler(OnIoError)) {
        // (Nested, the outer scope's own handlers come back as "previous": keep the
        // outermost ones.)
        if (error_ != OnXError) previousErrorHandler = error_;
        if (io_ != OnIoError) previousIoHandler = io_;
        alertDisplay = display;
    }
    ~QuietHandlers() {
        XSetErrorHandler(error_);
        XSetIOErrorHandler(io_);
        alertDisplay = display_;
        if (error_ != OnXError) previousErrorHandler = nullptr;
        if (io_ != OnIoError) previousIoHandler = nullptr;
    }
    QuietHandlers(const QuietHandlers&) = delete;
    QuietHandlers& operator=(const QuietHandlers&) = delete;

private:
    Display* display_;
    XErrorHandler error_;
    XIOErrorHandler io_;
};

bool ReadableNow(int fd) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0;
}

class Alert {
public:
    Alert(Display* display, XftFont* font, const std::string& title, const std::string& text)
        : dpy_(display),
          screen_(DefaultScreen(display)),
          root_(RootWindow(display, screen_)),
          font_(font) {
        Layout(text);
        CreateWindow(title);
    }
    ~Alert() {
        if (draw_ != nullptr) XftDrawDestroy(draw_);
        for (XftColor* c : allocated_) XftColorFree(dpy_, VisualOf(), ColormapOf(), c);
        if (window_ != 0) XDestroyWindow(dpy_, window_);
        XFlush(dpy_);
    }
    Alert(const Alert&) = delete;
    Alert& operator=(const Alert&) = delete;

    bool Ready() const { return draw_ != nullptr; }

    // Handles one event; true once the alert is answered.
    bool Handle(XEvent& ev) {
        // The connection outlives its alerts: what is left of an earlier one's is not ours.
        if (ev.xany.window != window_) return false;
        switch (ev.type) {
            case Expose:
                if (ev.xexpose.count == 0) Draw();
                return false;
            case MapNotify:
                // Without a window manager nothing would give the alert the keyboard,
                // and Escape or Return would go to whatever lies under the pointer.
                XRaiseWindow(dpy_, window_);
                XSetInputFocus(dpy_, window_, RevertToParent, CurrentTime);
                return false;
            case VisibilityNotify:
                if (ev.xvisibility.state != VisibilityUnobscured && CoveredByAnotherProgram())
                    XRaiseWindow(dpy_, window_);
                return false;
            case KeyPress: {
                const KeySym key = XLookupKeysym(&ev.xkey, 0);
                return key == XK_Escape || key == XK_Return || key == XK_KP_Enter ||
                       key == XK_space;
            }
            case ButtonPress:
                // Without a window manager a click is the only way back to the keyboard
                // once another window has taken it.
                XSetInputFocus(dpy_, window_, RevertToParent, CurrentTime);
                if (ev.xbutton.button == Button1 && OnButton(ev.xbutton.x, ev.xbutton.y)) {
                    pressed_ = true;
                    Draw();
                }
                return false;
            case ButtonRelease:
                if (ev.xbutton.button != Button1 || !pressed_) return false;
                pressed_ = false;
                if (OnButton(ev.xbutton.x, ev.xbutton.y)) return true;
                Draw();
                return false;
            case ClientMessage:
                return ev.xclient.message_type == Intern("WM_PROTOCOLS") &&
                       static_cast<::Atom>(ev.xclient.data.l[0]) == Intern("WM_DELETE_WINDOW");
            default:
                return false;
        }
    }

private:
    ::Visual* VisualOf() const { return DefaultVisual(dpy_, screen_); }
    ::Colormap ColormapOf() const { return DefaultColormap(dpy_, screen_); }
    ::Atom Intern(const char* name) const { return XInternAtom(dpy_, name, False); }

    int TextWidth(std::string_view s) const {
        XGlyphInfo extents{};
        XftTextExtentsUtf8(dpy_, font_, reinterpret_cast<const FcChar8*>(s.data()),
                           static_cast<int>(s.size()), &extents);
        return extents.xOff;
    }

    void Layout(const std::string& text) {
        const int screenWidth = DisplayWidth(dpy_, screen_);
        const int screenHeight = DisplayHeight(dpy_, screen_);
        const int maxText = std::max(80, std::min(kMaxTextWidth, screenWidth - 2 * kMargin - 40));
        lines_ = WrapAlertText(text, maxText, [this](std::string_view s) { return TextWidth(s); });
        lineHeight_ = std::max(1, font_->height + 3);
        // A text too long for the screen is cut short where it would run off.
        const int room = screenHeight - 2 * kMargin - kGap - kButtonHeight - 40;
        const size_t fits = static_cast<size_t>(std::max(1, room / lineHeight_));
        if (lines_.size() > fits) {
            lines_.resize(fits);
            lines_.back() += "\xE2\x80\xA6";
        }
        int textWidth = kMinTextWidth;
        for (const std::string& line : lines_) textWidth = std::max(textWidth, TextWidth(line));
        width_ = std::min(textWidth, maxText) + 2 * kMargin;
        height_ = kMargin + static_cast<int>(lines_.size()) * lineHeight_ + kGap + kButtonHeight +
                  kMargin;
        x_ = std::max(0, (screenWidth - width_) / 2);
        y_ = std::max(0, (screenHeight - height_) / 2);
        buttonX_ = (width_ - kButtonWidth) / 2;
        buttonY_ = height_ - kMargin - kButtonHeight;
    }

    bool AllocColor(unsigned short r, unsigned short g, unsigned short b, XftColor* out) {
        const XRenderColor value{static_cast<unsigned short>(r * 257),
                                 static_cast<unsigned short>(g * 257),
                                 static_cast<unsigned short>(b * 257), 0xFFFF};
        if (XftColorAllocValue(dpy_, VisualOf(), ColormapOf(), &value, out) == 0) return false;
        allocated_.push_back(out);
        return true;
    }

    void CreateWindow(const std::string& title) {
        if (!AllocColor(0xEF, 0xEF, 0xEF, &background_) || !AllocColor(0x20, 0x20, 0x20, &ink_) ||
            !AllocColor(0xFA, 0xFA, 0xFA, &buttonFace_) ||
            !AllocColor(0xD4, 0xD4, 0xD4, &buttonPressed_) ||
            !AllocColor(0x70, 0x70, 0x70, &border_))
            return;
        XSetWindowAttributes attributes{};
        attributes.background_pixel = background_.pixel;
        // A thin frame of its own, for a desktop that draws none.
        attributes.border_pixel = border_.pixel;
        attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                                StructureNotifyMask | VisibilityChangeMask;
        window_ =
            XCreateWindow(dpy_, root_, x_, y_, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 1, CopyFromParent, InputOutput,
                          CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &attributes);
        if (window_ == 0) return;

        // Title: WM_NAME in the encoding the text allows, _NET_WM_NAME in UTF-8.
        char* names[] = {const_cast<char*>(title.c_str())};
        XTextProperty name{};
        if (Xutf8TextListToTextProperty(dpy_, names, 1, XStdICCTextStyle, &name) == Success) {
            XSetWMName(dpy_, window_, &name);
            XSetWMIconName(dpy_, window_, &name);
            XFree(name.value);
        }
        const ::Atom utf8 = Intern("UTF8_STRING");
        XChangeProperty(dpy_, window_, Intern("_NET_WM_NAME"), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));

        XClassHint classHint{};
        char className[] = "Bramblewick Deza";
        char instance[64];
        std::strncpy(instance, kAlertWindowClass, sizeof instance - 1);
        instance[sizeof instance - 1] = '\0';
        classHint.res_name = instance;
        classHint.res_class = className;
        XSetClassHint(dpy_, window_, &classHint);

        XSizeHints size{};
        size.flags = PPosition | PSize | PMinSize | PMaxSize;
        size.x = x_;
        size.y = y_;
        size.width = size.min_width = size.max_width = width_;
        size.height = size.min_height = size.max_height = height_;
        XSetWMNormalHints(dpy_, window_, &size);

        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = True;
        hints.initial_state = NormalState;
        XSetWMHints(dpy_, window_, &hints);

        ::Atom deleteWindow = Intern("WM_DELETE_WINDOW");
        XSetWMProtocols(dpy_, window_, &deleteWindow, 1);

        // A dialog that asks to be kept above other windows: read by the window
        // manager when the window is mapped.
        const ::Atom dialog = Intern("_NET_WM_WINDOW_TYPE_DIALOG");
        XChangeProperty(dpy_, window_, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dialog), 1);
        const ::Atom above = Intern("_NET_WM_STATE_ABOVE");
        XChangeProperty(dpy_, window_, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&above), 1);
        const long pid = static_cast<long>(getpid());
        XChangeProperty(dpy_, window_, Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);

        draw_ = XftDrawCreate(dpy_, window_, VisualOf(), ColormapOf());
        if (draw_ == nullptr) return;
        XMapRaised(dpy_, window_);
    }

    bool OnButton(int x, int y) const {
        return x >= buttonX_ && x < buttonX_ + kButtonWidth && y >= buttonY_ &&
               y < buttonY_ + kButtonHeight;
    }

    void Outline(int x, int y, int w, int h) {
        XftDrawRect(draw_, &border_, x, y, static_cast<unsigned>(w), 1);
        XftDrawRect(draw_, &border_, x, y + h - 1, static_cast<unsigned>(w), 1);
        XftDrawRect(draw_, &border_, x, y, 1, static_cast<unsigned>(h));
        XftDrawRect(draw_, &border_, x + w - 1, y, 1, static_cast<unsigned>(h));
    }

    void DrawText(const std::string& s, int x, int baseline) {
        XftDrawStringUtf8(draw_, &ink_, font_, x, baseline,
                          reinterpret_cast<const FcChar8*>(s.data()), static_cast<int>(s.size()));
    }

    void Draw() {
        XftDrawRect(draw_, &background_, 0, 0, static_cast<unsigned>(width_),
                    static_cast<unsigned>(height_));
        int baseline = kMargin + font_->ascent;
        for (const std::string& line : lines_) {
            DrawText(line, kMargin, baseline);
            baseline += lineHeight_;
        }
        XftDrawRect(draw_, pressed_ ? &buttonPressed_ : &buttonFace_, buttonX_, buttonY_,
                    kButtonWidth, kButtonHeight);
        Outline(buttonX_, buttonY_, kButtonWidth, kButtonHeight);
        // The default button's second frame: Return and Escape answer it.
        Outline(buttonX_ + 2, buttonY_ + 2, kButtonWidth - 4, kButtonHeight - 4);
        const std::string ok = "OK";
        const int textX = buttonX_ + (kButtonWidth - TextWidth(ok)) / 2;
        const int textY = buttonY_ + (kButtonHeight + font_->ascent - font_->descent) / 2;
        DrawText(ok, textX, textY);
        XFlush(dpy_);
    }

    // The alert's own top-level window: itself, or the frame a window manager put it in.
    Window TopLevel() const {
        Window at = window_;
        for (int depth = 0; depth < 16; ++depth) {
            Window rootReturn = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            if (XQueryTree(dpy_, at, &rootReturn, &parent, &children, &count) == 0) return at;
            if (children != nullptr) XFree(children);
            if (parent == 0 || parent == rootReturn) return at;
            at = parent;
        }
        return at;
    }

    bool IsAlertWindow(Window w) const {
        XClassHint hint{};
        if (XGetClassHint(dpy_, w, &hint) == 0) return false;
        const bool alert =
            hint.res_name != nullptr && std::strcmp(hint.res_name, kAlertWindowClass) == 0;
        if (hint.res_name != nullptr) XFree(hint.res_name);
        if (hint.res_class != nullptr) XFree(hint.res_class);
        return alert;
    }

    // An alert of ours, or a window manager's frame around one.
    bool HoldsAlert(Window w) const {
        if (IsAlertWindow(w)) return true;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(dpy_, w, &rootReturn, &parent, &children, &count) == 0) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) found = IsAlertWindow(children[i]);
        if (children != nullptr) XFree(children);
        return found;
    }

    // Whether a visible window that is not one of our alerts lies above the alert and
    // over part of it.
    bool CoveredByAnotherProgram() const {
        const Window top = TopLevel();
        XWindowAttributes mine{};
        if (XGetWindowAttributes(dpy_, top, &mine) == 0) return false;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(dpy_, root_, &rootReturn, &parent, &children, &count) == 0) return false;
        bool covered = false;
        bool above = false;  // the children come bottom first
        for (unsigned i = 0; i < count && !covered; ++i) {
            if (children[i] == top) {
                above = true;
                continue;
            }
            if (!above) continue;
            XWindowAttributes other{};
            if (XGetWindowAttributes(dpy_, children[i], &other) == 0) continue;
            if (other.map_state != IsViewable || other.c_class != InputOutput) continue;
            const bool overlaps = other.x < mine.x + mine.width && mine.x < other.x + other.width &&
                                  other.y < mine.y + mine.height && mine.y < other.y + other.height;
            if (overlaps && !HoldsAlert(children[i])) covered = true;
        }
        if (children != nullptr) XFree(children);
        return covered;
    }

    Display* dpy_;
    int screen_;
    Window root_;
    XftFont* font_;
    XftDraw* draw_ = nullptr;
    XftColor background_{}, ink_{}, buttonFace_{}, buttonPressed_{}, border_{};
    std::vector<XftColor*> allocated_;
    Window window_ = 0;
    std::vector<std::string> lines_;
    int lineHeight_ = 1;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int buttonX_ = 0, buttonY_ = 0;
    bool pressed_ = false;
};

}  // namespace

// The connection and its font; lost is set by the client library when it breaks.
struct X11Alerts::Connection {
    Display* dpy = nullptr;
    XftFont* font = nullptr;
    bool lost = false;

    ~Connection() { Close(); }

    void Close() {
        if (dpy == nullptr) return;
        {
            // The server may have gone since the last alert.
            const QuietHandlers quiet(dpy);
            if (font != nullptr && !lost) XftFontClose(dpy, font);
            XCloseDisplay(dpy);
        }
        dpy = nullptr;
        font = nullptr;
        lost = false;
    }

    bool Open() {
        if (dpy != nullptr && !lost) return true;
        Close();
        dpy = XOpenDisplay(nullptr);
        if (dpy == nullptr) return false;
        alertDisplay = dpy;  // (the caller's quiet scope puts the old value back)
        XSetIOErrorExitHandler(dpy, OnConnectionLost, &lost);
        font = XftFontOpen(dpy, DefaultScreen(dpy), XFT_FAMILY, XftTypeString, "DejaVu Sans",
                           XFT_PIXEL_SIZE, XftTypeDouble, kFontPixels, nullptr);
        if (font == nullptr) {
            Close();
            return false;
        }
        return true;
    }
};

X11Alerts::X11Alerts() : connection_(std::make_unique<Connection>()) {}

X11Alerts::~X11Alerts() = default;

AlertOutcome X11Alerts::Show(const std::string& title, const std::string& text, int interruptFd) {
    if (ReadableNow(interruptFd)) return AlertOutcome::Interrupted;
    AlertOutcome outcome = AlertOutcome::NotShown;
    const QuietHandlers quiet(nullptr);
    if (connection_->Open()) {
        Connection& c = *connection_;
        Display* dpy = c.dpy;
        {
            Alert alert(dpy, c.font, title, text);
            if (alert.Ready()) {
                const int xfd = ConnectionNumber(dpy);
                bool answered = false;
                while (!answered && !c.lost) {
                    while (!answered && !c.lost && XPending(dpy) > 0) {
                        XEvent ev;
                        XNextEvent(dpy, &ev);
                        answered = alert.Handle(ev);
                    }
                    if (answered || c.lost) break;
                    XFlush(dpy);
                    pollfd fds[2] = {{xfd, POLLIN, 0}, {interruptFd, POLLIN, 0}};
                    const int ready = poll(fds, 2, -1);
                    if (ready < 0) {
                        if (errno == EINTR) continue;
                        c.lost = true;
                        break;
                    }
                    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
                        outcome = AlertOutcome::Interrupted;
                        break;
                    }
                    if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) c.lost = true;
                }
                // An alert whose connection went is as good as not shown: the caller
                // still gets its text out another way.
                if (outcome != AlertOutcome::Interrupted && !c.lost)
                    outcome = AlertOutcome::Answered;
            }
        }
        if (!c.lost) {
            // Whatever the alert left unread goes, so the next one starts clean.
            XSync(dpy, True);
        } else {
            c.Close();
        }
    }
    return outcome;
}

}  // namespace plat
