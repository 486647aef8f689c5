// The window that opens every campaign level: the level's title, a quoted line, a
// portrait, the number of customers, the time limit and the payment, and the "start"
// button that starts the level clock. Opening it is the moment the player's profile and
// game are saved, so a game saved here resumes with this window shown again.
#pragma once

#include "campaign/level_window_motion.h"
#include "platform/core/string.h"

class TRoundStartWindow : public TLevelWindowMotion {
public:
    static constexpr int START_MESSAGES_COUNT = 4;

    TRoundStartWindow();

    // 1 once "opendialog" has played since the last Show.
    int HasPlayedSound = 0;
    String DescriptionText;
    // The start message last chosen, 1 to 4; -1 until the first.
    int LastStartMessage = -1;

    int Init() override;
    int Show() override;
    int Hide() override;
    virtual int LogicSound();
    int DrawBackground() override;
    int DrawContents() override;
    // The next start message: a random one first, then each next one in turn.
    virtual String GetRandomLevelStartText();
    // The title: "Level" and the level's number, or the last level's own title.
    virtual String LevelTitle();

protected:
    void AtRestStep() override { LogicSound(); }
    int ClickMayPass() override;
    void ClosedByPlayer() override;
};
