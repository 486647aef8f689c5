// A two-phase tween between two points: a wait, then the move. Read while the phase
// that moves runs it gives the point along the line (eased or linear); at any other
// time, also once it has finished, the start point, so owners take EndX and EndY when
// it finishes.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/animation.h"

class TLinePosition {
public:
    virtual ~TLinePosition() = default;

    float StartX = 0;
    float StartY = 0;
    // May be rewritten while the tween runs; the next point read follows.
    float EndX = 0;
    float EndY = 0;
    int32_t WaitLength = 0;  // ms of the first phase
    int32_t Length = 0;      // ms of the second phase
    // None until the first Start.
    std::shared_ptr<TAnimation> Animation;
    // The phase (0 or 1) during which the point moves.
    int32_t CheckPhase = 0;

    virtual float GetCurrentX(int eased);
    virtual float GetCurrentY(int eased);
    // 0 before the first Start; then 1 once the timeline is no longer active.
    virtual int IsFinished();
    // One tick of the timeline.
    virtual int Manage();
    // A fresh timeline: waitMs, then lengthMs, started at once.
    virtual int Start(float startX, float startY, float endX, float endY, int waitMs, int lengthMs,
                      int leaveActive, int reverse, int cycle, int checkPhase);

private:
    // The eased or linear progress through the moving phase, or -1 outside it.
    float Progress(int eased) const;
};
