// The one rule for player names. A name becomes file names (the profile folder + name
// + ".dat", and the player's other files beside it), so the name prompts refuse the
// characters below as they are typed, and every place that turns a name into a path
// asks PlayerFilePath, which refuses anything that could leave the profile folder.
#pragma once

#include "platform/core/string.h"

// The eleven characters a name prompt refuses as they are typed: double quote,
// vertical bar, asterisk, backslash, slash, colon, semicolon, tilde, question mark,
// less-than and greater-than.
const String& PlayerNameBannedChars();

// 1 when the name may stand in a file name: not empty, not "." or "..", no path
// separator and no control character. Else 0.
int IsUsablePlayerFileName(const String& name);

// folder + name + extension into path, 1; a name that fails IsUsablePlayerFileName
// leaves path empty and gives 0: it must never be used as a path.
int PlayerFilePath(const String& folder, const String& name, const String& extension, String& path);
