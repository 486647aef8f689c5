// The play shell: the one object that owns everything a level needs apart from the
// on-screen interface (the campaign list, the level start, the play controller, the
// shop, the spell book, the level windows and the farm's effects), with the small
// state machine that decides each tick whether the farm is played or the campaign
// moves on, and the music of the levels. The level screen steps and draws it.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "campaign/before_level.h"
#include "campaign/customer_list_window.h"
#include "campaign/dize_shop.h"
#include "campaign/level_complete_window.h"
#include "campaign/level_failed_window.h"
#include "campaign/level_start_window.h"
#include "campaign/level_windows.h"
#include "campaign/screen_list.h"
#include "campaign/spell_book.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "framework/screen.h"
#include "platform/core/string.h"

class TGamePlay {
public:
    static constexpr int GameStateBeforeLevel = 0;
    static constexpr int GameStatePlaying = 1;
    static constexpr int GameStateLevelComplete = 2;
    static constexpr int GameStateNotInProgress = 3;
    static constexpr int GameStateSetNextScreen = 4;
    static constexpr int MUSIC_INGAME_SONGS_COUNT = 5;

    TGamePlay();
    virtual ~TGamePlay();

    int gameState = GameStatePlaying;
    std::shared_ptr<TScreenList> ScreenList;
    int HasBeenSetToNextScreen = 0;
    std::shared_ptr<TBeforeLevel> beforeLevel;
    std::shared_ptr<TLevelComplete> levelComplete;
    std::shared_ptr<TFarmplay> farmplay;
    std::shared_ptr<TDizeShop> DizeShop;
    std::shared_ptr<TSpellbook> spellbook;
    std::shared_ptr<TRoundStartWindow> RoundStartWindow;
    std::shared_ptr<TRoundEndWindow> RoundEndWindow;
    std::shared_ptr<TRoundFailedWindow> RoundFailedWindow;
    std::shared_ptr<TCustomerListWindow> CustomerListWindow;
    std::shared_ptr<TEffectHandler> effectHandler;
    int CurrentMusicSong = -1;
    int JustStartedNewGame = 0;
    int forcePlayMusic = 0;
    // Set when no song of the rotation could be opened: the ticks then start nothing
    // until a song is asked for again.
    int MusicUnplayable = 0;

    virtual int Clear() { return 0; }
    virtual int Init();
    virtual int Logic();
    virtual int LogicMusic();
    virtual int LogicSetNextScreen();
    virtual int LogicPlaying();
    virtual int LogicLevelComplete();
    virtual int Draw();
    virtual int DrawPlaying();
    virtual int DrawLevelComplete();
    virtual int PlayIngameMusic();
    virtual int PlayIngameMusicNormal();
    virtual int PlayIngameMusicLinux();
    virtual int PlayStreamMusic(const String& name, int looped, int forceRestart);
    virtual int PlayStreamMusicNormal(const String& name, int looped, int forceRestart);
    virtual int PlayStreamMusicLinux(const String& name, int looped, int forceRestart);
    virtual int GetNewSong();

    // What the shell asks of the level screen's interface and of the front end, which
    // sit above it and install these. Unset: no menu or dialog open, and no screen
    // under a fade shows the farm.
    // True while the pause menu or an interface dialog holds the farm still.
    static std::function<bool()> InterfaceHoldsPlay;
    // True when a fade towards this screen keeps the farm visible under it.
    static std::function<bool(const std::shared_ptr<TScreen>&)> FarmShowsUnderFadeTo;
    // The chapter and level number of the running game's level file; unset: none (0, 0).
    static std::function<std::pair<int, int>()> CurrentLevelFileNumbers;

private:
    // Songs that could not be opened, each logged once.
    std::set<String> unopenedSongs_;
};

extern std::shared_ptr<TGamePlay> gameplay;
