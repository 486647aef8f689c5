/*
 * Tests a name character by character and refuses it at the first one that cannot stand in a file
 * name.
 */
#include "framework/widgets/player_name.h"

const String kPlayerNameBannedChars = u"\"|*\\/:;~?<>";

int ccIsUsablePlayerName(const String& name) {
    if (name.empty() || name == u"." || name == u"..") return 0;
    for (char16_t c : name) {
        if (c < 32 || c == 127) return 0;
        if (kPlayerNameBannedChars.find(c) != String::npos) return 0;
    }
    return 1;
}
