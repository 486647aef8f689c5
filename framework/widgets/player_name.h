// Player names become file names (the profile folder + name + ".dat", and the saved
// games beside it), so every place that turns a name into a path asks this one rule.
#pragma once

#include "platform/core/string.h"

// The characters a name prompt refuses as they are typed: " | * \ / : ; ~ ? < >
extern const String kPlayerNameBannedChars;

// 1 when the name can stand as a file name: not empty, not "." or "..", no path
// separator or other refused character, no control character. Else 0.
int ccIsUsablePlayerName(const String& name);
