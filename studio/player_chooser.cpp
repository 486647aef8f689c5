/*
 * Keeps the list of players as the .dat files of the profile folder and switches the game from one
 * player to another. CreateProfile replaces the object in currentProfile, while MakeCurrent
 * renames and reloads the object already there; both end with IniUpdate. FillList rereads the
 * folder and finds the selection again by the current profile's name, so DeleteConfirmed and
 * NameEntered change the files first and refill afterwards.
 */
#include "studio/player_chooser.h"

#include <algorithm>

#include "framework/game.h"
#include "framework/widgets/player_name.h"
#include "platform/core/object.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "studio/game_text.h"
#include "studio/profile.h"

StringArray zqListPlayers(const String& profileFolder) {
    StringArray names;
    const auto entries = plat::ListFolder(profileFolder);
    if (!entries) return names;
    for (const String& entry : *entries) {
        if (entry == u"." || entry == u".." || entry == u".dat") continue;
        const size_t dot = entry.rfind(u'.');
        // Only the last dot counts and case matters: "a.b.dat" lists the player "a.b", while
        // "a.DAT" is passed over.
        if (dot == String::npos || entry.compare(dot + 1, String::npos, u"dat") != 0) continue;
        const String name = entry.substr(0, dot);
        if (ccIsUsablePlayerName(name) == 0) continue;
        // Folder and entry are joined without a separator, so profileFolder must already end in
        // one.
        if (plat::FileType(profileFolder + entry) != plat::kFileRegular) continue;
        names.push_back(name);
    }
    return names;
}

String zqPlayerFilePath(const String& name) {
    return plat::Deref(Game).ProfilePath + name + u".dat";
}

int CheckPlayerName(const String& name, String& errorText) {
    // A leading "." would make the player's file a hidden one.
    bool refused = ccIsUsablePlayerName(name) == 0 || name[0] == u'.';
    if (!refused) {
        if (auto existing = plat::OpenFile(zqPlayerFilePath(name), plat::OpenMode::Read)) {
            existing->Close();
            refused = true;
        }
    }
    if (!refused) {
        errorText.clear();
        return 1;
    }
    // Without GameText the message is empty even on a refusal, so callers must go by the -1.
    errorText = GameText ? GameText->FindString(u"Name Error") : String();
    return -1;
}

int CreateProfile(const String& name) {
    if (ccIsUsablePlayerName(name) == 0) return 0;
    TGame& game = plat::Deref(Game);
    game.ProfileName = name;
    if (currentProfile) {
        currentProfile->savedata.reset();
        currentProfile.reset();
    }
    // The hooks are set before Load, which without LoadFunction would read nothing and return 0.
    currentProfile = QMProfile::Create(name);
    currentProfile->SaveFunction = QMProfile::PlayerFileSave;
    currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    currentProfile->Load();
    game.IniUpdate(1);
    return 0;
}

String zqUsableLastPlayerName() {
    const String& name = plat::Deref(Game).ProfileName;
    return ccIsUsablePlayerName(name) != 0 ? name : String();
}

String QMPlayerList::Value() const {
    if (Index < 0 || Index >= static_cast<int>(Strings.size())) return String();
    return Strings[static_cast<size_t>(Index)];
}

int QMPlayerList::FillList() {
    Strings = zqListPlayers(plat::Deref(Game).ProfilePath);
    Index = -1;
    if (currentProfile) {
        const auto found = std::find(Strings.begin(), Strings.end(), currentProfile->Name);
        if (found != Strings.end()) Index = static_cast<int>(found - Strings.begin());
    }
    return 0;
}

int QMPlayerList::MakeCurrent(const String& name) {
    TGame& game = plat::Deref(Game);
    game.ProfileName = name;
    QMProfile& profile = plat::Deref(currentProfile);
    profile.Name = name;
    // The new player starts from a fresh record: what their files do not supply (a
    // damaged file, no game file) must not be the last player's progress, saved later
    // under the new name.
    if (QMProfile::NewSaveData) profile.savedata = QMProfile::NewSaveData();
    // No player is left to load when the list is empty: the name is cleared, and no
    // file named after nothing is read or written.
    if (!name.empty()) profile.Load();
    game.IniUpdate(1);
    return 0;
}

int QMPlayerList::OKClick() {
    const String chosen = Value();
    if (chosen.empty()) return 0;
    MakeCurrent(chosen);
    return 1;
}

int QMPlayerList::CancelClick() {
    // After the current player was deleted: with "Ann" and "Bob" left in that order, "Ann" takes
    // over; with nobody left, the name becomes empty.
    if (currentProfile &&
        std::find(Strings.begin(), Strings.end(), currentProfile->Name) == Strings.end()) {
        MakeCurrent(Strings.empty() ? String() : Strings.front());
    }
    return 0;
}

int QMPlayerList::CreateRefused() const {
    // With Limit 10, nine players still allow a tenth, and ten refuse another.
    return Limit > 0 && static_cast<int>(Strings.size()) >= Limit ? 1 : 0;
}

int QMPlayerList::DeleteCheck() const {
    if (Value().empty()) return 0;
    return Strings.size() == 1 ? 1 : 2;
}

int QMPlayerList::DeleteConfirmed() {
    const String name = Value();
    if (name.empty()) return 0;
    if (ccIsUsablePlayerName(name) != 0) plat::DeleteFile(zqPlayerFilePath(name));
    if (CustomDeleteFunction) CustomDeleteFunction(*this);
    Index = -1;
    // Deleting some other player leaves the current one selected; once the current one's own file
    // is gone, Index stays -1 and CancelClick picks the replacement.
    return FillList();
}

int QMPlayerList::NameEntered(const String& typed) {
    String name = typed;
    if (UpperFirstChar != 0 && !name.empty()) name[0] = plat::UpperChar(name[0]);
    // Creating comes before FillList, which can then find and select the new current profile's
    // name.
    if (CreateProfileFunc) CreateProfileFunc(name);
    return FillList();
}
