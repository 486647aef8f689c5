// The program body: prepares the process-wide state, runs the start-up sequence and
// the endless frame loop inside the one top-level error handler, and ends through the
// shutdown sequence.
//
// The start-up and shutdown sequences and the long-lived objects of the game's other
// layers come in through hooks; an empty hook takes the framework's minimal version,
// which keeps the loop running with a plain screen.
#pragma once

#include <functional>

#include "framework/records.h"
#include "platform/core/errors.h"
#include "platform/core/string.h"

struct ProgramHooks {
    // Creates the long-lived global objects (screens, banks, tables) that do not use
    // Game; runs before the screen size is set.
    std::function<void()> createGlobals;
    // The start-up sequence: creates Game and leaves a current screen set.
    std::function<void()> gameInits;
    // Once per frame before the logic (the text-reload hot key).
    std::function<void()> debugStuff;
    // Ends the program; saveProfile 1 for the normal end, 0 after a fatal error.
    std::function<void(int saveProfile)> shutdown;
};

// Dark red text colour of the level windows.
extern TColor TextColor;

// Runs the program; returns the process's exit code once the shutdown has run. The
// body runs once a process: a second call returns 0 at once and touches nothing.
int RunProgram(const ProgramHooks& hooks);
// Lets the body run again in this process, as a new process would (for tests that
// start the program several times).
void ForgetProgramRun();

// The top-level handler's report: closes the display, shows the system pointer, shows
// the text in the system alert and writes it to the error log. A run-time error's text
// gets the "(DebugInt) " breadcrumb in front while DebugInt is not 0.
void HandleGeneralError(const plat::ThrownObject& error);
// The text the handler shows for a thrown object.
String GeneralErrorText(const plat::ThrownObject& error);

// The least start-up that lets the loop run: a framework game object with the game's
// volumes, switches and timing options, the display, and a plain screen current.
void MinimalGameInits();
// The least shutdown: shows the system pointer, closes the display and releases Game.
void MinimalShutdown(int saveProfile);
