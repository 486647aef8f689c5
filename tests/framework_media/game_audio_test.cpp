// The game object's music, effects, speech, escape sound and their settings.
#include "framework/channels.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/ini_file.h"
#include "framework/logic_clock.h"
#include "platform/core/errors.h"
#include "tests/framework_media/media_test_support.h"

using namespace mediatest;

namespace {

// Sets up paths and channels by hand instead of starting the game, so each test drives single
// methods of the game object and reads the result from the fake channels or the settings file.
class GameAudio : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        game->Ini->FileName = dir.P("home/settings");
        game->SubPath = dir.P("home/");
        game->MusicPath = dir.P("install/data/music/");
        game->SoundPath = dir.P("install/data/sound/");
        // The channels are made after the base SetUp, which supplies the game object they are
        // stored in.
        game->MusicChannel = plat::AllocChannel();
        game->SpeechChannel = plat::AllocChannel();
        game->EscapeChannel = plat::AllocChannel();
        // Puts the home folder in place, as the settings file and the change marker are written
        // there.
        dir.Write("home/.keep", "");
        const auto wav = TinyWav();
        dir.Write("install/data/music/tune.wav", std::string(wav.begin(), wav.end()));
        speech = std::make_shared<TGameSound>();
        speech->sound = plat::LoadSound(std::span<const uint8_t>(wav.data(), wav.size()), 0);
        // One call of a Manage method then counts as one whole tick, which the counters below rely
        // on.
        Delta = 1.0f;
    }

    FakeChannel& Music() { return FakeAudio::Of(game->MusicChannel); }
    // Looks up the channel the game holds at the moment of the call. SpeechStop, StopChannels and
    // the end of a fade-out put a new one in its place, so tests keep their own pointer to the old
    // channel when they want to check it.
    FakeChannel& Speech() { return FakeAudio::Of(game->SpeechChannel); }
    // Nothing in these tests removes the marker again, so a check that it is absent has to come
    // before the first change that writes it.
    bool ChangedMarker() const { return dir.Exists("home/inichanged.dat"); }
    std::string SettingsText() const { return dir.Read("home/settings.ini"); }
    // Goes through game.get() because smart pointers have no ->* operator. The result of each call
    // is ignored.
    void Ticks(int n, int (TGame::*manage)()) {
        for (int i = 0; i < n; ++i) (game.get()->*manage)();
    }

    std::shared_ptr<TGameSound> speech;
};

}  // namespace

TEST_F(GameAudio, MusicVolumesAreClampedAndScaledByTheTrack) {
    game->MusicVolume = 25;
    game->CustomMusicVolume = 50;
    // 25 * 50 / 100 is 12.5, cut to 12. A track volume of 0 means no scaling rather than silence,
    // hence the 25 below.
    EXPECT_EQ(game->GetMusicVolume(), 12);
    game->CustomMusicVolume = 0;
    EXPECT_EQ(game->GetMusicVolume(), 25);
    game->MusicSetVolume(150, 0);
    EXPECT_EQ(game->MusicVolume, 100);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    game->MusicSetVolume(-5, 0);
    EXPECT_EQ(game->MusicVolume, 0);
    EXPECT_FALSE(dir.Exists("home/settings.ini"));
    // Starts from the 0 left by the clamped -5, so the result is 30. This call saves and leaves
    // the marker, while MusicSetVolume with 0 as its second argument did not write the settings.
    game->MusicChangeVolume(30);
    EXPECT_EQ(game->MusicVolume, 30);
    EXPECT_TRUE(ChangedMarker());
    EXPECT_NE(SettingsText().find("MUSIC VOLUME=30\r\n"), std::string::npos);
}

TEST_F(GameAudio, MusicFadesInFromJustAboveSilence) {
    game->MusicVolume = 100;
    game->MusicLoad(u"tune.wav", 1);
    // MusicLoad sets MusicRestart to ask for a start from the beginning, and MusicPlay clears it
    // once it has done so.
    EXPECT_EQ(game->MusicRestart, 1);
    game->MusicPlay(1, 0, 0);
    EXPECT_FLOAT_EQ(game->MusicFadeInCounter, 9.8f);
    // The fade is 10 ticks long, so a counter of 9.8 gives 1 - 9.8 / 10 = 0.02 of the full volume.
    EXPECT_NEAR(Music().volume, 0.02f, 1e-6);
    EXPECT_TRUE(Music().resumed);
    EXPECT_EQ(game->MusicRestart, 0);
    EXPECT_EQ(game->MusicName, u"tune.wav");
    // Nine ticks bring the counter from 9.8 to 0.8; the tenth would take it below 0, where it is
    // held at 0 with the volume at exactly 1.
    Ticks(10, &TGame::MusicFadeInManage);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    EXPECT_FLOAT_EQ(game->MusicFadeInCounter, 0.0f);

    // Without a fade-in length the music starts at full volume.
    game->MusicFadeIn = 0;
    game->MusicPlay(1, 0, 0);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    game->MusicPlay(0, 0, 1);  // silent start
    EXPECT_FLOAT_EQ(Music().volume, 0.0f);
}

TEST_F(GameAudio, AFadeInWaitsForItsDelay) {
    game->MusicLoad(u"tune.wav", 1);
    game->MusicPlay(1, 0, 0);
    game->MusicFadeInDelay = 2.0f;
    // Read from the game so that the checks below do not depend on the length of the fade.
    const float start = game->MusicFadeInCounter;
    Ticks(2, &TGame::MusicFadeInManage);  // the delay lands on 0: still waiting
    EXPECT_FLOAT_EQ(game->MusicFadeInCounter, start);
    game->MusicFadeInDelay = 0.5f;
    Ticks(1, &TGame::MusicFadeInManage);  // below 0: proceeds in this tick
    // The delay went from 0.5 to -0.5 and was set to 0. The overshoot is not split: the counter
    // loses the whole tick, not half of it.
    EXPECT_FLOAT_EQ(game->MusicFadeInCounter, start - 1.0f);
    EXPECT_FLOAT_EQ(game->MusicFadeInDelay, 0.0f);
}

TEST_F(GameAudio, AFadeOutEndsAtSilenceWithTheMusicStillPlaying) {
    game->MusicVolume = 80;
    game->MusicLoad(u"tune.wav", 1);
    game->MusicPlay(0, 0, 0);
    // 1000 ms at 5 ms a tick are 200 ticks. Halfway the volume is 0.8 * 0.5 = 0.4.
    game->MusicFadeOutSet(1000);
    EXPECT_FLOAT_EQ(game->MusicFadeOutCounter, 200.0f);
    Ticks(100, &TGame::MusicFadeOutManage);
    EXPECT_NEAR(Music().volume, 0.4f, 1e-5);
    Ticks(100, &TGame::MusicFadeOutManage);
    EXPECT_FLOAT_EQ(Music().volume, 0.0f);
    EXPECT_TRUE(plat::ChannelPlaying(game->MusicChannel));
    game->MusicFadeOutSet(0);  // no length: silent at once, no division by zero
    EXPECT_FLOAT_EQ(game->MusicFadeOutCalc(), 1.0f);
}

TEST_F(GameAudio, TheMusicSwitch) {
    // Nothing cued: switching off changes nothing.
    game->MusicStop();
    // The result tells whether the switch was changed: 0 here and for the second MusicOn below, 1
    // when the state really flips.
    EXPECT_EQ(game->MusicOff(), 0);
    EXPECT_EQ(game->Music, 1);

    game->MusicLoad(u"tune.wav", 1);
    game->MusicPlay(1, 0, 0);
    EXPECT_EQ(game->MusicOff(), 1);
    EXPECT_FALSE(Music().resumed);
    EXPECT_EQ(game->MusicOn(), 1);
    EXPECT_TRUE(Music().resumed);
    EXPECT_EQ(game->MusicOn(), 0);

    // A one-shot music that has ended stays silent when switched on again.
    game->MusicLoad(u"tune.wav", 0);
    game->MusicPlay(0, 0, 0);
    game->MusicOff();
    // Set by hand to stand for the track reaching its end while the music is off. MusicOn then
    // turns the switch on but must not resume the channel.
    game->MusicStopped = 1;
    game->MusicOn();
    EXPECT_EQ(game->Music, 1);
    EXPECT_FALSE(Music().resumed);

    // While paused the key changes nothing and writes nothing.
    game->Paused = 1;
    game->ToggleMusic();
    EXPECT_EQ(game->Music, 1);
    // Also shows that MusicOff and MusicOn, called above, do not save by themselves; the toggle
    // does.
    EXPECT_FALSE(dir.Exists("home/settings.ini"));
    game->Paused = 0;
    game->ToggleMusic();
    EXPECT_EQ(game->Music, 0);
    EXPECT_TRUE(ChangedMarker());
}

TEST_F(GameAudio, MusicLoadedWhileOffPlaysWhenSwitchedOn) {
    game->MusicLoad(u"tune.wav", 1);
    game->MusicPlay(0, 0, 0);
    game->MusicOff();
    game->MusicLoad(u"other.wav", 1);  // off: only remembered, nothing loaded
    EXPECT_EQ(game->MusicFileName, u"other.wav");
    const auto wav = TinyWav();
    // Written only now, after MusicLoad has named it: had that call tried to load the file, it
    // would have thrown as in the missing-file test.
    dir.Write("install/data/music/other.wav", std::string(wav.begin(), wav.end()));
    game->MusicOn();
    EXPECT_EQ(game->MusicRestart, 0);
    // MusicFileName took the new name when it was loaded while off; MusicName changes only once
    // the track is really played.
    EXPECT_EQ(game->MusicName, u"other.wav");
    EXPECT_TRUE(plat::ChannelPlaying(game->MusicChannel));

    // After MusicNone, switching on loads and plays nothing.
    game->MusicOff();
    game->MusicNone();
    // Cleared by hand so that MusicOn has a change to make and returns 1. There is no file called
    // none, so an attempt to load it would throw.
    game->Music = 0;
    EXPECT_EQ(game->MusicOn(), 1);
    EXPECT_EQ(game->MusicFileName, u"none");
}

TEST_F(GameAudio, AMissingMusicFileIsFatal) {
    try {
        game->MusicLoad(u"Missing.ogg", 1);
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading sample " + dir.P("install/data/music/Missing.ogg"));
    }
}

TEST_F(GameAudio, EffectsFollowTheirSwitchAndVolume) {
    TGameSound click;
    click.sound = speech->sound;
    click.volume = 0.5f;
    click.pitch = 2.0f;
    game->SoundVolume = 60;
    auto channel = plat::AllocChannel();
    game->GameSoundPlay(channel, click, 0.25f);
    // The sound's own 0.5 times the 60 percent setting gives 0.3. With the fade active at a ratio
    // of 0.5 the same call gives 0.15.
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).volume, 0.3f);
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).rate, 2.0f);
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).pan, 0.25f);
    game->GameFade->Active = 1;  // during a screen fade, at half its level
    game->GameFade->Ratio = 0.5f;
    game->GameSoundPlay(channel, click, 0.25f);
    EXPECT_FLOAT_EQ(FakeAudio::Of(channel).volume, 0.15f);
    game->GameFade->Active = 0;
    std::shared_ptr<plat::Channel> none;
    game->GameSoundPlay(none, click, 0.0f);  // no channel: nothing
    // The pointer is passed in empty and stays so: GameSoundPlay does not make a channel for the
    // caller.
    EXPECT_EQ(none, nullptr);

    game->Paused = 1;  // the sound key works while paused
    game->ToggleSound();
    EXPECT_EQ(game->Sound, 0);
    EXPECT_TRUE(ChangedMarker());
    // The cue count is compared because a sound that is switched off must not reach the channel at
    // all, not even at volume 0.
    const int cues = FakeAudio::Of(channel).cues;
    game->GameSoundPlay(channel, click, 0.0f);
    EXPECT_EQ(FakeAudio::Of(channel).cues, cues);

    // 5 - 10 is held at 0, and the clamped value is the one saved.
    game->SoundVolume = 5;
    game->SoundChangeVolume(-10);
    EXPECT_EQ(game->SoundVolume, 0);
    EXPECT_NE(SettingsText().find("SOUND VOLUME=0\r\n"), std::string::npos);
}

TEST_F(GameAudio, SpeechPlaysInItsOneChannel) {
    game->SpeechVolume = 80;
    game->SpeechPlay(speech, 0);
    EXPECT_TRUE(Speech().resumed);
    EXPECT_FLOAT_EQ(Speech().volume, 0.8f);
    auto other = std::make_shared<TGameSound>();
    // A different Sound object, so comparing pointers tells which of the two the channel holds.
    other->sound = std::make_shared<plat::Sound>(std::vector<int16_t>(10), 1, 8000, false);
    game->SpeechPlay(other, 0);  // the one that plays goes on
    EXPECT_EQ(Speech().sound, speech->sound);
    game->SpeechPlay(other, 1);  // interrupting replaces it at once
    EXPECT_EQ(Speech().sound, other->sound);

    // Kept because SpeechStop gives the game another channel, after which Speech() no longer leads
    // to the stopped one.
    const auto old = game->SpeechChannel;
    game->SpeechStop();
    EXPECT_TRUE(FakeAudio::Of(old).stopped);
    EXPECT_NE(game->SpeechChannel, old);

    game->SpeechPlay(speech, 0);
    EXPECT_EQ(game->SpeechOff(), 1);
    EXPECT_FALSE(Speech().resumed);
    game->SpeechStopped = 1;  // it ended by itself meanwhile
    // The switch did change, hence the 1, but speech that has already ended is not resumed.
    EXPECT_EQ(game->SpeechOn(), 1);
    EXPECT_FALSE(Speech().resumed);
    EXPECT_EQ(game->SpeechOn(), 0);

    // 120 is clamped to 100 and reaches the channel at once, without a new SpeechPlay.
    game->SpeechSetVolume(120, 0);
    EXPECT_FLOAT_EQ(Speech().volume, 1.0f);
}

TEST_F(GameAudio, TheEscapeSoundCutsItselfAndFollowsTheSoundSwitch) {
    WriteSound("buttonclick.wav");
    game->SoundVolume = 60;
    game->SetEscapeSound(u"ButtonClick");  // found under its lower-case file name
    EXPECT_EQ(game->EscapeSound->name, u"BUTTONCLICK");
    game->EscapeSoundPlay();
    // This reference may be held for the rest of the test, as the escape sound is replaced within
    // the same channel; the cue count of 2 relies on that.
    FakeChannel& escape = FakeAudio::Of(game->EscapeChannel);
    EXPECT_TRUE(escape.resumed);
    EXPECT_FLOAT_EQ(escape.volume, 0.6f);
    game->EscapeSoundPlay();  // the playing one is lowered and replaced
    EXPECT_EQ(escape.cues, 2);
    // The last volume is that of the new sound; the one before it is the 0.1 the old sound was
    // lowered to, which softens the cut.
    EXPECT_FLOAT_EQ(escape.volumes[escape.volumes.size() - 2], 0.1f);

    game->SoundOff();
    game->EscapeSoundPlay();
    EXPECT_EQ(escape.cues, 2);

    try {
        game->SetEscapeSound(u"nothing");
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        // The name is given without an extension, and the message shows the .wav that was added to
        // it.
        EXPECT_EQ(e.Message(), u"Error loading sample " + dir.P("install/data/sound/nothing.wav"));
    }
}

TEST_F(GameAudio, TheDriverIsRecordedWhetherOrNotItOpens) {
    game->ChangeSoundDriver(u"OpenAL", 0);
    EXPECT_EQ(game->SoundDriver, u"OpenAL");
    EXPECT_TRUE(audio->openalEnabled);
    EXPECT_FALSE(ChangedMarker());
    audio->openalAvailable = false;
    game->ChangeSoundDriver(u"OpenAL", 0);
    EXPECT_EQ(game->SoundDriver, u"None");
    // The settings are written even with 0 as the second argument. That argument decides only
    // about the marker, which appears after the call with 1.
    EXPECT_NE(SettingsText().find("SOUND DRIVER=None\r\n"), std::string::npos);
    EXPECT_FALSE(ChangedMarker());
    game->ChangeSoundDriver(u"DirectSound", 1);
    // OpenAL is still unavailable in the fake at this point, so no driver is left and None is
    // recorded.
    EXPECT_EQ(game->SoundDriver, u"None");
    EXPECT_TRUE(ChangedMarker());
}

TEST_F(GameAudio, StopChannelsGivesFreshMusicAndSpeechChannels) {
    // These copies keep the old channels alive, so they can be examined after the game has let go
    // of them.
    const auto music = game->MusicChannel, talk = game->SpeechChannel;
    game->StopChannels();
    EXPECT_TRUE(FakeAudio::Of(music).stopped);
    EXPECT_TRUE(FakeAudio::Of(talk).stopped);
    EXPECT_NE(game->MusicChannel, music);
    EXPECT_NE(game->SpeechChannel, talk);
    game->Kill();
    EXPECT_EQ(game->MusicChannel, nullptr);
    EXPECT_EQ(game->SpeechChannel, nullptr);
    EXPECT_EQ(game->EscapeChannel, nullptr);
}

TEST_F(GameAudio, MusicAndSpeechFadeWithTheScreen) {
    game->MusicVolume = 80;
    game->SpeechVolume = 60;
    game->MusicLoad(u"tune.wav", 1);
    game->MusicPlay(0, 0, 0);
    game->SpeechPlay(speech, 0);
    // Kept for the checks below, as the game's own pointer changes when the fade ends.
    const auto talk = game->SpeechChannel;
    game->GameFade->Init(500.0f, 1, game->MusicChannel, 1, 0, nullptr);  // 100 ticks
    // Half of the 100 ticks: the music goes from 0.8 to 0.4 and the speech from 0.6 to 0.3, each
    // scaled from its own volume.
    for (int i = 0; i < 50; ++i) game->GameFade->Manage();
    EXPECT_NEAR(Music().volume, 0.4f, 1e-5);
    EXPECT_NEAR(FakeAudio::Of(talk).volume, 0.3f, 1e-5);
    // An effect started now matches them.
    TGameSound click;
    click.sound = speech->sound;
    auto channel = plat::AllocChannel();
    game->SoundVolume = 100;
    game->GameSoundPlay(channel, click, 0.0f);
    // The setting is 100 and the sound's own volume is left at its default, so the 0.5 comes from
    // the fade alone.
    EXPECT_NEAR(FakeAudio::Of(channel).volume, 0.5f, 1e-5);
    for (int i = 0; i < 50; ++i) game->GameFade->Manage();
    EXPECT_FLOAT_EQ(Music().volume, 0.0f);
    EXPECT_TRUE(plat::ChannelPlaying(game->MusicChannel));
    // The end of a fade-out stops the speech and gives it a fresh channel.
    EXPECT_TRUE(FakeAudio::Of(talk).stopped);
    EXPECT_NE(game->SpeechChannel, talk);
}
