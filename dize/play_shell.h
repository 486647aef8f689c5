// What the farm reaches of the play shell that owns it. The shell sits above the farm
// (it also owns the campaign, the shop, the spell book and the level windows) and
// installs itself in `TPlayShell::Current`; unset means no shell: no controller, no
// effects, no current level and no windows.
#pragma once

#include <memory>

#include "platform/core/string.h"

class TFarmplay;
class TEffectHandler;

// A window the play controller opens, runs and draws over the farm. Every operation
// answers 0 unless the window says otherwise.
class TPlayWindow {
public:
    virtual ~TPlayWindow() = default;
    virtual int Show() { return 0; }
    virtual int Hide() { return 0; }
    virtual int Logic() { return 0; }
    virtual int Draw() { return 0; }
    // 1 while the window is open and takes input.
    virtual int Active() { return 0; }
};

class TPlayShell {
public:
    enum class Window { Shop, Spellbook, RoundStart, RoundEnd, RoundFailed, CustomerList };

    virtual ~TPlayShell() = default;
    virtual std::shared_ptr<TFarmplay> Farmplay() = 0;
    virtual std::shared_ptr<TEffectHandler> EffectHandler() = 0;
    // The level number of the campaign list's current entry ("001"), or empty when the
    // current entry is not a level or there is none.
    virtual String GetCurrentLevelNo() = 0;
    // The window of that kind, or null when the shell has none.
    virtual TPlayWindow* GetWindow(Window which) = 0;
    // 0 while a running tutorial keeps the pointer's click off the farm.
    virtual int TutorialLetsClickPass() { return 1; }
    // The heroine was pecked while taking eggs: the trophies' count of eggs taken
    // without a peck starts again.
    virtual int WasPecked() { return 0; }

    static std::shared_ptr<TPlayShell> Current;

    // The shorthands the farm uses; each answers "nothing there" without a shell.
    static std::shared_ptr<TFarmplay> Farm();
    static TPlayWindow* WindowOf(Window which);
};
