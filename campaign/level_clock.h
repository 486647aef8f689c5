// What the level clock and the money display show, apart from where they draw it.
#pragma once

#include "dize/line_position.h"
#include "platform/core/string.h"

class TGameGUI;

// The clock shows "Paused" while the farm is halted: under the pause menu, the game's
// own pause or in the background, and in every farm mode but playing, the level start
// and the two round ends.
bool ClockPaused(const TGameGUI& gui);
// Whether the running level has a clock: not in relaxed mode, not on the campaign's
// first level in normal mode.
bool LevelHasClock();
// The free mode's calendar: "ClockYear", the year, " - " and the month's name, the
// month kept within the five of the year.
String CalendarText();
// The fade of a floating text over the last quarter of its tween's move: whole before
// the move begins, then 1 down to 0 over the last quarter.
float FadeOfLastQuarter(const TLinePosition& tween);
