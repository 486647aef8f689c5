/*
 * Drives the tutorial controller, TTutorial, through the path it takes in a game. A script is
 * parsed into Messages, Init picks the starting step for a part, NextBubble and Logic move on from
 * there, and Save and Load carry the position through a four-byte record. Bubble texts are looked
 * up in the global TutorialText while the script is read, so a test sets that table before it
 * calls ReadScript or LoadTutorial. The starting part, gameType and an earlier skip together
 * decide which step comes next, and many checks compare the step number and the active flag as one
 * string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "framework/widgets/button.h"
#include "platform/core/errors.h"
#include "platform/graphics/pixmap.h"
#include "studio/save_records.h"

namespace {

using camptest::BankStream;
using camptest::StreamOf;

// A script of n steps, each with a bubble whose text key is "Tutorial <step>".
std::string Script(int n) {
    std::string s;
    // The closing "end" is a twelfth field. Without it the empty voice-over would be a trailing
    // empty field, which the parser drops, and the step would be left with ten fields and no
    // bubble.
    for (int i = 1; i <= n; ++i)
        s += "OBJECT=step" + std::to_string(i) + ",,10,20,Tutorial " + std::to_string(i) +
             ",20,1,3,1,2,,end\n";
    return s;
}

// A skip button the player has just clicked.
class ClickedButton : public TButton {
public:
    // Logic polls the button through Manage, so setting Clicked here makes the very next Logic
    // call see a click without any mouse input.
    int Manage() override {
        Clicked = 1;
        return 0;
    }
};

// Gives each test a controller with 43 steps already read, the number the full tutorial flow
// needs: part two starts at 38, relaxed mode jumps to 42 and skipping lands on 43.
class TutorialTest : public camptest::CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        // Only step 1 has a text. ReadScript accepts that and leaves the other bubbles empty;
        // LoadTutorial is the call that refuses a step without text.
        TutorialText = camptest::TextTable("[TEXT]\nTutorial 1\nHello\nthere\n");
        tutorial.ReadScript(*StreamOf(Script(43)));
        // 25 does not divide evenly by three, so the music test also pins the rounding: 25 / 3
        // gives 8.
        Game->MusicVolume = 25;
        // The skip button's two pictures.
        Game->MenuPath = dir.P("menus/");
        std::filesystem::create_directories(dir.S("menus"));
        // The width of 80 matters: the skip button's expected x position is worked out from it.
        for (const char* name : {"skiptutorial.png", "skiptutorialMO.png"})
            plat::SavePixmapPNG(plat::CreatePixmap(80, 30), dir.P(std::string("menus/") + name));
    }
    std::string Step() const {
        return std::to_string(tutorial.CurrentMessageIndex) + (tutorial.Active ? " on" : " off");
    }
    TTutorial tutorial;
};

// An entry needs at least four fields and a bubble at least eleven, counted after a trailing empty
// field is lost. So "a,,100," counts as three fields and gives no entry. The key matches in either
// case but is not trimmed, which is why a space before or after OBJECT rejects the line.
TEST(TutorialScript, LinesAndTheEntriesTheyGive) {
    const struct {
        std::string line;
        int entries;
        bool bubble;
    } cases[] = {
        {"OBJECT=a,,100,200,k,20,0,0,1,2,voice.ogg", 1, true},
        {"object=a,,100,200", 1, false},
        {"OBJECT=a,,100,200,k,20,0,0,1,2", 1, false},    // ten fields: no bubble
        {"OBJECT=a,,100,200,k,20,0,0,1,2,,x", 1, true},  // empty voice-over before a 12th
        {"OBJECT=a,,100,200,k,20,0,0,1,2,", 1, false},   // a trailing empty field is lost
        {"OBJECT=a,,100", 0, false},
        {"OBJECT=a,,100,", 0, false},
        {" OBJECT=a,,100,200", 0, false},
        {"OBJECT =a,,100,200", 0, false},
        {"OBJECT", 0, false},
        {"NOTE=a,,100,200", 0, false},
        {"OBJECT=a,,1=2,3", 0, false},  // the part after a second "=" is dropped
        {"", 0, false},
    };
    for (const auto& c : cases) {
        TTutorial t;
        t.ReadScript(*StreamOf(c.line + "\n"));
        // The list exists even when no line gave an entry, so callers can ask for its count after
        // any read.
        ASSERT_TRUE(t.Messages);
        ASSERT_EQ(int(t.Messages->Count()), c.entries) << c.line;
        if (c.entries) {
            EXPECT_EQ(bool(t.Messages->First()->Bubble), c.bubble) << c.line;
        }
    }
}

TEST(TutorialScript, AnEntryKeepsItsFieldsAndItsBubbleItsText) {
    TutorialText = camptest::TextTable("[TEXT]\nStep\nFirst line\nSecond line\n");
    TTutorial t;
    // Numbers are read leniently: " -5x" gives -5 and "+7" gives 7. Height code 4 becomes 104,
    // while the unknown code 9 falls back to 56. A text key the table lacks gives an empty text
    // here, not an error.
    t.ReadScript(
        *StreamOf("object=Name,,100,200\r\nOBJECT=b,, -5x,+7,Step,99,2,4,160,4,hi.ogg,x,y\n"
                  "OBJECT=c,,1,2,Missing,20,0,0,0,9,,end\n"));
    ASSERT_EQ(t.Messages->Count(), 3u);
    auto first = t.Messages->First();
    EXPECT_EQ(first->Name, u"Name");
    EXPECT_EQ(first->X, 100.0f);
    EXPECT_EQ(first->Y, 200.0f);
    EXPECT_FALSE(first->Image);
    EXPECT_FALSE(first->Bubble);
    auto second = t.Messages->ValueAtIndex(1);
    EXPECT_EQ(second->X, -5.0f);
    EXPECT_EQ(second->Y, 7.0f);
    ASSERT_TRUE(second->Bubble);
    const TTutorialBubble& b = *second->Bubble;
    EXPECT_EQ(b.Text, u"First line\r\nSecond line");
    EXPECT_EQ(b.ArrowLocation, 2);
    EXPECT_EQ(b.ArrowPosition, 4);
    EXPECT_EQ(b.SizeX, 160.0f);
    EXPECT_EQ(b.SizeY, 104.0f);
    EXPECT_EQ(b.VoFile, u"hi.ogg");
    auto third = t.Messages->ValueAtIndex(2)->Bubble;
    EXPECT_EQ(third->Text, u"");
    EXPECT_EQ(third->SizeY, 56.0f);
    EXPECT_EQ(third->VoFile, u"");
    // This test runs without the fixture, so it drops the global table itself to keep it from
    // reaching later tests.
    TutorialText.reset();
}

TEST_F(TutorialTest, AVoiceOverThatIsNoPlainFileNameIsFatalNamingTheLine) {
    // The name is opened below the speech folder as it stands, as the comics' voices are.
    for (const char* voice : {"../../../../etc/passwd", "/etc/passwd", "speech/step.ogg", "..ogg",
                              "Step.ogg", "step.wav", "step ogg.ogg"}) {
        TTutorial t;
        const std::string script =
            "Notes first\nOBJECT=a,,1,2,k,20,0,0,1,2,step01.ogg,end\n"
            "OBJECT=b,,1,2,k,20,0,0,1,2," +
            std::string(voice) + ",end\n";
        try {
            t.ReadScript(*StreamOf(script));
            ADD_FAILURE() << voice;
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(e.Message(),
                      u"Error in tutorial script 'tutorial.dat', line 3: the voice-over '" +
                          plat::FromUtf8(voice) + u"' is not a lower-case .ogg file name");
        }
    }
    // An empty name is none; digits, '-' and '_' make plain names.
    TTutorial t;
    t.ReadScript(
        *StreamOf("OBJECT=b,,1,2,k,20,0,0,1,2,,end\n"
                  "OBJECT=c,,1,2,k,20,0,0,1,2,tutorial-43_b.ogg,end\n"));
    ASSERT_EQ(t.Messages->Count(), 2u);
    EXPECT_EQ(t.Messages->First()->Bubble->VoFile, u"");
    EXPECT_EQ(t.Messages->ValueAtIndex(1)->Bubble->VoFile, u"tutorial-43_b.ogg");
}

TEST_F(TutorialTest, TheHeightCodes) {
    std::string s;
    // Codes 1 to 5 have their own heights; 0 and 6 lie just outside the range and both give 56,
    // the same as code 2.
    for (int code : {1, 2, 3, 4, 5, 0, 6})
        s += "OBJECT=a,,0,0,k,20,0,0,1," + std::to_string(code) + ",,x\n";
    TTutorial t;
    t.ReadScript(*StreamOf(s));
    std::vector<float> heights;
    for (const auto& e : *t.Messages) heights.push_back(e->Bubble->SizeY);
    EXPECT_EQ(heights, (std::vector<float>{34, 56, 84, 104, 132, 56, 56}));
}

TEST_F(TutorialTest, LoadTutorialReadsTheArchiveAndAMissingScriptIsFatal) {
    OpenArchive({{"tutorial.dat", Script(3)}});
    TutorialText = camptest::TextTable(
        "[TEXT]\nTutorial 1\nOne\n[TEXT]\nTutorial 2\nTwo\n[TEXT]\nTutorial 3\nThree\n");
    TTutorial t;
    EXPECT_EQ(t.LoadTutorial(), 1);
    EXPECT_EQ(t.Messages->Count(), 3u);
    // A step whose text the table lacks, or holds empty, stops the start naming both.
    for (const char* table : {"[TEXT]\nTutorial 1\nOne\n[TEXT]\nTutorial 2\nTwo\n",
                              "[TEXT]\nTutorial 1\nOne\n[TEXT]\nTutorial 2\nTwo\n[TEXT]\n"
                              "Tutorial 3\n"}) {
        TutorialText = camptest::TextTable(table);
        try {
            TTutorial lacking;
            lacking.LoadTutorial();
            ADD_FAILURE() << "no error";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(e.ToString(),
                      u"The text table 'tutorial.txt' cannot be used: it has no text "
                      u"for 'Tutorial 3'");
        }
    }
    // A manager over a folder without the script makes the read itself fail. That error comes out
    // even though the text table still lacks step 3.
    pakManager = TPakFileManager::Create(dir.P("empty/"), u".pak");
    try {
        t.LoadTutorial();
        FAIL() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.ToString(), u"Could not read file '" + ResourcesPath + u"tutorial.dat'");
    }
    // The controller is not cleared first.
    EXPECT_EQ(t.Messages->Count(), 3u);
}

TEST_F(TutorialTest, ThePartsStartWhereTheyShould) {
    tutorial.Init(1);
    EXPECT_EQ(Step(), "1 on");
    EXPECT_EQ(tutorial.CurrentMessage, tutorial.Messages->First());
    ASSERT_TRUE(tutorial.SkipButton);
    // The button sits 15 from the right edge of a 1024-wide screen: 1024 - 80 - 15 = 929.
    EXPECT_EQ(tutorial.SkipButton->x, 1024.0f - 80.0f - 15.0f);
    EXPECT_EQ(tutorial.SkipButton->y, 25.0f);
    EXPECT_EQ(tutorial.SkipButton->ScaleOnMOMax, 1.15f);
    tutorial.Init(2);
    EXPECT_EQ(Step(), "38 on");
    // Part 0 means no tutorial: the index goes to the mark 1000, which no script step reaches, and
    // the controller turns inactive.
    tutorial.Init(0);
    EXPECT_EQ(Step(), "1000 off");
    EXPECT_FALSE(tutorial.CurrentMessage);
    EXPECT_TRUE(tutorial.SkipButton);
}

TEST_F(TutorialTest, RelaxedModeGoesFromStep38ToStep42) {
    for (int mode : {0, 1}) {
        gameType = mode;
        tutorial.Init(2);
        tutorial.NextBubble();
        EXPECT_EQ(Step(), mode == 0 ? "42 on" : "39 on") << mode;
    }
}

TEST_F(TutorialTest, AShortScriptEndsTheTutorialInsteadOfJumpingPastItsEnd) {
    gameType = 0;
    // Reading again replaces the fixture's 43 steps. With 40, step 38 still exists but the relaxed
    // jump to 42 lands past the end, so the tutorial must stop with no current message.
    tutorial.ReadScript(*StreamOf(Script(40)));
    tutorial.Init(2);
    tutorial.NextBubble();
    EXPECT_EQ(tutorial.Active, 0);
    EXPECT_FALSE(tutorial.CurrentMessage);
}

TEST_F(TutorialTest, TheSkipButtonJumpsToTheClosingStepUntilTheFirstPartStartsAgain) {
    tutorial.Init(1);
    // Four moves from step 1 reach step 5, so the jump to 43 starts in the middle of the first
    // part.
    for (int i = 1; i < 5; ++i) tutorial.NextBubble();
    tutorial.SkipButton = std::make_shared<ClickedButton>();
    Game->Speech = 1;
    tutorial.Logic();
    EXPECT_EQ(Step(), "43 on");
    EXPECT_EQ(tutorial.SkippedTutorial, 1);
    EXPECT_FALSE(tutorial.SkipButton);
    // A skip outlasts the other parts: even part 0, which otherwise gives 1000, stays on the
    // closing step. Only part 1 clears it, so it has to come last.
    for (int part : {0, 2}) {
        tutorial.Init(part);
        EXPECT_EQ(Step(), "43 on") << part;
        EXPECT_FALSE(tutorial.SkipButton);
    }
    tutorial.Init(1);
    EXPECT_EQ(Step(), "1 on");
    EXPECT_EQ(tutorial.SkippedTutorial, 0);
    EXPECT_TRUE(tutorial.SkipButton);
}

TEST_F(TutorialTest, TheMusicIsLoweredToAThirdOncePerRun) {
    tutorial.Init(1);
    EXPECT_EQ(Game->MusicVolume, 8);
    EXPECT_EQ(tutorial.OldMusicVolume, 25);
    // A second start must not lower the volume again, or 8 would become 2. OldMusicVolume holds -1
    // until the volume is stored, which keeps a stored volume of 0 distinct from none stored.
    tutorial.Init(2);
    EXPECT_EQ(Game->MusicVolume, 8);
    TTutorial silent;
    Game->MusicVolume = 0;
    silent.Init(1);
    EXPECT_EQ(silent.OldMusicVolume, 0);
    EXPECT_EQ(Game->MusicVolume, 0);
    // No tutorial: the music is left alone.
    TTutorial none;
    Game->MusicVolume = 30;
    none.Init(0);
    EXPECT_EQ(none.OldMusicVolume, -1);
    EXPECT_EQ(Game->MusicVolume, 30);
}

TEST_F(TutorialTest, TheRecordHoldsTheStepBeforeTheCurrentOne) {
    // Load adds one to the stored value, so 11 resumes at step 12. 43 gives 44, past the end of a
    // 43-step script, and is therefore inactive. -1 is the exception: it becomes 1000, not 0.
    const struct {
        int stored;
        std::string after;
    } cases[] = {
        {11, "12 on"},
        {42, "43 on"},
        {43, "44 off"},
        {999, "1000 off"},
        // A controller that never started stores -1: no tutorial either.
        {-1, "1000 off"},
    };
    for (const auto& c : cases) {
        TTutorial t;
        t.ReadScript(*StreamOf(Script(43)));
        t.Load(StreamOf(camptest::Le32(c.stored)));
        EXPECT_EQ(std::to_string(t.CurrentMessageIndex) + (t.Active ? " on" : " off"), c.after)
            << c.stored;
        EXPECT_TRUE(t.Glow);
    }
    // Saving writes none below -1 or past the no-tutorial mark: a damaged record.
    for (const int32_t stored : {-2, -7, 1000, 2147483647, -2147483647 - 1}) {
        TTutorial t;
        t.ReadScript(*StreamOf(Script(43)));
        EXPECT_THROW(t.Load(StreamOf(camptest::Le32(stored))), DamagedRecordError) << stored;
    }
    tutorial.Init(1);
    // Eleven moves from step 1 reach step 12, which is saved as 11.
    for (int i = 1; i < 12; ++i) tutorial.NextBubble();
    BankStream out;
    tutorial.Save(out.stream);
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{11, 0, 0, 0}));
    tutorial.Init(0);
    BankStream off;
    tutorial.Save(off.stream);
    // 1000 is saved as 999, in little-endian order: 0xE7 + 3 * 256 = 231 + 768 = 999.
    EXPECT_EQ(off.Bytes(), (std::vector<uint8_t>{0xE7, 0x03, 0, 0}));
}

TEST_F(TutorialTest, AStepStartsItsBubbleFadingIn) {
    tutorial.Init(1);
    auto bubble = tutorial.CurrentMessage->Bubble;
    // The bubble is put by hand into the state of one that has finished fading. Starting the same
    // step again reuses this object, so Init has to reset it or the bubble would come back already
    // faded out.
    bubble->BeganFadingOut = 1;
    bubble->HasFadedOut = 1;
    tutorial.Init(1);
    EXPECT_EQ(bubble->FadeType, 0);
    EXPECT_EQ(bubble->HasFadedOut, 0);
    EXPECT_EQ(bubble->Text, u"Hello\r\nthere");
}

TEST_F(TutorialTest, OnlyTheFirstButtonGlowsAndOnlyForItsStep) {
    tutorial.Init(1);
    auto first = std::make_shared<TButton>();
    auto second = std::make_shared<TButton>();
    // A null button must not take the single glow slot, or the real button after it would be
    // turned away.
    tutorial.GlowTheButton(nullptr);
    tutorial.GlowTheButton(first);
    tutorial.GlowTheButton(second);
    EXPECT_EQ(tutorial.GlowButton, first);
    EXPECT_EQ(first->GlowMode, 3);
    EXPECT_EQ(second->GlowMode, 0);
    tutorial.NextBubble();
    EXPECT_EQ(first->GlowMode, 0);
    EXPECT_FALSE(tutorial.GlowButton);
}

TEST_F(TutorialTest, ClearKeepsTheTimersItDoesNotOwn) {
    tutorial.Init(1);
    tutorial.FinishedActionAnimation = std::make_shared<TAnimation>();
    tutorial.DrawMessage = 1;
    // Clear returns the step, script, skip button and stored volume to their unstarted values, but
    // leaves the finished-action animation and DrawMessage as they were, so a caller that wants
    // those reset must do it separately.
    tutorial.Clear();
    EXPECT_EQ(Step(), "0 off");
    EXPECT_FALSE(tutorial.Messages);
    EXPECT_FALSE(tutorial.SkipButton);
    EXPECT_EQ(tutorial.OldMusicVolume, -1);
    EXPECT_TRUE(tutorial.FinishedActionAnimation);
    EXPECT_EQ(tutorial.DrawMessage, 1);
}

}  // namespace
