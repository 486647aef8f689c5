// The desktop alert on an X display: the text, word-wrapped, and one "OK" button, in a
// dialog window of its own connection, drawn with the DejaVu font.
//
// It is answered by its button, by Return, Enter, Space or Escape, or by the window's
// close; a descriptor given to it (the quit-signal watch's) ends it unanswered once it
// becomes readable. It asks to stay above other windows, and without a window manager
// to honour that it raises itself whenever another program's window covers it (never
// above another of our alerts, so two alerts cannot fight), so that a second copy's
// alert is not buried under the first copy's game window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr const char* kAlertWindowClass = "bramblewick-deza-alert";

enum class AlertOutcome {
    Answered,     // OK, Return, Escape or the window's close
    Interrupted,  // the descriptor became readable first
    NotShown,     // no display could be opened, or no font loaded
};

// The alerts of one process share one connection to the display DISPLAY names (and
// its font), opened by the first alert and kept until the object goes: an X client
// library keeps per-connection caches that closing and reopening for every alert
// would only churn. A connection that broke is opened anew by the next alert.
class X11Alerts {
public:
    X11Alerts();
    ~X11Alerts();
    X11Alerts(const X11Alerts&) = delete;
    X11Alerts& operator=(const X11Alerts&) = delete;

    // Shows the alert and waits for it to end. title and text are UTF-8; interruptFd
    // may be -1.
    AlertOutcome Show(const std::string& title, const std::string& text, int interruptFd);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

// The alert's lines: the text split at its line breaks ("\r\n", "\r" or "\n"), each
// part word-wrapped so that no line is wider than maxWidth by the measure given (a
// UTF-8 piece in, pixels out). A word wider than the line is cut between characters;
// an empty part stays as an empty line. Runs of blanks between words count as one.
std::vector<std::string> WrapAlertText(std::string_view text, int maxWidth,
                                       const std::function<int(std::string_view)>& width);

}  // namespace plat
