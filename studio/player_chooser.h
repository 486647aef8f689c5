// The players and the player chooser's decisions, apart from its dialog: a player is
// one file, Game.ProfilePath + name + ".dat", and the list is the profile folder
// itself, in the order the file system yields it.
//
// Every name that is about to become a path passes the one player-name rule
// (framework/widgets/player_name.h) first; a name that fails is never used as one.
#pragma once

#include <functional>

#include "framework/string_helpers.h"
#include "platform/core/string.h"

// The profile folder's players: every entry whose extension (after the last ".") is
// exactly "dat", without it; ".", "..", ".dat", folders and names the rule refuses are
// left out.
StringArray zqListPlayers(const String& profileFolder);
// The player file of a name: Game.ProfilePath + name + ".dat".
String zqPlayerFilePath(const String& name);

// The check hook of the new-player prompt: -1 with errorText = the game text "Name
// Error" when the name's player file exists or the name cannot be a file name, else 1
// with errorText empty.
int CheckPlayerName(const String& name, String& errorText);
// Makes a new current profile for the name with the game's player-file hooks, loads it
// (which writes a new player's file) and records the name in the settings file.
// Returns 0; a name that cannot be a file name changes nothing.
int CreateProfile(const String& name);
// Game.ProfileName when it names a usable player, else "" (no usable last player).
String zqUsableLastPlayerName();

// The list, selection and actions of the player-list dialog. The dialog shows Strings
// and feeds the selection and button presses in; it closes itself after OKClick
// returns 1 and after CancelClick.
class QMPlayerList {
public:
    StringArray Strings;
    int Index = -1;  // -1: nothing selected
    int Limit = 10;  // the most players the list may hold; 0: no limit
    int UpperFirstChar = 1;
    // Runs after a player's file was deleted, while the selection still names it.
    std::function<int(QMPlayerList&)> CustomDeleteFunction;
    // Makes the named player and makes it current.
    std::function<int(const String&)> CreateProfileFunc = CreateProfile;

    virtual ~QMPlayerList() = default;
    // The selected name, "" when none.
    String Value() const;
    // Lists the profile folder and selects the current player when it is listed.
    virtual int FillList();
    // Without a selection 0; else the selected player becomes current (same profile
    // object, renamed and reloaded), the settings file names it, and 1.
    virtual int OKClick();
    // When the current player is no longer listed, the first listed one becomes
    // current. Returns 0.
    virtual int CancelClick();
    // 1 when Create must show the "no more players" message instead of the prompt.
    int CreateRefused() const;
    // What Delete opens: 0 nothing (no selection), 1 the message that one player must
    // stay, 2 the confirmation.
    int DeleteCheck() const;
    // The confirmed delete: the selected player's file, the delete hook, then a fresh
    // list without a selection.
    virtual int DeleteConfirmed();
    // A name the prompt accepted: first character upper-cased (with UpperFirstChar),
    // created and made current, and the list refilled.
    virtual int NameEntered(const String& typed);

private:
    int MakeCurrent(const String& name);
};
