// The framework's keyboard and mouse layer.
//
// The event pump fills the key tables and the pointer once per logic tick; every
// screen, widget and game object asks these functions. While polled input is on
// (around blocking dialogs that run while the main loop does not) the key functions
// forward to the platform's polled input instead; the mouse queries below always read
// polled input.
#pragma once

#include <array>
#include <memory>

#include "framework/vectors.h"

// Key-down events of each key code not yet consumed; held states; the ring of typed
// characters with its running put and get counts (the slot of a count is count & 255).
extern std::array<int, 256> Keys;
extern std::array<int, 256> KeyStates;
extern std::array<int, 256> charQueue;
extern int charPut;
extern int charGet;

// 1 while the framework reads the platform's polled input instead of the pump's tables.
extern int ccPolledInputState;
// 1 after ccMouseShowHide showed the system pointer, 0 after it hid it.
extern int MouseVisible;

// The framework's hot keys (key codes).
extern int FRAMEWORK_PAUSE_KEY;
extern int FRAMEWORK_VOLUME_DOWN_KEY;
extern int FRAMEWORK_VOLUME_UP_KEY;
extern int FRAMEWORK_EXIT_KEY;
extern int FRAMEWORK_FULLSCREEN_KEY;
extern int FRAMEWORK_BOSS_KEY;
extern int FRAMEWORK_MUSIC_KEY;
extern int FRAMEWORK_SOUND_KEY;
extern int FRAMEWORK_FAST_KEY;
extern int FRAMEWORK_SLOW_KEY;
extern int FRAMEWORK_SCREENSHOT_KEY;
extern int FRAMEWORK_FLIPSYNC_KEY;
extern int FRAMEWORK_NOTIMING_KEY;
extern int FRAMEWORK_VSYNC_KEY;
extern int FRAMEWORK_GRAPHICS_KEY;
extern int FRAMEWORK_SOUNDDRIVER_KEY;
extern int FRAMEWORK_DEBUG_KEY;

// Key codes used by number.
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_LSHIFT = 160;
constexpr int KEY_RSHIFT = 161;
constexpr int KEY_LCONTROL = 162;
constexpr int KEY_RCONTROL = 163;
constexpr int KEY_LALT = 164;
constexpr int KEY_RALT = 165;

// Clears the key tables, the ring and the polled-input switch (a fresh program state).
void ResetInputTables();

// 1 when the key was hit since last asked (all presses count as one), then cleared.
int KeyHit(int key);
int KeyDown(int key);
// The next typed character, 0 when none waits.
int GetChar();
// 1 when some key has exactly one unconsumed press; consumes nothing.
int AnyKeyPressed();
// The lowest key code with exactly one unconsumed press, else -1; consumes nothing.
int KeyPressed();
int FlushKeys();
int FlushKey(int key);
int FlushMouse();

// Asks KeyHit for 0..255 in turn: 1 at the first hit key (only its hit used up).
int ccAnyKeyPressed();
// Polled input: 1 at the first of buttons 1, 2, 3 that was hit (only its hits used up).
int ccMouseHit();
int ccAnyInput();
// Polled input: the sum of the hits of buttons 1-3 (all used up).
int ccMouseButtons();
int ccMouseDown();
int ccMouseDownTotal();
int ccShiftDown();
int ccControlDown();
int ccEnablePolledInput();
// Polled input off; the events queued meanwhile are dropped (quit, suspend, resume and
// releases are kept).
int ccDisablePolledInput();
int ccFlushAll();
int ccWaitForKeyOrMouse();
// -1 when a click or key came before the time was up, else 0.
int ccWaitForTime(float milliseconds);
int ccMouseShowHide();
std::shared_ptr<TPoint> ccGetCursorPos();
// The system cursor, desktop coordinates with the origin at the bottom left; none when
// the platform cannot tell.
std::shared_ptr<TPoint> ccGetCursorPosOSX();
