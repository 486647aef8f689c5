// What the farm reaches of the play shell that owns it. The shell sits above the farm
// (it also owns the campaign, the shop, the spell book and the level windows) and
// installs itself in `TPlayShell::Current`; unset means no shell: no controller, no
// effects, no current level and no windows.
#pragma once

#include <memory>

#include "platform/core/string.h"

class TFarmplay;
class TEffectHandler;
class TRunningLevel;
class TMapObject;
class QMGlow;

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
    // The running level (orders, clock, file data), or null when none is running.
    virtual TRunningLevel* RunningLevel() { return nullptr; }
    // Raises the level hint of that number (each shows once, and only where the mode
    // shows hints); nothing without level messages.
    virtual int StartEvent(int) { return 0; }
    // The tutorial's glow and the object it points at; none without a tutorial.
    virtual std::shared_ptr<QMGlow> TutorialGlow() { return nullptr; }
    virtual std::shared_ptr<TMapObject> TutorialGlowObject() { return nullptr; }
    // The running level's orders: how many of the good are still wanted, handing a good
    // delivered at the barn to them (or to the bonus stock), and whether all are filled.
    // No running level wants nothing and has no order completed.
    // They ask the running level below, if any.
    virtual int LevelGoalLeft(int product);
    virtual int LevelHarvestedItem(int product, float x, float y);
    virtual int LevelIsOrderCompleted();
    // A good that reached the barn, counted for the trophies; nothing without them.
    virtual int TrophiesHarvestedItem(int, int) { return 0; }
    // Free mode: a good that reached the barn, counted by the running side quest or
    // paid at its price; nothing without a side quest.
    virtual int SideQuestHarvestedItem(int) { return 0; }
    // Free mode: a completed order paid this much; the trophies count it as a completed
    // level's payment. Nothing without them.
    virtual int SideQuestOrderPaid(int) { return 0; }
    // 0 while a running tutorial keeps the pointer's click off the farm.
    virtual int TutorialLetsClickPass() { return 1; }
    // The heroine was pecked while taking eggs: the trophies' count of eggs taken
    // without a peck starts again.
    virtual int WasPecked() { return 0; }
    // Every mode and the first nine comic strips unlocked in the player's record;
    // nothing without a player.
    virtual int UnlockEverything() { return 0; }
    // Eggs taken from a coop, counted towards the trophy for eggs taken without a peck.
    virtual int GotEggs() { return 0; }
    // An ice cream melted on its plank: the run of ice creams delivered in a row ends.
    virtual int IceCreamMelted() { return 0; }
    // The cauldron made a big good, counted towards its trophy.
    virtual int BigItemCreated() { return 0; }
    // A level was won: the tutorial moves on one step; nothing without a tutorial.
    virtual int TutorialNextBubble() { return 0; }
    // A plant a rodent ate, counted for the trophies; nothing without them.
    virtual int PlantDestroyedByRodent() { return 0; }
    // A spell was cast (or its click ended the armed spell), counted for the trophies;
    // nothing without them.
    virtual int UsedMagicSpell() { return 0; }

    static std::shared_ptr<TPlayShell> Current;

    // The shorthands the farm uses; each answers "nothing there" without a shell.
    static std::shared_ptr<TFarmplay> Farm();
    static TPlayWindow* WindowOf(Window which);
    // The running level, or the empty level when there is no shell or no level.
    static TRunningLevel& Level();
};
