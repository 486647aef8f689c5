// The music of the levels: a rotation of five songs, each played once, the next one
// started when it ends; the campaign's very first level repeats song 1. Every screen
// starts its streamed track through PlayStreamMusic.
#include "campaign/game_play.h"
#include "dize/game_progress.h"
#include "framework/game.h"
#include "platform/core/string_util.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"
#include "studio/corvantis_game.h"

namespace {

String SongFile(int song) {
    return u"music" + plat::IntToString(song) + u".ogg";
}

// Relaxed or normal mode on chapter 1, level 1 of the campaign.
bool OnFirstCampaignLevel() {
    const int gameType = TGameProgress::RunningGameType();
    const TGameProgress* progress = TGameProgress::Running();
    return gameType >= 0 && gameType < 2 && progress && progress->CurrentChapter == 1 &&
           progress->CurrentLevel == 1;
}

// Steps 1 to 3 of both stream versions: false when nothing more is to be done.
bool MusicNeedsStarting(TGame& game, const String& name, int forceRestart) {
    game.MusicFadeInCounter = 0;
    game.MusicFadeOutCounter = 0;
    if (forceRestart == 0 && name == game.MusicFileName && game.MusicStopped == 0) return false;
    return !(game.SoundDriver.empty() || game.SoundDriver == u"None");
}

// The song was asked for with music on and an audio driver, and did not start: its
// restart is still pending.
bool SongDidNotOpen(const String& file) {
    if (!Game || Game->Music == 0 || Game->SoundDriver.empty() || Game->SoundDriver == u"None")
        return false;
    return Game->MusicFileName == file && Game->MusicRestart != 0;
}

}  // namespace

int TGamePlay::LogicMusic() {
    if (Game && Game->Music != 0 && Game->MusicStopped != 0 && MusicUnplayable == 0)
        PlayIngameMusic();
    return 0;
}

int TGamePlay::PlayIngameMusic() {
    return PlayIngameMusicNormal();
}

int TGamePlay::PlayStreamMusic(const String& name, int looped, int forceRestart) {
    return PlayStreamMusicNormal(name, looped, forceRestart);
}

// The rotation itself; `play` starts one file (not looped, restarted when asked).
template <typename Play>
static int RotateSongs(int& currentSong, Play&& play) {
    if (OnFirstCampaignLevel()) {
        play(SongFile(1), 1);
        currentSong = 2;
        return 0;
    }
    play(SongFile(currentSong), 0);
    ++currentSong;
    if (currentSong > TGamePlay::MUSIC_INGAME_SONGS_COUNT || currentSong < 1) currentSong = 1;
    return 0;
}

int TGamePlay::PlayIngameMusicNormal() {
    // A song that cannot be opened leaves the track "finished", so the next tick would
    // try it again at once: go on to the next song instead, at most once round.
    for (int tries = 0; tries < MUSIC_INGAME_SONGS_COUNT; ++tries) {
        String played;
        RotateSongs(CurrentMusicSong, [this, &played](const String& file, int restart) {
            played = file;
            PlayStreamMusic(file, 0, restart);
        });
        if (!SongDidNotOpen(played)) {
            MusicUnplayable = 0;
            return 0;
        }
        if (unopenedSongs_.insert(played).second)
            plat::PrintLine(u"Could not open the song " + Game->MusicPath + played);
        // The first level repeats its one song: there is no other to go on to.
        if (OnFirstCampaignLevel()) break;
    }
    MusicUnplayable = 1;
    return 0;
}

int TGamePlay::PlayIngameMusicLinux() {
    return RotateSongs(CurrentMusicSong, [this](const String& file, int restart) {
        PlayStreamMusicLinux(file, 0, restart);
    });
}

int TGamePlay::PlayStreamMusicNormal(const String& name, int looped, int forceRestart) {
    if (!Game || !MusicNeedsStarting(*Game, name, forceRestart)) return 0;
    auto* game = dynamic_cast<TCorvantisGame*>(Game.get());
    if (game) game->MusicStreamStop();
    Game->MusicSample.reset();
    Game->MusicLooped = looped;
    Game->MusicRestart = 1;
    Game->MusicFileName = name;
    if (game) {
        game->MusicStreamLoad(name, looped);
        game->MusicStreamPlay();
    }
    return 0;
}

int TGamePlay::PlayStreamMusicLinux(const String& name, int looped, int forceRestart) {
    if (!Game || !MusicNeedsStarting(*Game, name, forceRestart)) return 0;
    Game->MusicLoad(name, looped);
    Game->MusicPlay(1, 0, 0);
    return 0;
}

int TGamePlay::GetNewSong() {
    const auto [chapter, level] =
        CurrentLevelFileNumbers ? CurrentLevelFileNumbers() : std::pair<int, int>{0, 0};
    if (chapter == 1 && level == 1) return 1;
    if (CurrentMusicSong == -1) return plat::Rand(1, MUSIC_INGAME_SONGS_COUNT);
    return CurrentMusicSong;
}
