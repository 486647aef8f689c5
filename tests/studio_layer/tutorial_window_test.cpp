/*
 * Drives the tutorial window with simulated keys and clicks and checks which page is shown, which
 * buttons are offered, what is drawn and which sounds are played. Each test calls Init, which
 * fills the page list from numbered pictures or leaves it to be filled with AddPage. Input then
 * reaches the window through Logic, while some tests turn pages directly with NextPage and
 * PrevPage. The pictures, the sound bank and the channels are global state that the fixture
 * prepares first, because Init loads pictures and a page turn looks up its sound.
 */
#include "studio/tutorial_window.h"

#include "../widgets/widget_fixture.h"
#include "framework/channels.h"
#include "framework/sound_bank.h"

namespace {

class TutorialTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"tutprev", "tutclose", "tutnext"}) {
            ButtonPictures(name, 100, 40);
        }
        // There are pictures for pages 1 to 3 only; the test for a missing picture relies on page
        // 4 not existing.
        for (int i = 1; i <= 3; ++i) {
            Picture("graphics/page" + std::to_string(i) + ".png", 400, 300);
        }
        Picture("graphics/tuttitle.png", 300, 60);
        for (const char* name : {"tutprev", "tutnext"}) Sound(std::string("sound/") + name);
        // Only the two page-turn sounds are loaded; closing the window has none.
        sounds = std::make_shared<TSoundBank>();
        sounds->SetPath(Game->SoundPath);
        sounds->Load(u"tutprev", 1, 1, u"", 0);
        sounds->Load(u"tutnext", 1, 1, u"", 0);
        Game->ChannelsCreate(4);
        plat::AutoMidHandle(true);  // as the start-up leaves it
    }
    void TearDown() override {
        sounds.reset();
        WidgetTest::TearDown();
    }
    TButtonRef Button(const char16_t* name) { return tut.menu->FindButton(name); }
    // Which of back, close, next are active after a step without input.
    std::string Offered() {
        // Logic has to run first, because the buttons are switched on and off for the current page
        // during a step.
        Tick([&] { tut.Logic(); });
        std::string out;
        for (const char16_t* name : {u"tutprev", u"tutclose", u"tutnext"}) {
            // The first three letters, "tut", are cut off, so "tutprev" appears as "prev ".
            out += Button(name)->Active ? plat::ToUtf8(name).substr(3) + " " : "";
        }
        return out;
    }
    // Aims at the middle of the button and runs one step so that the window reacts to the click.
    // The pointer then moves away, so it does not rest on a button in later steps.
    void ClickOn(const char16_t* name) {
        auto b = Button(name);
        MoveMouse(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
        Click();
        Tick([&] { tut.Logic(); });
        MoveMouse(0, 0);
    }
    // The name must be in the sound bank, as the result of Find is used without a check.
    int Plays(const char16_t* sound) { return audio->Plays(sounds->Find(sound)->sound); }
    QMTutorial tut;
};

TEST_F(TutorialTest, ThreePagesFromAPrefixOfferTheButtonsOfEachPage) {
    tut.Init(1, 3, u"page", u"");
    EXPECT_EQ(tut.isActive, 1);
    // The prefix "page" with a count of 3 loads page1 to page3, so no slot is left for AddPage.
    EXPECT_EQ(tut.pageAddCounter, 3);
    ASSERT_EQ(tut.pages.size(), 3u);
    for (const auto& page : tut.pages) EXPECT_TRUE(page);
    EXPECT_FALSE(tut.titleImage);

    EXPECT_EQ(Offered(), "next ");
    KeyPress(13);  // Return presses next
    Tick([&] { tut.Logic(); });
    EXPECT_EQ(tut.currPage, 1);
    EXPECT_EQ(Plays(u"tutnext"), 1);
    EXPECT_EQ(Offered(), "prev next ");
    ClickOn(u"tutnext");
    EXPECT_EQ(tut.currPage, 2);
    EXPECT_EQ(Offered(), "prev close ");
    KeyPress(13);  // next is gone on the last page
    Tick([&] { tut.Logic(); });
    EXPECT_EQ(tut.currPage, 2);
    EXPECT_EQ(tut.isActive, 1);

    ClickOn(u"tutprev");
    EXPECT_EQ(tut.currPage, 1);
    EXPECT_EQ(Plays(u"tutprev"), 1);
    // Two plays, one from Return and one from the click; the second Return, on the last page,
    // played nothing.
    EXPECT_EQ(Plays(u"tutnext"), 2);
}

// A single page is both first and last, so neither back nor next is offered.
TEST_F(TutorialTest, OnePageOffersOnlyClose) {
    tut.Init(1, 1, u"page", u"");
    EXPECT_EQ(Offered(), "close ");
}

TEST_F(TutorialTest, CloseEndsTheTutorialWithoutTurningOrSound) {
    tut.Init(0, 2, u"page", u"");
    // The first argument of Init is only stored here: with 0 the window still opens and reacts to
    // clicks.
    EXPECT_EQ(tut.showThisTutorial, 0);
    ClickOn(u"tutnext");
    ASSERT_EQ(tut.currPage, 1);
    ClickOn(u"tutclose");
    EXPECT_EQ(tut.isActive, 0);
    EXPECT_EQ(tut.currPage, 1);
    EXPECT_EQ(Plays(u"tutnext"), 1);
    EXPECT_EQ(Plays(u"tutprev"), 0);

    tut.Init(1, 2, u"page", u"");  // a new Init starts over
    EXPECT_EQ(tut.isActive, 1);
    EXPECT_EQ(tut.currPage, 0);
}

TEST_F(TutorialTest, PagesAddedOneByOneAndTurnsTowardsMissingPagesRefused) {
    // An empty prefix loads nothing but still makes room for three pages, which AddPage fills in
    // order, returning the index used.
    tut.Init(1, 3, u"", u"");
    EXPECT_EQ(tut.pageAddCounter, 0);
    EXPECT_EQ(tut.AddPage(u"page1"), 0);
    EXPECT_EQ(tut.AddPage(u"page2"), 1);
    tut.NextPage();
    EXPECT_EQ(tut.currPage, 1);
    tut.NextPage();  // page 3 is not there yet
    EXPECT_EQ(tut.currPage, 1);
    EXPECT_EQ(Plays(u"tutnext"), 1);
    EXPECT_EQ(tut.AddPage(u"page3"), 2);
    // With all slots taken the page is refused with 0, which is also the index of the first page;
    // only the unchanged counter shows the refusal.
    EXPECT_EQ(tut.AddPage(u"page3"), 0);
    EXPECT_EQ(tut.pageAddCounter, 3);
    tut.NextPage();
    EXPECT_EQ(tut.currPage, 2);
    tut.NextPage();  // already on the last page
    EXPECT_EQ(tut.currPage, 2);
    EXPECT_EQ(Plays(u"tutnext"), 2);
}

// With 100 pixel wide buttons, the close button starts at 300 - 50 = 250. Back ends and next
// begins 15 pixels from its sides, giving 135 and 365.
TEST_F(TutorialTest, TitleAbovePageAtTheAnchorAndButtonsBelow) {
    tut.posx = 300;
    tut.posy = 250;
    tut.Init(1, 2, u"page", u"tuttitle");
    ASSERT_TRUE(tut.titleImage);
    // The close button centred on the anchor, back and next beside it, 160 below.
    EXPECT_FLOAT_EQ(Button(u"tutclose")->x, 250);
    EXPECT_FLOAT_EQ(Button(u"tutprev")->x, 250 - 15 - 100);
    EXPECT_FLOAT_EQ(Button(u"tutnext")->x, 250 + 100 + 15);
    for (const char16_t* name : {u"tutprev", u"tutclose", u"tutnext"})
        EXPECT_FLOAT_EQ(Button(name)->y, 410) << plat::ToUtf8(name);

    graphics->drawn.clear();
    tut.Draw();
    const auto title = graphics->Of(tut.titleImage);
    ASSERT_EQ(title.size(), 1u);
    // The title picture is 300 by 60, so its centre lies 150 and 30 pixels from its top-left
    // corner.
    EXPECT_FLOAT_EQ(title[0].x, 300 - 150);  // centred 177 pixels above the anchor
    EXPECT_FLOAT_EQ(title[0].y, 250 - 177 - 30);
    const auto page = graphics->Of(tut.pages[0]);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_FLOAT_EQ(page[0].x, 300);  // by its top-left corner
    EXPECT_FLOAT_EQ(page[0].y, 250);
    // The page is placed by its corner and the title by its centre, yet the global centre-handle
    // setting must be on again for whatever is loaded next.
    EXPECT_TRUE(plat::Platform().graphics->AutoMidHandleOn());
}

TEST_F(TutorialTest, WithoutPagesItShowsAndDoesNothing) {
    // A negative count is treated like 0: the window counts as active, but drawing, stepping and
    // turning must cope with an empty page list.
    for (int count : {0, -2}) {
        tut.Init(1, count, u"page", u"");
        EXPECT_EQ(tut.isActive, 1);
        EXPECT_TRUE(tut.pages.empty());
        graphics->drawn.clear();
        tut.Draw();
        tut.Logic();
        tut.NextPage();
        tut.PrevPage();
        EXPECT_TRUE(graphics->drawn.empty());
        EXPECT_EQ(tut.currPage, 0);
    }
}

TEST_F(TutorialTest, MissingPictureIsFatalAndLeavesCentreHandlesOn) {
    try {
        // Pages 1 to 3 load and the fourth fails, so the exception leaves Init in the middle of
        // loading. The centre-handle setting has to be restored on that path too.
        tut.Init(1, 4, u"page", u"");
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_NE(plat::ToUtf8(e.Message()).find("Error loading bitmap "), std::string::npos);
        EXPECT_NE(plat::ToUtf8(e.Message()).find("page4.png"), std::string::npos);
    }
    EXPECT_TRUE(plat::Platform().graphics->AutoMidHandleOn());
    // page1 exists, so here it is the title picture that fails.
    EXPECT_THROW(tut.Init(1, 1, u"page", u"notitle"), plat::RuntimeError);
}

TEST_F(TutorialTest, MissingTurnSoundIsFatalAtTheFirstTurn) {
    // Init still succeeds with an empty bank, because the sound is only looked up when a page is
    // turned.
    sounds->Clear();
    tut.Init(1, 2, u"page", u"");
    EXPECT_THROW(tut.NextPage(), plat::RuntimeError);
}

}  // namespace
