// The game object's initialisation, its settings file and the clean-exit markers.
//
// The markers: "goodexit.dat" is written by the shutdown, "inichanged.dat" by every
// saved change of a setting. Finding the second without the first at start means the
// last run changed a setting and then died, so the settings are rebuilt from the seed
// (the setting may be what killed it), keeping only the player's name.
#include <array>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/ini_file.h"
#include "framework/logic_clock.h"
#include "framework/numeric_helpers.h"
#include "framework/probes.h"
#include "framework/sections.h"
#include "framework/string_helpers.h"
#include "framework/utilities.h"
#include "platform/audio/audio.h"
#include "platform/core/string_util.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"

namespace {

// How a number is taken from the file: as it stands, or brought into what the game can
// use, so that a damaged or hand-edited file still gives a window and sane volumes.
enum class Reading {
    AsWritten,
    // 0 is a window, every other value full screen: the display knows only 0 and 1.
    OnOff,
    // A volume, kept within 0 to 100 as the volume operations keep it.
    Percent,
};

// One key of the settings file and the field it mirrors (an int or a string).
struct SettingsKey {
    const char16_t* key;
    int TGame::*number;
    String TGame::*text;
    Reading reading = Reading::AsWritten;
};

// The file's keys in their fixed order. "Version No" is written from VERSION_NO.
const std::array<SettingsKey, 23> kSettingsKeys{{
    {u"Version No", nullptr, &TGame::VersionNumber},
    {u"Full Screen", &TGame::FullScreen, nullptr, Reading::OnOff},
    {u"Sound", &TGame::Sound, nullptr},
    {u"Music", &TGame::Music, nullptr},
    {u"Speech", &TGame::Speech, nullptr},
    {u"Sound Volume", &TGame::SoundVolume, nullptr, Reading::Percent},
    {u"Music Volume", &TGame::MusicVolume, nullptr, Reading::Percent},
    {u"Speech Volume", &TGame::SpeechVolume, nullptr, Reading::Percent},
    {u"Fade", &TGame::Fade, nullptr},
    {u"Particles", &TGame::Particles, nullptr},
    {u"Portal Splash", &TGame::PortalSplash, nullptr},
    {u"Portal Splash2", &TGame::PortalSplash2, nullptr},
    {u"Intro", &TGame::IntroShow, nullptr},
    {u"VSync", &TGame::VSync, nullptr},
    {u"Driver", &TGame::Driver, nullptr},
    {u"Sound Driver", nullptr, &TGame::SoundDriver},
    {u"Full Screen Process Priority", &TGame::FullScreenProcess, nullptr},
    {u"Full Screen Thread Priority", &TGame::FullScreenThread, nullptr},
    {u"Windowed Process Priority", &TGame::WindowedProcess, nullptr},
    {u"Windowed Thread Priority", &TGame::WindowedThread, nullptr},
    {u"Profile Name", nullptr, &TGame::ProfileName},
    {u"Region", &TGame::Region, nullptr},
    {u"Sub-Region", &TGame::SubRegion, nullptr},
}};

// The settings file's path without ".ini": the application's name in the per-user
// folder, or beside the application.
String SettingsBase(const TGame& game) {
    const String application = ccAppFileNonDebug();
    if (game.UseCorrectPath == 1) return game.SubPath + plat::StripAll(application);
    return plat::StripExt(application);
}

String MarkerPath(const TGame& game, const String& name) {
    return (game.UseCorrectPath == 1 ? game.SubPath : String(u"data/")) + name;
}

String GoodExitMarker(const TGame& game) {
    return MarkerPath(game, u"goodexit.dat");
}

String ChangedMarker(const TGame& game) {
    return MarkerPath(game, u"inichanged.dat");
}

// An empty marker (an existing one is emptied); failures are ignored.
void MakeMarker(const String& path) {
    if (plat::CreateFile(path)) ccShareFileOSX(path);
}

// Whether the marker can be opened for reading and writing; it is closed again.
bool MarkerOpens(const String& path) {
    auto file = plat::OpenFile(path, plat::OpenMode::ReadWrite);
    if (!file) return false;
    file->Close();
    return true;
}

int ReadSetting(Reading reading, int value) {
    switch (reading) {
        case Reading::OnOff:
            return value != 0 ? 1 : 0;
        case Reading::Percent:
            ccRangeCheck100(value);
            return value;
        case Reading::AsWritten:
            break;
    }
    return value;
}

bool FolderListable(const String& folder) {
    return plat::ListFolder(folder).has_value();
}

}  // namespace

int TGame::IniFill() {
    Ini->Clear();
    for (const SettingsKey& entry : kSettingsKeys) {
        String value;
        if (entry.number)
            value = plat::IntToString(this->*entry.number);
        else if (entry.text == &TGame::VersionNumber)
            value = VERSION_NO;
        else
            value = this->*entry.text;
        Ini->Add(entry.key, value);
    }
    return 0;
}

int TGame::IniExtract() {
    for (const auto& line : *Ini) {
        if (!line) continue;
        for (const SettingsKey& entry : kSettingsKeys) {
            if (line->Name != plat::Upper(entry.key)) continue;
            if (entry.number)
                this->*entry.number = ReadSetting(entry.reading, plat::StringToInt(line->Value));
            else
                this->*entry.text = line->Value;
        }
    }
    return 0;
}

int TGame::IniUpdate(int makeChangedMarker) {
    IniFill();
    Ini->Save();
    if (makeChangedMarker != 0) MakeMarker(ChangedMarker(*this));
    return 0;
}

int TGame::MakeGoodExit() {
    if (Game) MakeMarker(GoodExitMarker(*Game));
    return 0;
}

int TGame::CheckGoodExit() {
    const String goodExit = GoodExitMarker(*this);
    const String changed = ChangedMarker(*this);
    if (MarkerOpens(goodExit)) {
        plat::DeleteFile(goodExit);
    } else if (MarkerOpens(changed) &&
               plat::ReadFileHead(SettingsBase(*this) + u".ini", 0).outcome !=
                   plat::ReadOutcome::Unreadable) {
        // (A settings file that cannot be read is not rebuilt over: Init reports it.)
        const String base = SettingsBase(*this);
        const String settings = base + u".ini";
        const String profile = ccReadIniLine(settings, u"profile name");
        plat::DeleteFile(settings);
        // The seed is only read: it may lie in a read-only install.
        if (!ccWriteIniLine(DataPrefix + u"data/default.ini", settings, u"PROFILE NAME", profile)) {
            // Without a readable seed the defaults are written, and the player's name
            // is still kept.
            ProfileName = profile;
            Ini->FileName = base;
            IniUpdate(0);
        }
        ShowAlertAboveDisplay(u"Default ini file restored!");
    }
    plat::DeleteFile(changed);
    return 0;
}

int TGame::Init(int soundDriverChoice, int /*unused*/) {
    DebugInt = 1;
    plat::SeedRnd(plat::MilliSecs());

    FixedRateLogic->Label = u"Ticks   ";
    LogicTime->Label = u"Logic   ";
    DrawTime->Label = u"Draw    ";
    CodeTime->Label = u"Code    ";
    FPS->Label = u"FPS     ";

    if (UseCorrectPath == 1) {
        DebugInt = 1001;
        if (!FolderListable(SubPath)) {
            DebugInt = 1002;
            if (!plat::CreateFolder(SubPath, true))
                ccRunTimeError(u"Cannot create shared data folder " + SubPath, 1);
            plat::ShareFoldersUpTo(SubPath, ccAddSlash(ccGetMacProfileUserDataFolder()));
        }
    }

    DebugInt = 3;
    Ini->FileName = SettingsBase(*this);
    DebugInt = 4;
    IniFill();
    DebugInt = 5;
    const String settings = Ini->FileName + u".ini";
    const String seed = DataPrefix + u"data/default.ini";
    const auto copySeed = [&] {
        if (plat::FileType(seed) != plat::kFileRegular) return false;
        DebugInt = 5001;
        if (!plat::CopyFile(seed, settings)) return false;
        ccShareFileOSX(settings);
        return true;
    };
    // Only a file that is not there at all is made from the seed (a link loop or a
    // file in a folder that cannot be searched is there, only unreadable).
    if (plat::ReadFileHead(settings, 0).outcome == plat::ReadOutcome::Missing) copySeed();
    DebugInt = 5002;
    // A settings file that holds none of its keys (empty, cut before its first line,
    // or not a settings file at all) is no settings file: the game starts from the
    // seed, as on its first start, rather than from the bare start-up values.
    if (Ini->Read() == 0 && plat::FileType(settings) == plat::kFileRegular && copySeed())
        Ini->Read();
    // One that could not be read is left as it is (Read has said so).
    Ini->Save();
    DebugInt = 6;
    IniExtract();

    DebugInt = 6001;
    if (!FolderListable(ProfilePath)) {
        DebugInt = 6002;
        if (!plat::CreateFolder(ProfilePath))
            ccRunTimeError(u"Cannot create shared profiles folder " + ProfilePath, 1);
        else
            ccShareFileOSX(ProfilePath);
    }

    DebugInt = 7;
    SetFlipSync();
    DebugInt = 8;

    DebugInt = 8001;
    String first;
    if (soundDriverChoice == 1)
        first = u"FreeAudio";
    else if (soundDriverChoice == 2)
        first = u"DirectSound";
    else if (soundDriverChoice == 3)
        first = u"OpenAL Generic Software";
    else if (soundDriverChoice <= 0)
        first = SoundDriver == u"None" ? String(u"FreeAudio") : SoundDriver;
    if (!first.empty()) ChangeSoundDriver(first, 0);
    DebugInt = 8002;
    SoundDriver = u"OpenAL";
    ChangeSoundDriver(u"OpenAL", 0);

    DebugInt = 8004;
    FixedRateLogic->Create();

    DebugInt = 2;
    MusicChannel = plat::AllocChannel();
    SpeechChannel = plat::AllocChannel();
    EscapeChannel = plat::AllocChannel();
    DebugInt = 9;
    return 0;
}
