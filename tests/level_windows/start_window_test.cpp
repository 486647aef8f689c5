// The level-start window: what it shows, the title rule against the campaign list,
// the start messages, its sound and flash, the save at opening, and what closing does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "campaign/level_messages.h"
#include "framework/input_layer.h"
#include "platform/io/bank.h"
#include "platform/io/stream.h"
#include "platform/system/random.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using W = TPlayShell::Window;

// A campaign list read from main.ini text, standing at the named level.
void UseList(TScreenList& list, const std::string& text, const String& level) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
    list.Clear();
    list.ReadList(*in);
    // Reset first, so a level missing from the list leaves CurrentScreen null for the caller to
    // detect. The loop below has no break: if a level is listed twice, the later entry wins.
    list.CurrentScreen.reset();
    for (const auto& e : *list.List)
        if (e->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL && e->ScreenValue == level)
            list.CurrentScreen = e;
}

class StartWindowTest : public WindowTest {
protected:
    TRoundStartWindow& W3() { return *gameplay->RoundStartWindow; }
    // A whole drop takes 182 ticks: one to the starting height, 180 to the rest and one that
    // clears doMenuFalling. The limit of 200 leaves a little room and keeps a stuck window from
    // hanging the test.
    void RestAndSettle() {
        for (int i = 0; i < 200 && W3().doMenuFalling; ++i) LevelTick();
    }
};

TEST_F(StartWindowTest, ShowsTheLevelsTitleQuoteCustomersTimeAndPayment) {
    // 005 follows 004, so the ordinary numbered title is expected here and not the one for the
    // last level.
    UseList(*shell->ScreenList, "V1\nLEVEL=003\nLEVEL=004\nLEVEL=005\nEND=1\n", u"004");
    level->DescriptionText = u"Two lines\nof quote";
    for (int i = 0; i < 7; ++i) level->CustomerList->AddLast(std::make_shared<TCustomer>());
    Window(W::RoundStart)->Show();
    RestAndSettle();
    const auto drawn = DrawnLines();
    const auto* title = LineOf(drawn, u"Level 4");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 384 - 186);
    // The quotation marks enclose the whole text, not each line: the opening one is on the first
    // line, the closing one on the last.
    const auto* first = LineOf(drawn, u"\"Two lines");
    const auto* second = LineOf(drawn, u"of quote\"");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->y, 384 - 121);
    EXPECT_EQ(second->y, 384 - 121 + 25);
    EXPECT_EQ(first->r, 55);
    // Each y is an offset from 384, the height at which the window rests, so the time row is drawn
    // at 412. Labels end at x 530 and values begin at 540, which leaves a gap of 10 px.
    const struct {
        const char16_t* label;
        const char16_t* value;
        int y;
    } rows[] = {{u"Time", u"05:00", 28}, {u"Pay", u"$1,500", 48}, {u"Cust", u"7", -8}};
    for (const auto& row : rows) {
        const auto* label = LineOf(drawn, row.label);
        const auto* value = LineOf(drawn, row.value);
        ASSERT_TRUE(label && value) << plat::ToUtf8(row.value);
        EXPECT_EQ(label->x, 530);
        EXPECT_EQ(label->right, 1);
        EXPECT_EQ(label->y, 384 + row.y);
        EXPECT_EQ(label->r, 55);
        EXPECT_EQ(value->x, 540);
        EXPECT_EQ(value->y, 384 + row.y);
        EXPECT_EQ(value->b, 255);
        EXPECT_EQ(value->r, 0);
    }
    EXPECT_TRUE(Slot("infinite").drawn.empty());
    ASSERT_EQ(Slot("character1h").drawn.size(), 1u);
    EXPECT_EQ(Slot("character1h").drawn[0].x, 400);
    ASSERT_EQ(Slot("backgroundPopup").drawn.size(), 1u);
    EXPECT_EQ(Slot("backgroundPopup").drawn[0].y, 384 - 25);
    EXPECT_FLOAT_EQ(Slot("backgroundPopup").drawn[0].scaleX, 0.725f);
    // The rules: four across, two down the sides.
    int sides = 0;
    // The comparison adds 1 for each picture turned by 90 degrees; six drawn less two turned
    // leaves the four across.
    for (const auto& d : Slot("bonusline2").drawn) sides += d.rotation == 90.0f;
    EXPECT_EQ(Slot("bonusline2").drawn.size(), 6u);
    EXPECT_EQ(sides, 2);
}

TEST_F(StartWindowTest, RelaxedModeShowsInfiniteForTheTime) {
    Mode(0);
    Window(W::RoundStart)->Show();
    RestAndSettle();
    const auto drawn = DrawnLines();
    // Only the value gives way to the picture; the label must still be drawn, which the next check
    // confirms.
    EXPECT_FALSE(LineOf(drawn, u"05:00"));
    ASSERT_TRUE(LineOf(drawn, u"Time"));
    ASSERT_EQ(Slot("infinite").drawn.size(), 1u);
    EXPECT_EQ(Slot("infinite").drawn[0].x, 558);
    EXPECT_EQ(Slot("infinite").drawn[0].y, 384 + 40);
}

TEST_F(StartWindowTest, OnlyTheLastLevelBeforeTheEndGetsTheLastLevelTitle) {
    // The campaign as it ships: 040 is the last level before the end.
    std::ifstream file(std::string(BWD_SOURCE_DIR) + "/content/main.ini", std::ios::binary);
    const std::string landed((std::istreambuf_iterator<char>(file)), {});
    // A file that could not be opened also reads as an empty string, so stop here before the cases
    // fail for a less obvious reason.
    ASSERT_FALSE(landed.empty());
    // The last two cases share a list: a comic between 012 and the end does not stop 012 from
    // being the last level, while 011 still has a level after it.
    const struct {
        std::string list;
        const char16_t* level;
        const char16_t* title;
    } cases[] = {
        {landed, u"040", u"Last!"},
        {landed, u"038", u"Level 38"},
        {landed, u"001", u"Level 1"},
        {"V1\nLEVEL=011\nLEVEL=012\nCOMIC=2\nEND=1\n", u"012", u"Last!"},
        {"V1\nLEVEL=011\nLEVEL=012\nCOMIC=2\nEND=1\n", u"011", u"Level 11"},
    };
    for (const auto& c : cases) {
        UseList(*shell->ScreenList, c.list, c.level);
        // UseList leaves no current screen when the level is not in the list, so this catches a
        // wrong case before the title is asked for.
        ASSERT_TRUE(shell->ScreenList->CurrentScreen) << plat::ToUtf8(c.level);
        EXPECT_EQ(W3().LevelTitle(), c.title) << plat::ToUtf8(c.level);
    }
}

TEST_F(StartWindowTest, StartMessagesBeginAtRandomThenGoRound) {
    for (int seed : {1, 7, 99, 12345}) {
        plat::SeedRnd(seed);
        // A new window for each seed, since only a window that has not given a message yet picks
        // at random; later calls count on from LastStartMessage.
        TRoundStartWindow w;
        const String first = w.GetRandomLevelStartText();
        ASSERT_GE(w.LastStartMessage, 1);
        ASSERT_LE(w.LastStartMessage, 4);
        // LastStartMessage holds the number of the message just returned, not of the next one.
        EXPECT_EQ(first, u"M" + plat::IntToString(w.LastStartMessage));
    }
    TRoundStartWindow w;
    // From 3 the next is 4, and after 4 the count goes back to 1, never to 0.
    w.LastStartMessage = 3;
    EXPECT_EQ(w.GetRandomLevelStartText(), u"M4");
    EXPECT_EQ(w.GetRandomLevelStartText(), u"M1");
    EXPECT_EQ(w.GetRandomLevelStartText(), u"M2");
    // A level without a description quotes the next message; one with it, its own.
    W3().LastStartMessage = 1;
    Window(W::RoundStart)->Show();
    EXPECT_EQ(W3().DescriptionText, u"M2");
    W3().Hide();
    level->DescriptionText = u"Own words";
    Window(W::RoundStart)->Show();
    EXPECT_EQ(W3().DescriptionText, u"Own words");
    // Still 2: a level with its own words does not use up a message, so the next level without any
    // would quote M3.
    EXPECT_EQ(W3().LastStartMessage, 2);
}

TEST_F(StartWindowTest, OpenDialogSoundsOnTheFirstTickAtRestAndThePanelFlashesAfter) {
    Window(W::RoundStart)->Show();
    while (W3().fallStep != 2) LevelTick();
    LevelTick();  // the step that ends the drop
    EXPECT_EQ(Plays("opendialog"), 0);
    LevelTick();
    EXPECT_EQ(Plays("opendialog"), 1);
    // Ticks after the rest at which the panel is drawn a second time, lighter.
    int firstFlash = -1, lastFlash = -1, brightest = 0;
    // Here t is the number of ticks at rest, and drawing comes before the tick, so t = 1 shows the
    // panel just after the sound. 260 ticks are 1300 ms, well past the end of the flash.
    for (int t = 1; t < 260; ++t) {
        // The slot keeps adding to its record, so it is emptied before each frame.
        Slot("bonusArea").drawn.clear();
        DrawnLines();
        for (const auto& d : Slot("bonusArea").drawn) {
            // The panel's ordinary drawing lands in the same slot; only the light-blended one
            // belongs to the flash.
            if (d.blend != plat::LIGHTBLEND) continue;
            if (firstFlash < 0) firstFlash = t;
            lastFlash = t;
            brightest = std::max(brightest, d.r);
        }
        LevelTick();
    }
    EXPECT_EQ(Plays("opendialog"), 1);
    // At 5 ms a tick the flash runs from about tick 90 to tick 190, with two ticks allowed either
    // way. If there were no flash, firstFlash would stay -1 and fail here.
    EXPECT_NEAR(firstFlash * 5, 450, 10);
    EXPECT_NEAR(lastFlash * 5, 950, 10);
    EXPECT_GE(brightest, 60);
    EXPECT_LE(brightest, 65);
}

// Notes the start-up checks run.
struct NotingMessages : TLevelMessages {
    int checks = 0;
    int CheckStartupMessage() override { return ++checks; }
};

TEST_F(StartWindowTest, ShowSavesBothFilesAndLeavesThePlayUnsaved) {
    // Cleared first, so the 1 expected below can only have come from Show.
    Record().hasUnsavedGameplay = 0;
    Window(W::RoundStart)->Show();
    // Either capitalisation of the profile's name is accepted for both files.
    EXPECT_TRUE(Exists("profiles/tester.dat") || Exists("profiles/Tester.dat"));
    EXPECT_TRUE(Exists("profiles/tester_n.sav") || Exists("profiles/Tester_n.sav"));
    EXPECT_EQ(Record().hasUnsavedGameplay, 1);
    EXPECT_EQ(progress->hasShownLevelStartWindow, 0) << "saved as not yet started";

    auto messages = std::make_shared<NotingMessages>();
    LevelMessages = messages;
    // Closing keeps the play unsaved except while a step of the lesson runs. The
    // closing step, which a skipped tutorial shows at every later level start, must not
    // throw that level's play away.
    struct Case {
        // Steps 42 and 43 mark the boundary: with the tutorial active, closing at 42 drops the
        // unsaved mark and at 43 keeps it. With the tutorial inactive the step does not matter, as
        // 0 and 1000 show.
        int active, step, unsaved;
    } const cases[] = {{0, 0, 1}, {1, 1, 0}, {1, 38, 0}, {1, 42, 0}, {1, 43, 1}, {0, 1000, 1}};
    for (const Case& c : cases) {
        Tutorial->Active = c.active;
        Tutorial->CurrentMessageIndex = c.step;
        Record().hasUnsavedGameplay = 1;
        Window(W::RoundStart)->Show();
        W3().Hide();
        EXPECT_EQ(progress->hasShownLevelStartWindow, 1);
        EXPECT_EQ(Record().hasUnsavedGameplay, c.unsaved) << c.active << " step " << c.step;
        // Hide puts the window back above the screen, ready for the next drop.
        EXPECT_EQ(W3().fallMenuY, -200.0f);
    }
    // One start-up check for each round of the loop. The window shown at the top of the test came
    // before these messages were installed and adds nothing.
    EXPECT_EQ(messages->checks, static_cast<int>(std::size(cases)));

    // The same through the controller: a tutorial skipped earlier starts a later level.
    auto script = std::make_shared<plat::TList<TTutorialMessage>>();
    // Blank messages are enough; 43 of them give Init a closing step to stand at, which the checks
    // on Active and CurrentMessageIndex confirm before the window is shown.
    for (int i = 0; i < 43; ++i) script->AddLast(std::make_shared<TTutorialMessage>());
    Tutorial->Messages = script;
    ButtonPictures("skiptutorial", 80, 30);
    Tutorial->SkippedTutorial = 1;
    Tutorial->Init(0);
    ASSERT_EQ(Tutorial->Active, 1);
    ASSERT_EQ(Tutorial->CurrentMessageIndex, 43);
    Window(W::RoundStart)->Show();
    W3().Hide();
    EXPECT_EQ(Record().hasUnsavedGameplay, 1) << "leaving to the title saves this level";
    EXPECT_EQ(realFarm->clockStarts, 0) << "Hide alone starts no clock";
    // LevelMessages outlives the test body, so it is released here and not left for the next test.
    LevelMessages.reset();
}

TEST_F(StartWindowTest, TheButtonEnterAndSpaceStartTheClockUnlessTheTutorialRefuses) {
    // This cast is not checked at run time: the fixture's tutorial must really be a GateTutorial.
    auto& gate = static_cast<GateTutorial&>(*Tutorial);
    // Key 0 stands for a click on the start button, and 32 is the space bar.
    for (int key : {0, KEY_ENTER, 32, KEY_ESCAPE}) {
        SCOPED_TRACE(key);
        const int starts = realFarm->clockStarts;
        Window(W::RoundStart)->Show();
        RestAndSettle();
        // Cleared so that the 1 expected after closing comes from this round.
        states->hasJustMadeSelection = 0;
        Tutorial->Active = 1;
        gate.refuse = 1;
        // Input is only queued by the click or key; the tick that follows acts on it. The same
        // press is made twice, so the gate's answer is the one thing that differs.
        auto press = [&] {
            if (key == 0) {
                ClickButton(W3().Menu, u"start");
            } else {
                KeyPress(key);
            }
            LevelTick();
        };
        press();
        EXPECT_EQ(W3().active, 1) << "the gate keeps it open";
        // A refused press must leave the clock alone as well as the window; otherwise level time
        // would run behind it.
        EXPECT_EQ(realFarm->clockStarts, starts);
        gate.refuse = 0;
        press();
        EXPECT_EQ(W3().active, 0);
        EXPECT_EQ(realFarm->clockStarts, starts + 1);
        EXPECT_EQ(states->hasJustMadeSelection, 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
        Tutorial->Active = 0;
        for (int i = 0; i < 3; ++i) LevelTick();
    }
}

TEST_F(StartWindowTest, ThePauseMenuButtonOpensThePauseMenuOverTheWindow) {
    Window(W::RoundStart)->Show();
    RestAndSettle();
    ClickButton(gameGUI->MainMenu, u"menu");
    LevelTick();
    EXPECT_EQ(Menu().Active, 1);
    EXPECT_EQ(W3().active, 1);
    // The farm still waits before the level, so opening the pause menu neither closes the window
    // nor begins play.
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateBeforeLevel);
}

}  // namespace
}  // namespace windowtest
