// A labelled integer statistic with a running maximum, shown on the debug panel.
#pragma once

#include "platform/core/string.h"

class TTrackingVar {
public:
    virtual ~TTrackingVar() = default;

    int Current = 0;
    int maximum = 0;
    int displayLimit = 999;
    int displayLimitChars = 3;
    String Label;

    virtual int Init();
    // Draws GetDisplay() with the drawing layer's text at (x, y).
    virtual int Display(int x, int y);
    virtual String GetDisplay();
};
