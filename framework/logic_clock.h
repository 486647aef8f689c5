// The fixed-rate logic clock: how many 5 ms logic ticks a frame's time is worth.
#pragma once

#include <vector>

#include "framework/tracking_var.h"

// The advance of the logic tick being run: 1.0 for whole ticks, the remaining
// fraction for the last tick of a frame; 0.0 before the clock's first restart.
extern float Delta;

class TFixedRateLogic : public TTrackingVar {
public:
    int FramerateDefault = 200;
    float Framerate = 200.0f;
    double LastTime = 0;
    double TmpMS = 0;
    double NumTicks = 0;
    double LastNumTicks = 0;
    float MS = 0;
    float DeltaMultiplier = 1.0f;
    float FullDelta = 0;
    int Threshold = 50;
    int JitterCorrection = 1;
    int HistorySize = 1;
    int HistorySizeMax = 50;
    std::vector<int> History;
    int HistoryCounter = 0;
    int First = 0;
    int FirstMax = 5;
    int IgnoreHistoryOnSpeedChange = 1;

    // Restarts the clock: the next measurement counts from now.
    int Init() override;
    virtual int Create();
    virtual int CalcMS();
    virtual int SetThreshold(int ms);
    // Measures the frame and sets NumTicks.
    virtual int Calc();
    virtual int SetDelta(float fraction);
    virtual int SetDefaultFramerate(int rate);
    virtual int HistoryClear();
};
