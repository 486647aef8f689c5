// Where the game's files live on this system.
//
// Every folder comes back as a String without a trailing '/' (callers add their own),
// decoded from the system's UTF-8, so a home such as /home/José works end to end.
// None of the lookups creates anything.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/string.h"

namespace plat {

// The user's home: $HOME, else the password database's entry, else the working folder.
String HomeFolder();

// The user's Application Support folder and the shared user-data folder. On this
// system both are the XDG data folder: $XDG_DATA_HOME when it is an absolute path,
// else ~/.local/share. When that path exists but is not a folder the lookup fails
// over to the home folder (never to the file-system root).
String ApplicationSupportFolder();
String SharedUserDataFolder();

// The user's Documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in the XDG
// config folder ($XDG_CONFIG_HOME, else ~/.config), else ~/Documents.
String DocumentsFolder();

// The value of key (such as "XDG_DOCUMENTS_DIR") in the text of a user-dirs.dirs file,
// with "$HOME" expanded to home (UTF-8 in and out). Empty when the key is missing or
// its value is neither "$HOME/..." nor an absolute path. The last assignment wins.
std::string UserDirsLookup(std::string_view fileText, std::string_view key, std::string_view home);

}  // namespace plat
