// Timing probes of the debug overlay: a millisecond stopwatch that keeps its worst
// case, and a frames-per-second counter that keeps its lowest rate.
#pragma once

#include "framework/tracking_var.h"

class TDebugVar : public TTrackingVar {
public:
    virtual int Start();
    // Current becomes the time since Start; maximum keeps the largest, capped at
    // displayLimit.
    virtual int Calc();
};

class TFPSCounter : public TTrackingVar {
public:
    int counter = 0;
    int time = 0;
    int framerate = 0;
    int minimum = 999;

    int Init() override;
    String GetDisplay() override;
    // Counts one drawn frame.
    virtual int Calc();
};
