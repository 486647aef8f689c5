/*
 * Checks a player name and joins it into a path, so that a caller gets either a complete path or
 * an empty one.
 */
#include "framework/widgets/player_names.h"

const String& PlayerNameBannedChars() {
    static const String banned = u"\"|*\\/:;~?<>";
    return banned;
}

int IsUsablePlayerFileName(const String& name) {
    if (name.empty() || name == u"." || name == u"..") return 0;
    for (const char16_t c : name) {
        if (c == u'/' || c == u'\\' || c < 32 || (c >= 127 && c < 160)) return 0;
    }
    return 1;
}

int PlayerFilePath(const String& folder, const String& name, const String& extension,
                   String& path) {
    // Cleared before the check, so a refused name cannot leave an earlier path behind.
    path.clear();
    if (!IsUsablePlayerFileName(name)) return 0;
    path = folder + name + extension;
    return 1;
}
