// The window of a level whose time ran out: it tells so, and its one button plays the
// same level again from its start window. In expert mode every opening counts one
// failed level for the trophies, once, however early the window is closed.
#pragma once

#include "campaign/level_window_motion.h"

class TRoundFailedWindow : public TLevelWindowMotion {
public:
    TRoundFailedWindow();

    int Init() override;
    int Show() override;
    int Hide() override;
    int DrawBackground() override;
    int DrawContents() override;

protected:
    void TimelineEnded() override;

private:
    // Records this opening's failed level, unless it has been already.
    void RecordFailure();
    // 1 from Show until the opening's failure is recorded.
    int failureDue_ = 0;
};
