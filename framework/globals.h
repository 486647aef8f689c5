// Process-wide values the framework and the game read everywhere.
#pragma once

#include "platform/core/string.h"

// The logical screen size (1024 x 768) and its integer halves.
extern int ScreenWidth;
extern int ScreenHeight;
extern int ScreenWidth2;
extern int ScreenHeight2;

// Number of the last start-up step reached; shown in front of a fatal message.
extern int DebugInt;

// The settings version written into every settings file.
extern const String VERSION_NO;

// While set, a name missing from the image bank or the sound bank is a fatal error.
extern int ShowErrors;
