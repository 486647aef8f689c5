// Stand-in for the message window over the farm, until the hints' window comes: it
// keeps what it was asked to show, holds the play controller in its message state
// while open, and on closing gives play back (to the spell book when that is open) and
// hands a closed broom hint's purchase on to the shop. It draws nothing, and the game
// makes none yet; tests install one.
#pragma once

#include <memory>

#include "platform/core/string.h"

class QMImage;

class TMessageWindow {
public:
    virtual ~TMessageWindow() = default;

    int Active = 0;
    int MessageType = 0;
    std::shared_ptr<QMImage> Image;
    String Text;
    int ImageY = 0;
    // The check whose hint this is, or -1 (0 for a message of no check).
    int MessageIndex = -1;

    virtual int Show(int messageType, const std::shared_ptr<QMImage>& image, const String& text,
                     int imageY, int messageIndex);
    virtual int Hide();
};
