// The objects the play shell owns besides the play controller and the level start: the
// level-complete step, the spell book and the base of the windows the play controller
// runs. Each has the operations the shell calls; the spells' behaviour comes with the
// spells. The shop and the four level windows have files of their own.
#pragma once

#include <memory>

#include "dize/play_shell.h"
#include "platform/core/string.h"

class TLevelComplete {
public:
    virtual ~TLevelComplete() = default;
    // Hands the shell back to play.
    virtual int Logic();
    virtual int Draw() { return 0; }
};

// A window that is prepared anew for each loaded player; the play controller opens,
// runs and draws it through the farm's window interface.
class TPlayerWindow : public TPlayWindow {
public:
    virtual int Init() { return 0; }
};

// Until the spells come, the book has no pages: it still opens and shuts, so that the
// tool bar's second click (or a right click) hands the farm back instead of leaving it
// held in the spell-book state with nothing on screen to close.
class TSpellbook : public TPlayerWindow {
public:
    int active = 0;
    int Show() override {
        active = 1;
        return 0;
    }
    int Hide() override {
        active = 0;
        return 0;
    }
    int Active() override { return active; }
};
