/*
 * Builds one game object and checks its fields at once, with no load or start call in between, so
 * the expected values are those that construction leaves behind. ASSERT_TRUE stands before a
 * pointer is followed, because a failed EXPECT would carry on and dereference null.
 */
#include <gtest/gtest.h>

#include "framework/high_scores.h"
#include "framework/ini_file.h"
#include "framework/logic_clock.h"
#include "framework/probes.h"
#include "test_game.h"

namespace {

TEST(GameObject, ConstructionSetsTheDefaultsAndOwnedObjects) {
    fwtest::RecordingGame g;
    EXPECT_EQ(g.VersionNumber, u"0.1");
    EXPECT_EQ(g.FullScreen, 1);
    EXPECT_EQ(g.Hertz, 60);
    EXPECT_FLOAT_EQ(g.SlowMotionSpeed, 0.25f);
    EXPECT_FLOAT_EQ(g.CurrentSpeed, 1.0f);
    EXPECT_EQ(g.VSync, 1);
    EXPECT_EQ(g.NoTimingTicks, 1);
    EXPECT_EQ(g.UseCorrectPath, 1);
    EXPECT_EQ(g.SubPath, u"TallowmereGames/My Game/");
    EXPECT_EQ(g.MusicFileName, u"none");
    EXPECT_FLOAT_EQ(g.MusicFadeIn, 50.0f);
    EXPECT_FLOAT_EQ(g.MusicFadeOut, 1000.0f);
    EXPECT_EQ(g.SoundDriver, u"FreeAudio");
    EXPECT_EQ(g.Particles, 80);
    EXPECT_EQ(g.OSVersion, u"Mac OSX");
    EXPECT_EQ(g.DebugImageFontGap, 12);
    EXPECT_FLOAT_EQ(g.DebugPanel, 0.4f);
    // The paused states are compared with the live ones rather than with a number: they must start
    // out equal, whatever the value is.
    EXPECT_EQ(g.PausedMusicState, g.Music);
    EXPECT_EQ(g.PausedSpeechState, g.Speech);
    EXPECT_FALSE(g.TerminatedUserFunction);
    EXPECT_FALSE(g.CurrentTScreen);
    EXPECT_FALSE(g.Channels);
    EXPECT_FALSE(g.CurrentProfile);
    ASSERT_TRUE(g.Ini);
    EXPECT_TRUE(g.Ini->IsEmpty());
    ASSERT_TRUE(g.FixedRateLogic);
    EXPECT_EQ(g.FixedRateLogic->FramerateDefault, 200);
    EXPECT_EQ(g.FixedRateLogic->JitterCorrection, 1);
    EXPECT_TRUE(g.LogicTime && g.DrawTime && g.CodeTime && g.FPS);
    ASSERT_TRUE(g.HighScores);
    EXPECT_TRUE(g.HighScores->IsEmpty());
    EXPECT_EQ(TGame::LogicFix, 0);
}

}  // namespace
