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

class TSpellbook : public TPlayerWindow {
public:
    int active = 0;
    int Active() override { return active; }
};
