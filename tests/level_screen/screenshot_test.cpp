// The picture from the pause menu: 100 ms after the menu has faded out the last frame
// shown goes to the Documents folder under the date and time, the farm waits for the
// confirmation; a second picture in the same second gets its own name; a fresh home gets
// its Documents folder made, never writable by others; only where the folder cannot be
// made is the player told so, and nothing is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "framework/pointer.h"
#include "frontend/competition_screen.h"
#include "level_fixture.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/system/recording_system.h"

namespace leveltest {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        clock->SetLocalNow({2026, 3, 5, 9, 7, 3});
        fs::create_directories(dir_ / "config");
        std::ofstream(dir_ / "config" / "user-dirs.dirs")
            << "# written by the test\nXDG_DOCUMENTS_DIR=\"$HOME/My Papers\"\n";
        docs = dir_ / "My Papers";
    }
    // A tick of the game loop followed by its frame, as the program runs them.
    void Frame() {
        LevelTick();
        GameScreen->Draw();
    }
    // Chooses "screenshot" and runs frames until the confirmation is up; the number of
    // frames after the menu had gone.
    int TakePicture() {
        OpenPauseMenu();
        ClickPauseButton(u"screenshot");
        Frame();
        EXPECT_EQ(Game->Mouse->Active, 0) << "no pointer in the picture";
        int afterMenu = 0;
        for (int i = 0; i < 200 && !gameGUI->OKInput; ++i) {
            Frame();
            if (!Menu().Active) ++afterMenu;
        }
        return afterMenu;
    }
    fs::path docs;
};

TEST_F(ScreenshotTest, TheLastFrameIsSavedAfterTheMenuAndTheFarmWaitsForOK) {
    fs::create_directories(docs);
    EnterLevel();
    plat::SetClsColor(30, 120, 60);
    const int farmBefore = farm->logics;
    EXPECT_EQ(TakePicture(), 21) << "the tick the menu goes, then 100 ms";
    const fs::path file = docs / "Bramblewick Deza - 2026-03-05 090703 screenshot.jpg";
    ASSERT_TRUE(fs::exists(file));
    plat::PixmapPtr saved = plat::LoadPixmap(plat::FromUtf8(file.string()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 1024);
    EXPECT_EQ(saved->Height(), 768);
    // Byte for byte the frame shown, encoded at quality 90.
    std::vector<std::uint8_t> expected, bytes;
    ASSERT_TRUE(plat::EncodePixmapJPeg(plat::GrabPixmap(0, 0, 1024, 768), 90, expected));
    ASSERT_TRUE(plat::ReadWholeFile(plat::FromUtf8(file.string()), bytes));
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(audio->Plays(sounds->Find(u"screenshot")->sound), 1);
    EXPECT_EQ(Game->Mouse->Active, 1);
    EXPECT_EQ(gameGUI->OKInput->Caption->Text, u"Saved");
    // The menu's fade-out froze the farm, the 100 ms did not, the dialog does.
    const int during = farm->logics;
    EXPECT_EQ(during - farmBefore, 20);
    Ticks(30);
    EXPECT_EQ(farm->logics, during);
    KeyPress(KEY_ENTER);
    Ticks(2);
    EXPECT_FALSE(gameGUI->OKInput);
    EXPECT_GT(farm->logics, during);

    // Within the same second: a name of its own.
    TakePicture();
    EXPECT_TRUE(fs::exists(docs / "Bramblewick Deza - 2026-03-05 090703 screenshot (2).jpg"));
    EXPECT_TRUE(fs::exists(file));
}

// A fresh home has no Documents folder: the picture makes it, with its missing parents,
// never writable by anyone else whatever the umask.
TEST_F(ScreenshotTest, OnAFreshHomeTheDocumentsFolderIsMadeForThePicture) {
    std::ofstream(dir_ / "config" / "user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/New Home/Papers\"\n";
    docs = dir_ / "New Home" / "Papers";
    EnterLevel();
    const mode_t umaskBefore = umask(0);
    TakePicture();
    umask(umaskBefore);
    ASSERT_TRUE(gameGUI->OKInput);
    EXPECT_EQ(gameGUI->OKInput->Caption->Text, u"Saved");
    EXPECT_TRUE(fs::exists(docs / "Bramblewick Deza - 2026-03-05 090703 screenshot.jpg"));
    EXPECT_EQ(audio->Plays(sounds->Find(u"screenshot")->sound), 1);
    for (const fs::path& made : {docs, docs.parent_path()}) {
        const fs::perms p = fs::status(made).permissions();
        EXPECT_EQ(p & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
            << made << " is writable by others";
    }
}

// Only a folder that cannot be made fails: a file stands where it should be.
TEST_F(ScreenshotTest, WhenTheFolderCannotBeMadeThePlayerIsToldAndNothingIsWritten) {
    std::ofstream(docs) << "not a folder";
    EnterLevel();
    TakePicture();
    ASSERT_TRUE(gameGUI->OKInput);
    EXPECT_EQ(gameGUI->OKInput->Caption->Text, u"Failed");
    EXPECT_EQ(audio->Plays(sounds->Find(u"screenshot")->sound), 0);
    EXPECT_TRUE(fs::is_regular_file(docs));
    ASSERT_FALSE(plat::RecordedSystem()->Lines().empty());
    EXPECT_NE(plat::RecordedSystem()->Lines().back().find(u"screenshot could not be written"),
              String::npos);
}

// The farm ranking's own screenshot button: the next frame drawn, without the pointer,
// goes to the Documents folder (made, on a fresh home) and its message opens over the
// screen.
TEST_F(ScreenshotTest, TheRankingsScreenshotButtonSavesTheNextFrameAndShowsItsMessage) {
    ASSERT_FALSE(fs::exists(docs));
    CompetitionScreen->Load();
    const TButtonRef button = CompetitionScreen->btnScreenshot;
    ASSERT_TRUE(button);
    const int x = static_cast<int>(button->x) + 5, y = static_cast<int>(button->y) + 5;
    const auto step = [] { CompetitionScreen->Logic(); };
    MoveMouse(x, y);
    Tick(step);
    Push(plat::EventId::MouseDown, 1, x, y);
    Push(plat::EventId::MouseUp, 1, x, y);
    Tick(step);
    EXPECT_EQ(Game->Mouse->Active, 0) << "no pointer in the picture";
    EXPECT_FALSE(CompetitionScreen->ScreenshotDialog);
    CompetitionScreen->Draw();
    Tick(step);
    ASSERT_TRUE(CompetitionScreen->ScreenshotDialog);
    EXPECT_TRUE(fs::exists(docs / "Bramblewick Deza - 2026-03-05 090703 screenshot.jpg"));
    EXPECT_EQ(Game->Mouse->Active, 1);
    EXPECT_EQ(Game->DestinationTScreen, nullptr) << "the screen stays";
}

}  // namespace
}  // namespace leveltest
