// The modal message window over the farm: one message at a time (a header, a body, an
// optional picture and the OK button), in a large layout with a banner or a small one.
// While it is open the play controller stands in its message state and the tool bar is
// off; closing it gives both back as it found them, shows the next waiting message and
// settles what the closed message held up (a reminder's wait, the broom's purchase).
#pragma once

#include <memory>

#include "framework/widgets/menu.h"
#include "platform/core/string.h"

class QMImage;

class TMessageWindow {
public:
    virtual ~TMessageWindow() = default;

    static constexpr int kLargeButtonTop = 510;
    static constexpr int kSmallButtonTop = 475;
    // The header's and the body's top lines in each layout; the banner of the large one.
    static constexpr int kLargeHeaderTop = 174;
    static constexpr int kSmallHeaderTop = 214;
    static constexpr int kLargeBodyTop = 225;
    static constexpr int kSmallBodyTop = 257;
    static constexpr int kBannerY = 200;

    int Active = 0;
    TMenuRef Menu;
    // The check whose message is on show: -1 for a start message, 0 for a notice.
    int MessageIndex = 0;
    // 0 the large layout, 1 the small one.
    int MessageType = 0;
    String MessageHeader;
    String MessageText;
    std::shared_ptr<QMImage> MessageImage;
    // The picture's centre.
    int MessagePositionY = 0;

    // The play state and the tool bar's lock that the first of a row of messages found;
    // the last closing gives them back, so a window that owned play before keeps it.
    int ReplacedState = 0;
    int ReplacedDisableButtons = 0;
    // A closed broom hint whose purchase waits until no further message opens.
    int BroomOwed = 0;

    // The OK button; the window stays closed.
    virtual int Load();
    // 1; Escape (with its sound), OK, Enter or Space close an open window.
    virtual int Logic();
    virtual int LogicWindow();
    // Opens the window on the message already in the fields; the flag is not used.
    virtual int Show(int flag);
    virtual int Hide();
    // 1 when open.
    virtual int Draw();
    virtual int DrawWindowBackground();
    virtual int DrawWindow();
    virtual int DrawMessage();
};
