// The objects the play shell owns besides the play controller and the level start:
// the level-complete step, the shop, the spell book and the four level windows. Each
// has the operations the shell calls; their behaviour comes with the shop and the
// spells. The four level windows have files of their own.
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

class TDizeShop : public TPlayerWindow {};
class TSpellbook : public TPlayerWindow {
public:
    int active = 0;
    int Active() override { return active; }
};
