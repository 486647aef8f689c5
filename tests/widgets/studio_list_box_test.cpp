// The studio list box: its row height, clicks and double clicks with their sound, the
// window the owner moves, and the selection bar.
#include "framework/widgets/studio_list_box.h"
#include "framework/game_sound.h"
#include "widget_fixture.h"

namespace {

class StudioListBoxTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        Sound("sound/click");
        list = QMListBox::Create(5, 0, 1, 500);
        list->Font->H = 16;  // a 16-pixel font
        list->SetCoords(100, 100, 300, 208);
        list->CalcLineHeight();
        for (const char16_t* s : {u"zero", u"one", u"two", u"three", u"four", u"five", u"six",
                                  u"seven", u"eight", u"nine"})
            list->Strings.push_back(s);
        list->ClickSound = TGameSound::Create(Path("sound/click.wav"), 0);
    }
    void ClickAt(int x, int y) {
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
        Tick([&] { list->Manage(); });
    }
    // The middle of a row of the window.
    void ClickRow(int row) { ClickAt(150, 100 + row * 26 + 13); }
    void Wait(int ticks) {
        for (int i = 0; i < ticks; ++i) Tick([&] { list->Manage(); });
    }
    int Sounds() const { return audio->Plays(list->ClickSound->sound); }
    QMListBoxRef list;
};

TEST_F(StudioListBoxTest, RowHeightAndWholeRows) {
    EXPECT_EQ(list->LineHeight, 26);
    EXPECT_EQ(list->Box->H, 208.0f);
    list->SetCoords(100, 100, 300, 200);
    list->CalcLineHeight();
    EXPECT_EQ(list->Box->H, 182.0f) << "seven rows";
    list->RoundHeight = 0;
    list->SetCoords(100, 100, 300, 200);
    list->CalcLineHeight();
    EXPECT_EQ(list->Box->H, 200.0f);
    // Made fresh: no row height yet, the default window of eight rows, white text.
    auto fresh = QMListBox::Create(5, 1, 0, 500);
    EXPECT_EQ(fresh->LineHeight, 0);
    EXPECT_EQ(fresh->StartList, 0);
    EXPECT_EQ(fresh->EndList, 7);
    EXPECT_EQ(fresh->Centred, 1);
    EXPECT_EQ(fresh->DrawBox, 0);
    EXPECT_EQ(fresh->DoubleClickTime, 100.0f);
    EXPECT_EQ(fresh->HighlightCol->B, 150);
}

TEST_F(StudioListBoxTest, ClicksAndDoubleClicks) {
    struct Case {
        int firstRow, waitTicks, secondRow;
        int doubleClicked, sounds;
    };
    // 300 ms is 60 ticks, 600 ms 120; the window is 500 ms (100 ticks).
    const Case cases[] = {
        {2, 60, 2, 2, 1},
        {2, 120, 2, -1, 2},
        {2, 5, 3, -1, 2},
    };
    for (const Case& c : cases) {
        list->ClearIndex();
        list->DoubleClicked = -1;
        list->DoubleClickCounter = 0;
        const int before = Sounds();
        ClickRow(c.firstRow);
        EXPECT_EQ(list->Index, c.firstRow);
        Wait(c.waitTicks);
        ClickRow(c.secondRow);
        EXPECT_EQ(list->DoubleClicked, c.doubleClicked) << c.waitTicks;
        EXPECT_EQ(list->Index, c.secondRow);
        EXPECT_EQ(Sounds() - before, c.sounds) << c.waitTicks;
    }
    // A third quick click on the same row is a double click again; the box never
    // clears it.
    list->DoubleClicked = -1;
    ClickRow(4);
    ClickRow(4);
    list->DoubleClicked = -1;
    ClickRow(4);
    EXPECT_EQ(list->DoubleClicked, 4);
    Wait(300);
    EXPECT_EQ(list->DoubleClicked, 4);
}

TEST_F(StudioListBoxTest, TheWindowAndTheRowEdges) {
    list->StartList = 3;
    list->EndList = 9;
    ClickRow(0);
    EXPECT_EQ(list->Index, 3);
    EXPECT_EQ(list->Value, u"three");
    // The boundary between two rows belongs to neither; so does the right edge.
    list->ClearIndex();
    ClickAt(150, 100 + 26);
    EXPECT_EQ(list->Index, -1);
    ClickAt(400, 110);
    EXPECT_EQ(list->Index, -1);
    ClickAt(100, 110);
    EXPECT_EQ(list->Index, 3) << "the left edge is inside";
    // Rows past the list take no clicks.
    list->StartList = 8;
    list->EndList = 15;
    list->ClearIndex();
    ClickRow(3);
    EXPECT_EQ(list->Index, -1);
    ClickRow(1);
    EXPECT_EQ(list->Value, u"nine");
    // A click anywhere is taken.
    MoveMouse(900, 700);
    Push(plat::EventId::MouseDown, 1, 900, 700);
    int left = -1;
    Tick([&] {
        list->Manage();
        left = Game->Mouse->GetMh(0);
    });
    EXPECT_EQ(left, 0);
    list->SetIndex(42);
    EXPECT_EQ(list->Index, -1);
    EXPECT_EQ(list->Value, u"");
}

TEST_F(StudioListBoxTest, TheBarFollowsTheWindowAndRowsAreDrawnOnlyWhenTheyExist) {
    list->SetIndex(2);
    auto bars = [&] {
        graphics->drawn.clear();
        list->Draw();
        int n = 0;
        for (const auto& d : graphics->Rects())
            if (d.b == 150 && d.w == 300 && d.h == 26) ++n;
        return n;
    };
    EXPECT_EQ(bars(), 1);
    EXPECT_EQ(graphics->Rects()[1].y, 100.0f + 2 * 26) << "after the box, under the text";
    list->StartList = 3;
    list->EndList = 9;
    EXPECT_EQ(bars(), 0) << "the selected entry is outside the window";
    EXPECT_EQ(list->Index, 2);
    EXPECT_EQ(list->Value, u"two");
    // A window past the end draws the box only.
    list->EndList = 10;
    list->SetIndex(9);
    EXPECT_EQ(bars(), 1);
    list->DrawBox = 0;
    list->ClearIndex();
    graphics->drawn.clear();
    list->Draw();
    EXPECT_TRUE(graphics->Rects().empty());
}

}  // namespace
