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

// Shows the alert on the display DISPLAY names and waits for it to end. title and text
// are UTF-8. interruptFd may be -1.
AlertOutcome ShowX11Alert(const std::string& title, const std::string& text, int interruptFd);

// The alert's lines: the text split at its line breaks ("\r\n", "\r" or "\n"), each
// part word-wrapped so that no line is wider than maxWidth by the measure given (a
// UTF-8 piece in, pixels out). A word wider than the line is cut between characters;
// an empty part stays as an empty line. Runs of blanks between words count as one.
std::vector<std::string> WrapAlertText(std::string_view text, int maxWidth,
                                       const std::function<int(std::string_view)>& width);

}  // namespace plat
