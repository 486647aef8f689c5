// The game object's data folders, its per-user folder and the player-profile folder.
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/string_helpers.h"
#include "framework/utilities.h"
#include "platform/io/filesystem.h"
#include "platform/io/save.h"
#include "platform/services.h"
#include "platform/system/system_services.h"

namespace {
bool CanList(const String& folder) {
    return plat::ListFolder(folder).has_value();
}

// The text after the last "." of a file name; empty when it has none.
String NameExtension(const String& name) {
    const size_t dot = name.rfind(u'.');
    return dot == String::npos ? String() : name.substr(dot + 1);
}

bool IsProfileFile(const String& name) {
    return name != u"." && name != u".." && NameExtension(name) == u"dat";
}
}  // namespace

int TGame::SetDefaultPaths() {
    // The data lie where the platform installed them (the counterpart of a bundle's
    // resource folder).
    if (DataInAppBundle == 1) DataPrefix = ccAddSlash(plat::FromUtf8(plat::Platform().dataPrefix));
    SetImagePath(DataPrefix + u"data/graphics");
    SetSoundPath(DataPrefix + u"data/sound");
    SetMusicPath(DataPrefix + u"data/music");
    SetSpeechPath(DataPrefix + u"data/speech");
    SetMenuPath(DataPrefix + u"data/menus");
    SetProfilePath(UseCorrectPath == 0 ? DataPrefix + u"data/profiles" : String(u"profiles"));
    SetTextPath(DataPrefix + u"data/text");
    SetLevelsPath(DataPrefix + u"data/levels");
    return 0;
}

int TGame::SetSubPath(const String& subPath, int inUserFolder) {
    SubPath = subPath.empty() ? String() : ccAddSlash(subPath);
    if (UseCorrectPath == 1) {
        const String own = ccAddSlash(ccGetMacProfileUserDataFolder()) + SubPath;
        if (inUserFolder != 0) {
            SubPath = own;
        } else {
            // The shared folder only when the game's own folder in it already exists.
            const String shared = ccAddSlash(ccGetSharedUserDataFolder()) + SubPath;
            SubPath = CanList(shared) ? shared : own;
        }
        ApplySubPath();
    }
    ccErrorPath = SubPath;
    return 0;
}

int TGame::SetSubPathWrapper(const String& subPath, int inUserFolder) {
    SetDefaultPaths();
    SetSubPath(subPath, inUserFolder);
    // One copy at a time owns the per-user folder: a second one would interleave its
    // settings, markers and saves with ours. Taken before the markers are looked at.
    if (UseCorrectPath == 1 && !plat::AcquireSingleInstanceLock(SubPath)) {
        plat::ShowMessageBox(kApplicationTitle,
                             u"Bramblewick Deza is already running. This copy will close now.");
        throw SecondCopyRunning();
    }
    // Saves that a kill or a power cut stopped half-way left their temporary files;
    // now that no other copy can be saving here, they go.
    if (UseCorrectPath == 1) {
        plat::RemoveSaveLeftovers(SubPath);
        plat::RemoveSaveLeftovers(ProfilePath);
    }
    return 0;
}

int TGame::ApplySubPath() {
    return SetProfilePath(SubPath + ProfilePath);
}

int TGame::SetImagePath(const String& folder) {
    ImagePath = ccAddSlash(folder);
    return 0;
}
int TGame::SetSoundPath(const String& folder) {
    SoundPath = ccAddSlash(folder);
    return 0;
}
int TGame::SetMusicPath(const String& folder) {
    MusicPath = ccAddSlash(folder);
    return 0;
}
int TGame::SetSpeechPath(const String& folder) {
    SpeechPath = ccAddSlash(folder);
    return 0;
}
int TGame::SetMenuPath(const String& folder) {
    MenuPath = ccAddSlash(folder);
    return 0;
}
int TGame::SetProfilePath(const String& folder) {
    ProfilePath = ccAddSlash(folder);
    return 0;
}
int TGame::SetTextPath(const String& folder) {
    TextPath = ccAddSlash(folder);
    return 0;
}
int TGame::SetLevelsPath(const String& folder) {
    LevelsPath = ccAddSlash(folder);
    return 0;
}

int TGame::DeleteAllProfiles() {
    const auto names = plat::ListFolder(ProfilePath);
    if (!names) return 0;
    for (const String& name : *names) {
        if (IsProfileFile(name)) plat::DeleteFile(ProfilePath + name);
    }
    return 0;
}

int TGame::ProfileFolderInUse() {
    const auto names = plat::ListFolder(ProfilePath);
    if (!names) {
        ccRunTimeError(u"Failed to read directory '" + ProfilePath + u"'", 1);
        return 0;
    }
    for (const String& name : *names) {
        if (name != u".dat" && IsProfileFile(name)) return 1;
    }
    return 0;
}
