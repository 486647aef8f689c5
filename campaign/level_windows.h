// The objects the play shell owns besides the play controller and the level start: the
// level-complete step and the base of the windows the play controller runs. The shop,
// the spell book and the four level windows have files of their own.
#pragma once

#include <memory>

#include "dize/play_shell.h"
#include "framework/widgets/button.h"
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

// A window's item button: disabled (1) it reacts to neither pointer nor click and shows
// its disabled picture; enabled (0) its click counts.
int SetItemButtonDisabled(const TButtonRef& button, int disabled);
