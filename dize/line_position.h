// A two-phase tween between two points: a wait, then the move. Read while the move
// phase runs it gives the point along the line (eased or linear); at any other time,
// also once it has finished, the start point.
#pragma once

#include <memory>

#include "framework/animation.h"

class TLinePosition {
public:
    virtual ~TLinePosition() = default;

    float StartX = 0, StartY = 0;
    // May be rewritten while the tween runs.
    float EndX = 0, EndY = 0;
    int CheckPhase = 1;
    std::shared_ptr<TAnimation> Animation;

    // Builds and starts the timeline: waitMs, then lengthMs; positions move only in
    // phase checkPhase.
    virtual int Start(float startX, float startY, float endX, float endY, int waitMs, int lengthMs,
                      int leaveActive, int reverse, int cycle, int checkPhase);
    virtual int Manage();
    // eased 1: 0.5 + sin((p - 0.5) x 180 degrees) / 2 of the move's progress p.
    virtual float GetCurrentX(int eased);
    virtual float GetCurrentY(int eased);
    // 1 once the timeline is no longer active (also before Start).
    virtual int IsFinished();

private:
    float Progress(int eased);
};
