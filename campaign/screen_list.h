// The story campaign: the fixed sequence of levels, comics, bonus games, chapter maps
// and the end, read once from "main.ini" in the resource archive, and the switch to an
// entry of it.
#pragma once

#include <functional>
#include <memory>

#include "framework/screen.h"
#include "platform/core/list.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class TCurrentScreen {
public:
    static constexpr int SCREENTYPE_LEVEL = 1;
    static constexpr int SCREENTYPE_COMIC = 2;
    static constexpr int SCREENTYPE_MAP = 3;
    static constexpr int SCREENTYPE_BONUS = 4;
    static constexpr int SCREENTYPE_VERSION = 5;
    static constexpr int SCREENTYPE_END = 6;

    virtual ~TCurrentScreen() = default;

    int ScreenType = 0;
    String ScreenValue;
    // The line of "main.ini" the entry was read from, counted from 1; 0 for none.
    int Line = 0;

    virtual int Clear();
};
using TCurrentScreenRef = std::shared_ptr<TCurrentScreen>;

class TLevelData;

// How many comics, chapter maps and bonus games there are: a comic, map or bonus entry
// names one of them by its number from 1.
struct ScreenNumbers {
    int comics = 0;
    int maps = 0;
    int bonusGames = 0;
};

// The screens a comic, bonus, map or end entry switches to live in the front end,
// which installs these: `screen` gives the screen of an entry type (none: no screen
// change), `init` prepares it once it is the destination (the comic's number with its
// way back to the campaign, the bonus game's number, the chapter and the money; the
// title screen gets none).
struct CampaignScreens {
    std::function<std::shared_ptr<TScreen>(int screenType)> screen;
    std::function<void(int screenType, int number, int money)> init;
    // The trophy counters a chapter map below 3 resets, and those of one game the end
    // resets; their owner installs them.
    std::function<void()> resetMapCounters;
    std::function<void()> resetGameCounters;
    // The level file reader: a new level data for a name, rodents left alone.
    std::function<std::shared_ptr<TLevelData>(const String& name)> levelData;
};

class TScreenList {
public:
    virtual ~TScreenList() = default;

    std::shared_ptr<plat::TList<TCurrentScreen>> List;
    String ListVersion;
    TCurrentScreenRef PreviousScreen;
    TCurrentScreenRef CurrentScreen;

    static CampaignScreens Screens;

    virtual int Clear();
    // Reads "main.ini" from the archive manager; missing is fatal. Returns 1.
    virtual int LoadList();
    // Switches to the entry at index (see the campaign state's ScreenListIndex).
    virtual int SetNextScreen(int index);
    virtual String GetCurrentLevelNo();
    virtual std::shared_ptr<TLevelData> GetNextOrderLevelData();

    // The reading itself, on any stream: what LoadList does after finding the file.
    int ReadList(plat::Stream& stream);
    // What makes the list unplayable, empty when it can be played: the version "V1",
    // at least 7 entries (the end entry resumes a finished game at entry 6), every
    // comic, map and bonus entry's number one of those there are (the entry's line is
    // named), a level, and the end entry last.
    String CheckList(const ScreenNumbers& numbers) const;
    // What level file the list names but the archive lacks, empty when it has them all:
    // every level entry's file in every mode that steps through the list (the entry's
    // line and the file are named). inArchive tells whether an item of that name is there.
    String CheckLevelFiles(const std::function<bool(const String& item)>& inArchive) const;

private:
    // The switch to a comic, bonus, map or end entry's screen.
    void ChangeScreen(int screenType, int number, int money);
    // A campaign index that names no entry: logged, and back to the title.
    void NoEntryAt(int index);
};
