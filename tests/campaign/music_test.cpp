/*
 * Checks which song the gameplay object asks for, and when, by comparing the list of loads that
 * the fake game records with the five-song rotation. A test puts the song state in place, starts a
 * level or asks for music, and lets ticks carry time forward; a track's end is a flag raised on
 * the fake clock, so no audio plays. Through all of it CurrentMusicSong holds the song that comes
 * next, not the one playing, and -1 asks for a random one. The level is told twice, by the
 * campaign progress and by the CurrentLevelFileNumbers hook, and different rules read each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "platform/system/random.h"
#include "platform/system/recording_system.h"

namespace {

// The level screen's tick on the fake clock: 10 ms pass, the game object notices a
// finished track the way its window check does, then the shell steps.
class MusicTest : public camptest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        Game->Music = 1;
        Game->SoundDriver = u"OpenAL";
        Game->MusicFileName = u"none";
    }
    void Tick() {
        clock->Advance(10);
        // A load made by Logic is noticed one tick later, so with songMs at 300 a song ends 310 ms
        // after its load. Only a change in the count is seen: a test that clears the loads sets
        // startedLoads to 0 too, or a new load that brings back the old count would pass
        // unnoticed.
        if (game->loads.size() != startedLoads) {
            startedLoads = game->loads.size();
            songStart = clock->MilliSecs();
        }
        // A looped track never ends here, and with music off no end is signalled, so such a test
        // must set MusicStopped itself.
        if (Game->Music && Game->MusicLooped == 0 && !game->loads.empty() &&
            clock->MilliSecs() - songStart >= songMs)
            Game->MusicStopped = 1;
        gameplay->Logic();
    }
    // Ticks until the n-th further song has started (or a minute has passed).
    void RunSongs(size_t n) {
        // Running out of ticks raises no failure here; the caller's comparison of the loads has to
        // show the shortage.
        const size_t target = game->loads.size() + n;
        for (int t = 0; t < 6000 && game->loads.size() < target; ++t) Tick();
    }
    // A level start as the level start sequence makes it.
    void StartLevel(int chapter, int level) {
        progress->CurrentChapter = chapter;
        progress->CurrentLevel = level;
        // The hook outlives this call, so the lambda copies both numbers.
        TGamePlay::CurrentLevelFileNumbers = [=] { return std::pair{chapter, level}; };
        // Without this a level that follows a level would keep its song and pick none.
        gameplay->forcePlayMusic = 1;
        gameplay->beforeLevel->Init(u"level");
    }
    size_t startedLoads = 0;
    int songStart = 0;
    int songMs = 300;
};

using Songs = std::vector<std::string>;

TEST_F(MusicTest, TheFirstSongIsRandomAndTheCycleGoesOnFromIt) {
    plat::SeedRnd(4242);
    StartLevel(2, 3);
    RunSongs(6);
    // The farm's own draws (growth times, lives) come before the song's, so the first
    // song is read from what was played; it must be one of the five.
    ASSERT_FALSE(game->loads.empty());
    // The digit stands at index 5 of a name such as "music4.ogg".
    const int first = game->loads.front()[5] - '0';
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 5);
    Songs expected;
    // One load from the level start and six more make seven. With first = 4 the list is 4, 5, 1,
    // 2, 3, 4, 5, and the next song is (3 + 7) % 5 + 1 = 1.
    for (int i = 0; i < 7; ++i)
        expected.push_back("music" + std::to_string((first - 1 + i) % 5 + 1) + ".ogg");
    EXPECT_EQ(game->loads, expected);
    EXPECT_EQ(gameplay->CurrentMusicSong, (first - 1 + 7) % 5 + 1);
}

TEST_F(MusicTest, TheFirstCampaignLevelRepeatsSongOneInTheEasyModes) {
    const struct {
        int mode;
        Songs songs;
    } cases[] = {
        {0, {"music1.ogg", "music1.ogg", "music1.ogg"}},
        {1, {"music1.ogg", "music1.ogg", "music1.ogg"}},
        {2, {"music1.ogg", "music2.ogg", "music3.ogg"}},
        {4, {"music1.ogg", "music2.ogg", "music3.ogg"}},
    };
    for (const auto& c : cases) {
        // Each mode starts afresh: no loads, no track name that could count as already playing,
        // and no song left over from the mode before.
        game->loads.clear();
        startedLoads = 0;
        Game->MusicFileName = u"none";
        gameplay->CurrentMusicSong = -1;
        gameType = c.mode;
        StartLevel(1, 1);
        RunSongs(2);
        EXPECT_EQ(game->loads, c.songs) << "mode " << c.mode;
    }
    // Once the player has moved on to the next level, song 2 follows song 1.
    game->loads.clear();
    startedLoads = 0;
    Game->MusicFileName = u"none";
    gameType = 1;
    StartLevel(1, 1);
    // Only the progress moves on; the hook still reports level file 1.1. Song 2 following shows
    // that the repeat of song 1 depends on the progress.
    progress->CurrentLevel = 2;
    RunSongs(1);
    EXPECT_EQ(game->loads, (Songs{"music1.ogg", "music2.ogg"}));
}

TEST_F(MusicTest, AnUnopenableSongIsSkippedAndWithNoneThereIsSilence) {
    progress->CurrentChapter = 2;
    progress->CurrentLevel = 3;
    game->missing = {"music3.ogg"};
    gameplay->CurrentMusicSong = 2;
    gameplay->PlayIngameMusic();
    // The failed try at music3 is recorded as a load too, so three loads mean two songs that
    // opened.
    for (int t = 0; t < 6000 && game->loads.size() < 3; ++t) Tick();
    EXPECT_EQ(game->loads, (Songs{"music2.ogg", "music3.ogg", "music4.ogg"}))
        << "song 4 follows song 2 at once";
    EXPECT_EQ(Game->MusicStopped, 0);

    game->missing = {"music1.ogg", "music2.ogg", "music3.ogg", "music4.ogg", "music5.ogg"};
    game->loads.clear();
    Game->MusicStopped = 1;
    for (int t = 0; t < 1000; ++t) Tick();
    EXPECT_EQ(game->loads.size(), 5u) << "once round the five, then nothing";
    int logged = 0;
    for (const String& line : plat::RecordedSystem()->Lines())
        logged += line.find(u"Could not open the song") != String::npos ? 1 : 0;
    // The log covers the whole test: music3 fails in both halves but is logged only the first
    // time.
    EXPECT_EQ(logged, 5) << "music3 once, and the four others once each";
    EXPECT_EQ(gameplay->MusicUnplayable, 1);
    // A song asked for again tries once more; one that opens ends the silence.
    game->missing.erase("music2.ogg");
    // No tick runs before the checks, so this single call must itself get to the one song that
    // opens.
    gameplay->PlayIngameMusic();
    EXPECT_EQ(gameplay->MusicUnplayable, 0);
    EXPECT_EQ(game->loads.back(), "music2.ogg");
}

TEST_F(MusicTest, ASongThatIsPlayingCarriesOnExceptSongOneOnTheFirstLevel) {
    gameplay->PlayStreamMusic(u"music3.ogg", 0, 0);
    gameplay->PlayStreamMusic(u"music3.ogg", 0, 0);
    EXPECT_EQ(game->loads, Songs{"music3.ogg"});
    // The last argument forces a restart even though the same track is still playing.
    gameplay->PlayStreamMusic(u"music3.ogg", 0, 1);
    EXPECT_EQ(game->loads.size(), 2u);
    // A finished track of the same name starts again.
    Game->MusicStopped = 1;
    gameplay->PlayStreamMusic(u"music3.ogg", 0, 0);
    EXPECT_EQ(game->loads.size(), 3u);
    // The comparison is exact.
    gameplay->PlayStreamMusic(u"Music3.ogg", 0, 0);
    EXPECT_EQ(game->loads.size(), 4u);
    gameType = 0;
    StartLevel(1, 1);
    // The level start repeats with song 1 still playing, and it loads again where another song
    // would carry on.
    StartLevel(1, 1);
    EXPECT_EQ(game->loads, (Songs{"music3.ogg", "music3.ogg", "music3.ogg", "Music3.ogg",
                                  "music1.ogg", "music1.ogg"}));
}

TEST_F(MusicTest, StreamingStopsTheOldTrackAndDropsTheWholeFileMusic) {
    Game->MusicSample = std::make_shared<plat::Sound>(std::vector<short>(4), 1, 22050, false);
    Game->MusicFadeInCounter = 5;
    Game->MusicFadeOutCounter = 7;
    gameplay->PlayStreamMusic(u"title.ogg", 1, 1);
    EXPECT_EQ(game->stops, 1);
    EXPECT_FALSE(Game->MusicSample);
    EXPECT_EQ(Game->MusicLooped, 1);
    EXPECT_EQ(Game->MusicFileName, u"title.ogg");
    EXPECT_EQ(Game->MusicFadeInCounter, 0.0f);
    EXPECT_EQ(Game->MusicFadeOutCounter, 0.0f);
    // The fades are cancelled also when the track carries on.
    Game->MusicFadeOutCounter = 7;
    gameplay->PlayStreamMusic(u"title.ogg", 1, 0);
    EXPECT_EQ(Game->MusicFadeOutCounter, 0.0f);
    EXPECT_EQ(game->loads.size(), 1u);
}

TEST_F(MusicTest, WithMusicOffNothingFollowsButALevelStartRecordsItsSong) {
    Game->Music = 0;
    gameplay->CurrentMusicSong = 4;
    TGamePlay::CurrentLevelFileNumbers = [] { return std::pair{3, 2}; };
    progress->CurrentChapter = 3;
    gameplay->forcePlayMusic = 1;
    gameplay->beforeLevel->Init(u"level");
    EXPECT_EQ(Game->MusicFileName, u"music4.ogg");
    EXPECT_EQ(Game->MusicRestart, 1);
    EXPECT_EQ(gameplay->CurrentMusicSong, 5);
    game->loads.clear();
    // Raised by hand, since Tick signals no end while music is off.
    Game->MusicStopped = 1;
    for (int t = 0; t < 100; ++t) Tick();
    EXPECT_TRUE(game->loads.empty());
}

TEST_F(MusicTest, WithoutAnAudioDriverTheGameIsSilentAndTheRotationMovesOn) {
    for (const char16_t* driver : {u"None", u""}) {
        Game->SoundDriver = driver;
        gameplay->CurrentMusicSong = 5;
        Game->MusicFadeInCounter = 3;
        gameplay->PlayIngameMusic();
        EXPECT_TRUE(game->loads.empty());
        EXPECT_EQ(Game->MusicFadeInCounter, 0.0f);
        // The rotation wraps from 5 to 1 although nothing was loaded.
        EXPECT_EQ(gameplay->CurrentMusicSong, 1);
    }
}

TEST_F(MusicTest, ALevelAfterALevelKeepsItsSong) {
    gameplay->ScreenList->ReadList(*camptest::StreamOf("V1\nCOMIC=1\nLEVEL=002\nLEVEL=003\n"));
    // The numbers stay off 1.1, which would force song 1 instead of the 3 set below.
    TGamePlay::CurrentLevelFileNumbers = [] { return std::pair{1, 2}; };
    gameplay->CurrentMusicSong = 3;
    // Entry 1 is the comic, so the level at 2 picks a song and the level at 3 keeps it.
    for (int index = 1; index <= 3; ++index) gameplay->ScreenList->SetNextScreen(index);
    EXPECT_EQ(game->loads, Songs{"music3.ogg"});
    // Unless the shell asks for music, and it asks once.
    gameplay->forcePlayMusic = 1;
    gameplay->ScreenList->SetNextScreen(3);
    EXPECT_EQ(gameplay->forcePlayMusic, 0);
    EXPECT_EQ(game->loads, (Songs{"music3.ogg", "music4.ogg"}));
}

TEST_F(MusicTest, GetNewSongStartsSongOneOnTheFirstLevelFileInEveryMode) {
    TGamePlay::CurrentLevelFileNumbers = [] { return std::pair{1, 1}; };
    gameplay->CurrentMusicSong = 4;
    gameType = 3;
    EXPECT_EQ(gameplay->GetNewSong(), 1);
    TGamePlay::CurrentLevelFileNumbers = [] { return std::pair{1, 2}; };
    // Getting 4 back shows that the forced song 1 left CurrentMusicSong untouched.
    EXPECT_EQ(gameplay->GetNewSong(), 4);
    gameplay->CurrentMusicSong = -1;
    for (int i = 0; i < 50; ++i) {
        const int song = gameplay->GetNewSong();
        EXPECT_GE(song, 1);
        EXPECT_LE(song, 5);
    }
}

TEST_F(MusicTest, TheWholeFileBackEndKeepsTheSameRotation) {
    Game->SoundDriver = u"None";
    gameplay->CurrentMusicSong = 2;
    gameplay->PlayIngameMusicLinux();
    EXPECT_EQ(gameplay->CurrentMusicSong, 3);
    EXPECT_TRUE(game->loads.empty());
}

}  // namespace
