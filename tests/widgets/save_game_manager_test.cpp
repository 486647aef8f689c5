// The save-game chooser: which files it lists, the window the arrows scroll, deleting
// through the confirmation, and the ways it closes.
#include <algorithm>
#include <fstream>

#include "framework/game_sound.h"
#include "framework/widgets/save_game_manager.h"
#include "platform/io/filesystem.h"
#include "widget_fixture.h"

namespace {

// Tests write their files first and then call Open, which creates and starts a chooser on that
// folder. Input is prepared next and takes effect in the following Step, which runs one Manage.
class SaveChooserTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Yes and No belong to the confirmation, the rest to the chooser. The 80 by 30 of these
        // pictures and the 500 by 460 of the box are the numbers the layout test calculates with.
        for (const char* n : {"Cancel", "Delete", "Load", "Up", "Down", "Yes", "No"})
            ButtonPictures(n, 80, 30);
        Picture("graphics/savebox.png", 500, 460);
        std::filesystem::create_directories(dir_ / "saves");
        Game->IgnoreFrameworkKeys = 1;
    }
    // The content is a dummy byte, since the tests look at names and existence. Each stream is a
    // temporary, so its file is closed before the next one is made.
    void Saves(std::initializer_list<std::string> names) {
        for (const auto& n : names) std::ofstream(dir_ / "saves" / n) << "x";
    }
    // Names run from s00.dat upwards, so a count of 12 ends with s11.dat.
    void NumberedSaves(int count) {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "s%02d.dat", i);
            Saves({name});
        }
    }
    TSaveGameManagerRef Open(bool withQuestion = true) {
        auto c = TSaveGameManager::Create(
            u"Load Game", TGameImage::Create(Path("graphics/savebox.png"), -1, 0), 0, 0, 0, u"dat",
            Path("saves/"), u"Do you want to delete this file?");
        // The font height is fixed before Start so that the rows come out 26 high and eight of
        // them fit the box, which the window numbers in the tests rely on.
        c->ListBox->Font->H = 16;
        // Questions the chooser asks are collected in `questions`. With false the function stays
        // unset, which is the case where deleting must not go ahead.
        if (withQuestion) c->DialogYesNoFunc = RecordQuestions(questions);
        c->Start();
        return c;
    }
    // Manage answers 0 while the chooser stays open, 1 when a file is to be loaded and -1 on
    // cancelling. An already closed chooser answers 0 as well.
    int Step(const TSaveGameManagerRef& c) {
        int r = 0;
        Tick([&] { r = c->Manage(); });
        return r;
    }
    // The row counts from the top of the visible window, not of the list: with StartList 4, row 1
    // is entry 5. Press and release are queued together, so one Step sees a complete click.
    void ClickRow(const TSaveGameManagerRef& c, int row) {
        const auto& box = *c->ListBox->Box;
        const int x = static_cast<int>(box.X) + 20;
        const int y = static_cast<int>(box.Y) + row * c->ListBox->LineHeight + 5;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    // Both ends are inclusive: 0 and 7 show eight entries, and an empty list gives 0 and -1.
    std::pair<int, int> Window(const TSaveGameManagerRef& c) const {
        return {c->ListBox->StartList, c->ListBox->EndList};
    }
    // The buttons of the chooser's menu share one click sound, so a click on Cancel counts here
    // too. Where earlier clicks may have been heard, tests compare with a count taken before.
    int Clicks(const TSaveGameManagerRef& c) const {
        return audio->Plays(c->Menu->FindButton(u"Load")->SoundClick->sound);
    }
    std::vector<String> questions;
};

TEST_F(SaveChooserTest, ListsOnlyFilesWithExactlyTheExtensionInFolderOrder) {
    // The extension must match in case and stand at the very end, which rules out b.DAT and
    // c.dat.bak. A bare .dat counts as a save with an empty name, while the folder e.dat made
    // below does not count.
    Saves({"a.dat", "b.DAT", "c.dat.bak", "d.dat", ".dat", "notes.txt"});
    std::filesystem::create_directories(dir_ / "saves" / "e.dat");
    auto c = Open();
    StringArray expected;
    // The system decides the order of a folder's entries, so the expected list is built from the
    // same listing instead of being written out. This also checks that the chooser keeps that
    // order.
    const auto entries = plat::ListFolder(Path("saves/"));
    ASSERT_TRUE(entries);
    for (const String& entry : *entries)
        if (entry == u"a.dat" || entry == u"d.dat" || entry == u".dat")
            expected.push_back(entry.substr(0, entry.size() - 4));
    EXPECT_EQ(c->ListBox->Strings, expected);
    EXPECT_EQ(c->ListBox->Strings.size(), 3u) << "a, d and the nameless one";
    EXPECT_EQ(c->ListBox->Index, -1);
    EXPECT_EQ(c->FilePath(u"a"), Path("saves/a.dat"));
}

TEST_F(SaveChooserTest, LayoutOfTheBoxTheButtonsAndTheArrows) {
    auto c = Open();
    EXPECT_EQ(c->w, 500);
    EXPECT_EQ(c->h, 460);
    auto cancel = c->Menu->FindButton(u"Cancel");
    auto load = c->Menu->FindButton(u"Load");
    // Three buttons of 80 with two gaps of 10 take 3 * 80 + 2 * 10 = 260, and centring them in 500
    // leaves 120 on either side.
    EXPECT_EQ(cancel->x, static_cast<float>(c->x + (500 - 260) / 2));
    EXPECT_EQ(load->x - cancel->x, 180.0f) << "Cancel, Delete, Load, 10 apart";
    EXPECT_EQ(load->OKButton, 1);
    const auto& box = *c->ListBox->Box;
    EXPECT_EQ(box.X, static_cast<float>(c->x + 20));
    // A margin of 20 on both sides leaves 500 - 40 = 460.
    EXPECT_EQ(box.W, 460.0f);
    EXPECT_EQ(c->ListBox->LineHeight, 26);
    // The height is a whole number of rows, so no row is cut off at the bottom.
    EXPECT_EQ(static_cast<int>(box.H) % 26, 0);
    const float captionBottom = c->Caption->Y + c->Caption->H;
    // The gap between caption and box equals the gap between box and buttons; one pixel is allowed
    // for rounding.
    EXPECT_NEAR(box.Y - captionBottom, load->y - (box.Y + box.H), 1.0f);
    auto up = c->MenuArrowUp->FindButton(u"Up");
    auto down = c->MenuArrowDown->FindButton(u"Down");
    // The arrows are flush with the right edge of the box, one directly above it and one directly
    // below, so they cover no row.
    EXPECT_EQ(c->NavButtonsXPosition, static_cast<int>(box.X + box.W) - 80);
    EXPECT_EQ(up->x, static_cast<float>(c->NavButtonsXPosition));
    EXPECT_EQ(down->x, up->x);
    EXPECT_EQ(up->y, box.Y - 30);
    EXPECT_EQ(down->y, box.Y + box.H);
}

TEST_F(SaveChooserTest, TheArrowsScrollTheWindowWithinTheList) {
    NumberedSaves(12);
    auto c = Open();
    EXPECT_EQ(Window(c), std::make_pair(0, 7));
    // Twelve entries in a window of eight leave four places to scroll. The last pair stands twice
    // because the fifth click finds the window at its end and must not move it.
    const std::pair<int, int> downs[] = {{1, 8}, {2, 9}, {3, 10}, {4, 11}, {4, 11}};
    for (const auto& w : downs) {
        ClickButton(c->MenuArrowDown, u"Down");
        EXPECT_EQ(Step(c), 0);
        EXPECT_EQ(Window(c), w);
        // The release gets a tick of its own, so the next round is a new press and not the old one
        // still held.
        MouseUp();
        Step(c);
    }
    const std::pair<int, int> ups[] = {{3, 10}, {2, 9}, {1, 8}, {0, 7}, {0, 7}};
    for (const auto& w : ups) {
        ClickButton(c->MenuArrowUp, u"Up");
        Step(c);
        EXPECT_EQ(Window(c), w);
        MouseUp();
        Step(c);
    }
    // Window fitted to short lists at Start.
    for (int count : {3, 0}) {
        // The folder is emptied first, so `count` alone decides the list. Three saves give a
        // window ending at 2 and none gives -1, and even then drawing and scrolling have to work.
        std::filesystem::remove_all(dir_ / "saves");
        std::filesystem::create_directories(dir_ / "saves");
        NumberedSaves(count);
        auto small = Open();
        EXPECT_EQ(small->ListBox->EndList, count - 1);
        graphics->drawn.clear();
        EXPECT_EQ(small->Draw(), 1);
        ClickButton(small->MenuArrowDown, u"Down");
        Step(small);
        EXPECT_EQ(Window(small), std::make_pair(0, count - 1));
        MouseUp();
        Step(small);
    }
}

TEST_F(SaveChooserTest, DeletingAsksAndRemovesExactlyTheChosenFile) {
    NumberedSaves(12);
    // These two differ from the victim just in what follows the extension or in its case. They are
    // not listed, so the list still has 12 entries, and both must survive the deletion.
    Saves({"s05.dat.bak", "s05.DAT"});
    auto c = Open();
    for (int i = 0; i < 4; ++i) {
        ClickButton(c->MenuArrowDown, u"Down");
        Step(c);
        MouseUp();
        Step(c);
    }
    ASSERT_EQ(Window(c), std::make_pair(4, 11));
    // The folder's order is the system's: pick s05 wherever it stands in the window.
    const auto& names = c->ListBox->Strings;
    const int s05 = static_cast<int>(std::find(names.begin(), names.end(), u"s05") - names.begin());
    // The start is limited to 4 so that eight rows stay within twelve entries. If s05 is entry 9,
    // the window is 4 to 11 and the click goes to row 5; if it is entry 2, the window is 2 to 9
    // and the click goes to row 0.
    c->ListBox->StartList = std::min(s05, 4);
    c->ListBox->EndList = c->ListBox->StartList + 7;
    ClickRow(c, s05 - c->ListBox->StartList);
    Step(c);
    // An assertion that stops the test, because everything after it would otherwise be about a
    // different file.
    ASSERT_EQ(c->ListBox->Value, u"s05");
    // Remembered to prove that neither the arrow click under the open question nor the answer No
    // scrolls the list.
    const auto window = Window(c);
    ClickButton(c->Menu, u"Delete");
    EXPECT_EQ(Step(c), 0);
    ASSERT_EQ(questions, std::vector<String>({u"Do you want to delete this file?"}));
    EXPECT_EQ(c->DialogYesNo->ReenableEscapeKey, 0);
    // While the question is open the chooser takes nothing; No changes nothing.
    MouseUp();
    ClickButton(c->MenuArrowUp, u"Up");
    EXPECT_EQ(Step(c), 0);
    MouseUp();
    KeyPress('N');
    EXPECT_EQ(Step(c), 0);
    EXPECT_FALSE(c->DialogYesNo);
    EXPECT_EQ(Window(c), window);
    EXPECT_EQ(c->ListBox->Value, u"s05");
    EXPECT_TRUE(Exists("saves/s05.dat"));
    // Yes deletes that file only and shows the first eight again, nothing selected.
    ClickButton(c->Menu, u"Delete");
    // This step opens the question and the one after the key answers it; the file is still there
    // in between.
    Step(c);
    MouseUp();
    KeyPress('Y');
    EXPECT_EQ(Step(c), 0);
    EXPECT_FALSE(Exists("saves/s05.dat"));
    EXPECT_TRUE(Exists("saves/s05.dat.bak"));
    EXPECT_TRUE(Exists("saves/s05.DAT"));
    EXPECT_EQ(c->ListBox->Strings.size(), 11u);
    EXPECT_EQ(Window(c), std::make_pair(0, 7));
    EXPECT_EQ(c->ListBox->Index, -1);
    EXPECT_EQ(c->Active, 1);
}

TEST_F(SaveChooserTest, DeleteNeedsASelectionAndAQuestion) {
    NumberedSaves(2);
    auto c = Open(false);
    ClickButton(c->Menu, u"Delete");
    EXPECT_EQ(Step(c), 0);
    MouseUp();
    // The first attempt failed for want of a selection. Now there is one, and the unset question
    // function alone must hold the deletion back.
    c->ListBox->SetIndex(0);
    ClickButton(c->Menu, u"Delete");
    EXPECT_EQ(Step(c), 0);
    EXPECT_FALSE(c->DialogYesNo);
    EXPECT_TRUE(Exists("saves/s00.dat")) << "without a question nothing is deleted";
}

TEST_F(SaveChooserTest, WaysToClose) {
    NumberedSaves(3);
    // Load without a selection stays open; with one it closes with 1.
    auto c = Open();
    ClickButton(c->Menu, u"Load");
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(c->Active, 1);
    MouseUp();
    c->ListBox->SetIndex(1);
    // Enter stands for the Load button, whose OKButton is 1.
    KeyPress(KEY_ENTER);
    EXPECT_EQ(Step(c), 1);
    EXPECT_EQ(c->ListBox->Value, u"s01");
    EXPECT_EQ(c->CloseResult, 1);
    // The result is handed out once: from then on Manage answers 0 and Draw draws nothing.
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(c->Draw(), 0);

    // Escape: -1 with the Load button's click; Cancel: -1 with its own.
    auto e = Open();
    const int before = Clicks(e);
    KeyPress(KEY_ESCAPE);
    EXPECT_EQ(Step(e), -1);
    // CloseResult is 1 after Escape just as after Load, so a caller has to go by what Manage
    // returned to tell the two apart.
    EXPECT_EQ(e->CloseResult, 1);
    EXPECT_EQ(Clicks(e) - before, 1);
    auto k = Open();
    ClickButton(k->Menu, u"Cancel");
    EXPECT_EQ(Step(k), -1);
    EXPECT_EQ(Clicks(k), 1) << "the Cancel button's own click only";
    MouseUp();
    Step(k);
}

TEST_F(SaveChooserTest, ADoubleClickLoadsAndIsForgottenAtTheNextStart) {
    NumberedSaves(3);
    auto c = Open();
    ClickRow(c, 2);
    EXPECT_EQ(Step(c), 0);
    // Taken after the first click of the pair, so the difference covers just the second click and
    // the closing it brings.
    const int before = Clicks(c);
    ClickRow(c, 2);
    EXPECT_EQ(Step(c), 1);
    EXPECT_EQ(c->ListBox->Value, u"s02");
    EXPECT_EQ(Clicks(c) - before, 1) << "the Load button's click";
    // Opened again with the selection kept: it waits for the player.
    c->Start();
    // Start sets the double-clicked row back to -1. A row left over from the last time would load
    // at once, before the player had done anything.
    EXPECT_EQ(c->ListBox->DoubleClicked, -1);
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(c->Active, 1);
    EXPECT_EQ(c->ListBox->Value, u"s02");
}

TEST_F(SaveChooserTest, DimsAndDrawsItsSubDialogOnTop) {
    NumberedSaves(2);
    auto c = Open();
    c->DimWhenActive = 1;
    c->DimWhenShowingDialogs = 1;
    // Counts the rectangles covering the whole 1024 by 768 screen in one fresh drawing: one for
    // the active chooser, and a second one while its question is open.
    auto veils = [&] {
        graphics->drawn.clear();
        c->Draw();
        int n = 0;
        for (const auto& d : graphics->Rects())
            if (d.w == 1024 && d.h == 768) ++n;
        return n;
    };
    EXPECT_EQ(veils(), 1);
    c->ListBox->SetIndex(0);
    // Opens the question directly, without going through a click on Delete.
    c->DeleteSaveGameCheck();
    ASSERT_TRUE(c->DialogYesNo);
    EXPECT_EQ(veils(), 2);
    c->Kill();
    EXPECT_FALSE(c->Menu);
}

}  // namespace
