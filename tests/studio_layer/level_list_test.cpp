/*
 * Checks a level chooser that shows a sorted list of level files in a grid of four by two cells.
 * After Create and Init, CreateImages(1) finds the page with the current level and builds the
 * thumbnails, sizes and completion marks of its cells. Keys, presses and page turns then change
 * CurrentPagePosition, the index of the first level shown, and CurrentLevelID, the cell within the
 * page; CurrentLevel is the name at their sum. A page need not start at a multiple of eight,
 * because the last one is pulled back until it is full.
 */
#include "studio/level_list.h"

#include "../widgets/widget_fixture.h"
#include "framework/image_bank.h"
#include "framework/widgets/studio_mouse.h"

namespace {

class LevelListTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* name : {"arrowLeft", "arrowRight"}) {
            ButtonPictures(name, 60, 40);
        }
        // Half of these sizes return in the drawing test: 85 for the highlight, 80 and 50 for the
        // plain background, 18 for the check.
        Picture("graphics/levelhighlight.png", 170, 110);
        Picture("graphics/levelback.png", 160, 100);
        Picture("graphics/check.png", 36, 36);
        images->SetPath(Game->ImagePath);
        for (const char16_t* name : {u"levelhighlight", u"levelback", u"check"})
            images->Load(name, u"", -1, 1);
        std::filesystem::create_directories(dir_ / "levels");
        thumb = plat::CreateImage(120, 70);
    }
    // The picture bank and the mouse object are shared, so both are reset to keep pictures and a
    // half-finished double click out of the next test.
    void TearDown() override {
        images->Clear();
        *kmouse = QMMouse();
        WidgetTest::TearDown();
    }
    void Level(const std::string& file) const {
        std::ofstream(dir_ / "levels" / file) << "level\n";
    }
    // Two digits make the text order agree with the numbers, so the level l07 has index 7.
    void Levels(int count) const {
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "l%02d.lvl", i);
            Level(name);
        }
    }
    // The level files have to be on disk before this call, since the list is built when it
    // returns. The callback is set ahead of CreateImages, which calls it for the cells of the
    // page.
    QMLevelListRef Make(const String& current = u"") {
        auto list = QMLevelList::Create(Path("levels/"), u"lvl", current, u"Cards",
                                        u"There are no levels currently available", 1, 0, 0,
                                        u"standard", Path("profiles/"), 0, 0, 1, 20);
        list->CreateLevelImageFunction = [this](const String& path, int& size, int index) {
            calls.push_back(plat::ToUtf8(path));
            // The size carries the level's index, so a test can tell which level a cell was built
            // from: index 2 gives 12.
            size = 10 + index;
            return thumb;
        };
        list->Init();
        list->CreateImages(1);
        return list;
    }
    void Key(QMLevelList& list, int code) {
        KeyPress(code);
        Tick([&] { list.ManageKeyboard(); });
    }
    // Binary mode keeps the line endings as given, which the byte for byte comparisons need.
    void WriteRecord(const std::string& text) const {
        std::ofstream(dir_ / "profiles/standard.ini", std::ios::binary) << text;
    }
    std::string ReadRecord() const {
        std::ifstream in(dir_ / "profiles/standard.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    plat::ImagePtr thumb;
    std::vector<std::string> calls;
};

TEST_F(LevelListTest, ScanKeepsTheExactExtensionAndSortsByCodeUnits) {
    // Digits sort before capitals and capitals before small letters, and 10 comes before 2 because
    // text is compared, not numbers. Of the rest, c.LVL differs in case, lvl has no dot and
    // d.lvl.bak ends in another extension. The file system must tell a.lvl from A.lvl.
    for (const char* f :
         {"b.lvl", "a.lvl", "A.lvl", "10.lvl", "2.lvl", "c.LVL", "notes.txt", "lvl", "d.lvl.bak"})
        Level(f);
    auto list = Make();
    EXPECT_EQ(list->LevelList, (StringArray{u"10", u"2", u"A", u"a", u"b"}));
    EXPECT_EQ(list->CurrentLevel, u"10");
    EXPECT_EQ(list->CompareStringFunction(u"ab", u"abc"), -1);
    EXPECT_EQ(list->CompareStringFunction(u"b", u"abc"), 1);
    EXPECT_EQ(list->CompareStringFunction(u"x", u"x"), 0);
}

TEST_F(LevelListTest, AMissingOrEmptyFolderListsNothingAndIgnoresInput) {
    auto list = QMLevelList::Create(Path("nowhere/"), u"lvl", u"x", u"Cards", u"None", 1, 0, 0,
                                    u"standard", Path("profiles/"), 0, 0, 1, 20);
    // -1 means that no page has been placed yet. CreateImages(1) makes it 0 even for an empty
    // list.
    EXPECT_EQ(list->CurrentPagePosition, -1);
    list->Init();
    list->CreateImages(1);
    EXPECT_TRUE(list->LevelList.empty());
    EXPECT_TRUE(list->ImageList.empty());
    EXPECT_EQ(list->CurrentLevel, u"x");  // keeps its text
    list->MoveRight();
    list->MoveLeft();
    Key(*list, 39);
    EXPECT_EQ(list->CurrentPagePosition, 0);
    EXPECT_EQ(list->CurrentLevel, u"x");
    graphics->drawn.clear();
    list->DrawLevels();
    EXPECT_TRUE(graphics->Of(images->Find(u"levelback")->image).empty());
}

// Level 9 belongs to the page that starts at 8, but that would hold two levels, so the page is
// pulled back to 10 - 8 = 2 and the level lands in cell 9 - 2 = 7. Level 7 is in cell 7 as well,
// but of the page at 0. A name that is not found selects the first level.
TEST_F(LevelListTest, PlacementAlignsPagesAndPullsTheLastOneBack) {
    Levels(10);
    struct Case {
        const char16_t* current;
        int position, cell;
        const char16_t* selected;
    } cases[] = {
        {u"l09", 2, 7, u"l09"}, {u"l07", 0, 7, u"l07"},
        {u"l00", 0, 0, u"l00"}, {u"L03", 0, 0, u"l00"},  // another case names no level
        {u"", 0, 0, u"l00"},
    };
    for (const Case& c : cases) {
        auto list = Make(c.current);
        EXPECT_EQ(list->CurrentPagePosition, c.position) << plat::ToUtf8(c.current);
        EXPECT_EQ(list->CurrentLevelID, c.cell) << plat::ToUtf8(c.current);
        EXPECT_EQ(list->CurrentLevel, c.selected);
    }
    auto list = Make(u"l09");
    // An index below 0 is raised to 0, and 8 gives the start of the pulled-back last page.
    EXPECT_EQ(list->CalculateCurrentPagePosition(-3), 0);
    EXPECT_EQ(list->CalculateCurrentPagePosition(8), 2);
    EXPECT_EQ(list->ImageList.size(), 8u);
    EXPECT_EQ(list->LevelSizeList.front(), u"12");  // the callback's size for index 2
    EXPECT_EQ(calls.back(), plat::ToUtf8(Path("levels/l09.lvl")));
    // Right at cell 7 of the last page neither moves the page nor the selection.
    Key(*list, 39);
    EXPECT_EQ(list->CurrentPagePosition, 2);
    EXPECT_EQ(list->CurrentLevelID, 7);
    EXPECT_EQ(list->CurrentLevel, u"l09");
}

TEST_F(LevelListTest, PageTurnsAreNotSymmetricNearTheEnd) {
    Levels(20);
    auto list = Make();
    std::vector<int> right, left;
    // With 20 levels the last full page starts at 12, so Right goes to 8 and then to 12 instead of
    // 16. Left takes 8 from there, giving 4, and next 0 instead of -4. The way back therefore
    // passes a page that the way out did not show.
    for (int i = 0; i < 3; ++i) {
        list->MoveRight();
        right.push_back(list->CurrentPagePosition);
    }
    for (int i = 0; i < 3; ++i) {
        list->MoveLeft();
        left.push_back(list->CurrentPagePosition);
    }
    EXPECT_EQ(right, (std::vector<int>{8, 12, 12}));
    EXPECT_EQ(left, (std::vector<int>{4, 0, 0}));
    EXPECT_EQ(list->CurrentLevel, u"l00");
}

TEST_F(LevelListTest, TurningRebuildsOnlyWhenThePositionChanges) {
    Levels(5);
    auto list = Make(u"l03");
    EXPECT_EQ(list->ImageList.size(), 5u);
    // The number of callback runs stands for rebuilding: it must not grow when the page cannot
    // move.
    const size_t built = calls.size();
    list->MoveRight();
    EXPECT_EQ(calls.size(), built);
    EXPECT_EQ(list->CurrentLevelID, 0);  // the first cell is selected all the same
    EXPECT_EQ(list->CurrentLevel, u"l00");
    list->CurrentLevelID = 3;
    list->MoveLeft();
    EXPECT_EQ(list->CurrentLevelID, 0);
    EXPECT_EQ(calls.size(), built);

    Levels(20);
    auto big = Make();
    calls.clear();
    big->MoveRight();
    // A real turn builds all eight cells anew, beginning with level 8.
    EXPECT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls.front(), plat::ToUtf8(Path("levels/l08.lvl")));
}

TEST_F(LevelListTest, ArrowKeysMoveInTheGridAndTurnAtItsEdges) {
    Levels(5);
    auto list = Make();
    struct Step {
        // 37 is Left, 38 Up, 39 Right and 40 Down. Five levels fill the upper row, cells 0 to 3,
        // and cell 4 below cell 0.
        int key;
        int cell;
    } fiveLevels[] = {
        {40, 4},                                      // Down from cell 0: level 4 exists
        {40, 4}, {38, 0}, {38, 0}, {39, 1}, {40, 1},  // Down from cell 1: no level 5
        {37, 0}, {37, 0},                             // Left at cell 0 on the only page stays
        {39, 1}, {39, 2}, {39, 3}, {39, 4}, {39, 4},  // Right stops at the last level
        {37, 3},                                      // from cell 4 to the end of the upper row
    };
    for (const Step& s : fiveLevels) {
        Key(*list, s.key);
        EXPECT_EQ(list->CurrentLevelID, s.cell) << s.key;
        // The page starts at 0 here, so the cell number is also the index in the list.
        EXPECT_EQ(list->CurrentLevel, list->LevelList[static_cast<size_t>(s.cell)]);
    }

    Levels(16);
    auto pages = Make(u"l08");
    ASSERT_EQ(pages->CurrentPagePosition, 8);
    // Left from cell 0 turns back a page and selects its last cell, and Right from cell 7 turns
    // forward to the first one. The selection thus moves by a single level, from 8 to 7 and back
    // to 8.
    Key(*pages, 37);
    EXPECT_EQ(pages->CurrentPagePosition, 0);
    EXPECT_EQ(pages->CurrentLevelID, 7);
    EXPECT_EQ(pages->CurrentLevel, u"l07");
    Key(*pages, 39);
    EXPECT_EQ(pages->CurrentPagePosition, 8);
    EXPECT_EQ(pages->CurrentLevelID, 0);
    EXPECT_EQ(pages->CurrentLevel, u"l08");
}

TEST_F(LevelListTest, PressSelectsACellAndADoubleClickStartsItForOneTick) {
    Levels(6);
    auto list = Make();
    // The click state is refreshed before Manage, so the list sees a press on the tick on which it
    // happens.
    auto step = [&] {
        kmouse->UpdateMouseClicks();
        list->Manage();
    };
    Tick(step);
    // Cell 5 is centred at (300, 360); its box reaches 80 and 50 pixels out.
    MoveMouse(380, 410);
    // This is the very corner of the box, 300 + 80 and 360 + 50, and it still counts as inside.
    MouseDown();
    Tick(step);
    EXPECT_EQ(list->CurrentLevel, u"l05");
    EXPECT_EQ(list->CurrentLevelID, 5);
    EXPECT_EQ(list->StartLevel, 0);
    MouseUp();
    Tick(step);
    // 100 ms are short enough for the second press to make a double click. The clock is moved by
    // hand, so the real speed of the test does not matter.
    clock->Advance(100);
    MouseDown();
    Tick(step);
    EXPECT_EQ(list->StartLevel, 1);
    MouseUp();
    Tick(step);
    EXPECT_EQ(list->StartLevel, 0);

    // Outside every box, and over an empty cell, a press changes nothing.
    for (auto [x, y] : {std::pair{381, 360}, std::pair{300, 411}, std::pair{700, 360}}) {
        // 381 and 411 are one pixel past the edges, and 700, 360 is the middle of cell 7, which
        // six levels leave empty.
        MoveMouse(x, y);
        MouseDown();
        Tick(step);
        MouseUp();
        Tick(step);
        EXPECT_EQ(list->CurrentLevel, u"l05") << x << "," << y;
    }
}

TEST_F(LevelListTest, ArrowButtonsTurnThePage) {
    Levels(20);
    auto list = Make();
    auto right = list->NavigationMenu->FindButton(u"arrowRight");
    auto left = list->NavigationMenu->FindButton(u"arrowLeft");
    EXPECT_FLOAT_EQ(right->ScaleOnMOMax, 1.15f);
    EXPECT_FLOAT_EQ(right->y, 450);
    EXPECT_FLOAT_EQ(right->x - (left->x + left->w), 20);  // ArrowDist apart
    // 30 and 20 are half of the 60 by 40 arrow, so the press lands in its middle.
    MoveMouse(static_cast<int>(right->x) + 30, static_cast<int>(right->y) + 20);
    Click();
    Tick([&] { list->Manage(); });
    EXPECT_EQ(list->CurrentPagePosition, 8);
    MoveMouse(static_cast<int>(left->x) + 30, static_cast<int>(left->y) + 20);
    Click();
    Tick([&] { list->Manage(); });
    EXPECT_EQ(list->CurrentPagePosition, 0);
}

TEST_F(LevelListTest, CompletionRecordMarksByTheFirstLineOfAKeyInAnyCase) {
    for (const char* f : {"level01.lvl", "Level01.lvl", "level02.lvl", "level03.lvl"}) Level(f);
    // One LEVEL01 line marks both spellings of the name. The value yes leaves level02 unmarked,
    // and for level03 the first line, 0, wins over the later 1.
    WriteRecord("LEVEL01=1\r\nlevel02=yes\r\nLEVEL03=0\r\nlevel03=1\r\n");
    auto list = Make();
    EXPECT_EQ(list->LevelList, (StringArray{u"Level01", u"level01", u"level02", u"level03"}));
    EXPECT_EQ(list->LevelCompletedList, (StringArray{u"1", u"1", u"0", u"0"}));
    EXPECT_FALSE(list->CompletedIniFile) << "dropped after the build";
    // Written back at once, keys upper-cased.
    EXPECT_EQ(ReadRecord(), "LEVEL01=1\r\nLEVEL02=yes\r\nLEVEL03=0\r\nLEVEL03=1\r\n");

    // Read afresh at every build.
    WriteRecord("LEVEL02=1\r\n");
    // With 0 the present page is built again without being placed anew.
    list->CreateImages(0);
    EXPECT_EQ(list->LevelCompletedList, (StringArray{u"0", u"0", u"1", u"0"}));
}

TEST_F(LevelListTest, AMissingRecordIsCreatedInThePlayersFolderAndRewritingIsStable) {
    Level("a.lvl");
    auto list = Make();
    EXPECT_EQ(list->LevelCompletedList, (StringArray{u"0"}));
    EXPECT_TRUE(Exists("profiles/standard.ini"));
    EXPECT_EQ(ReadRecord(), "");

    // Non-ASCII text, an empty line and a line without "=": the first open rewrites the
    // record, every later open leaves it exactly as it is.
    WriteRecord("caf\xc3\xa9=1\n\nplain\nA=b=c\n");
    list->CreateImages(0);
    // The empty line becomes = and plain gains one, and both read back as the same entries, so the
    // text settles after one rewrite. Lines are split at the first =, so b=c is a value and keeps
    // its case, while keys are upper-cased beyond ASCII too.
    const std::string first = ReadRecord();
    EXPECT_EQ(first, "CAF\xc3\x89=1\r\n=\r\nPLAIN=\r\nA=b=c\r\n");
    list->CreateImages(0);
    EXPECT_EQ(ReadRecord(), first);

    // Without a folder of its own the record lives in the player's folder.
    auto own = QMLevelList::Create(Path("levels/"), u"lvl", u"", u"Cards", u"None", 1, 0, 0,
                                   u"other", u"", 0, 0, 1, 0);
    own->Init();
    own->CreateImages(1);
    EXPECT_TRUE(Exists("profiles/other.ini"));
}

TEST_F(LevelListTest, CellsDrawBackgroundsGlowThumbnailAndCheck) {
    Levels(3);
    WriteRecord("L01=1\r\n");
    // The level l01 is selected, 5 and 7 shift the thumbnails, and 10 and 20 shift the whole grid.
    auto list = QMLevelList::Create(Path("levels/"), u"lvl", u"l01", u"Cards", u"None", 1, 5, 7,
                                    u"standard", Path("profiles/"), 10, 20, 1, 0);
    list->CreateLevelImageFunction = [this](const String&, int&, int) { return thumb; };
    list->Init();
    list->CreateImages(1);
    // 180 calls for 90 degrees are half a degree a call. The glow of 0.5 makes a colour of 127.5,
    // cut to the 127 expected below.
    for (int i = 0; i < 180; ++i) list->ManageGlowAnimation();  // the angle at 90 degrees
    EXPECT_FLOAT_EQ(list->Glow, 0.5f);

    graphics->drawn.clear();
    list->DrawLevels();
    const auto back = graphics->Of(images->Find(u"levelback")->image);
    // Three cells but two plain backgrounds: the selected cell has the highlight in its place,
    // drawn once normally and once more with light blending for the glow.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_FLOAT_EQ(back[0].x, 10 + 100 - 80);  // cell 0 at (110, 237)
    EXPECT_FLOAT_EQ(back[0].y, 20 + 217 - 50);
    const auto high = graphics->Of(images->Find(u"levelhighlight")->image);
    ASSERT_EQ(high.size(), 2u);
    EXPECT_FLOAT_EQ(high[0].x, 10 + 300 - 85);  // cell 1
    EXPECT_EQ(high[0].blend, plat::ALPHABLEND);
    EXPECT_EQ(high[1].blend, plat::LIGHTBLEND);
    EXPECT_EQ(high[1].r, 127);
    const auto thumbs = graphics->Of(thumb);
    ASSERT_EQ(thumbs.size(), 3u);
    EXPECT_FLOAT_EQ(thumbs[0].x, 110 + 5);  // by the thumbnail's own (corner) handle
    EXPECT_FLOAT_EQ(thumbs[0].y, 237 + 7);
    const auto check = graphics->Of(images->Find(u"check")->image);
    ASSERT_EQ(check.size(), 1u);
    // The check's middle sits 74 left of and 50 above the centre of cell 1 at 310, 237, and 18
    // more leads to its corner.
    EXPECT_FLOAT_EQ(check[0].x, 310 - 74 - 18);
    EXPECT_FLOAT_EQ(check[0].y, 237 - 50 - 18);
}

TEST_F(LevelListTest, WithoutACallbackCellsHaveNoThumbnailAndSizeZero) {
    Levels(2);
    auto list = QMLevelList::Create(Path("levels/"), u"lvl", u"", u"Cards", u"None", 1, 0, 0,
                                    u"standard", Path("profiles/"), 0, 0, 1, 0);
    list->Init();
    list->CreateImages(1);
    // Both lists still get an entry for each level, so cell numbers keep matching them.
    EXPECT_EQ(list->LevelSizeList, (StringArray{u"0", u"0"}));
    EXPECT_EQ(list->ImageList.size(), 2u);
    list->Draw();  // draws the cells without a thumbnail
    // Set by hand to the state before a placement; with 0 CreateImages does not place the page
    // itself and builds nothing.
    list->CurrentPagePosition = -1;
    list->CreateImages(0);  // no page before the first placement
    EXPECT_TRUE(list->ImageList.empty());
}

}  // namespace

namespace {

// The glyphs drawn over a cell's name line (pictures of the bank and thumbnails left out).
int NameGlyphQuads(const wtest::RecordingGraphics& g, const QMLevelList& list, int cell,
                   const std::vector<plat::ImagePtr>& pictures) {
    int n = 0;
    for (const auto& d : g.drawn) {
        if (!d.frame) continue;
        bool picture = false;
        // Glyphs and pictures share one recording, so known pictures are recognised by their first
        // frame. Otherwise the plain background would count, as its corner, 80 left of and 50
        // above the cell's centre, falls within the window below.
        for (const auto& p : pictures) picture = picture || (p && d.frame == p->FrameAt(0));
        if (picture) continue;
        // The name line lies 60 above the cell's centre; the window reaches 80 to either side, 10
        // up and 30 down.
        const int x = list.CellX(cell), y = list.CellY(cell) - 60;
        if (d.x >= x - 80 && d.x <= x + 80 && d.y >= y - 10 && d.y <= y + 30) ++n;
    }
    return n;
}

}  // namespace

TEST_F(LevelListTest, LeadingZerosOfNamesAreTrimmedWhenAsked) {
    for (const char* f : {"000.lvl", "007.lvl", "070.lvl"}) Level(f);
    std::vector<plat::ImagePtr> pictures{thumb};
    for (const char16_t* name : {u"levelhighlight", u"levelback", u"check"})
        pictures.push_back(images->Find(name)->image);
    auto glyphs = [&](int trim) {
        // Each run makes a new list over the same three files, so the trim setting is the one
        // difference between the counts.
        auto list = Make();
        list->TrimLevelTextZeros = trim;
        graphics->drawn.clear();
        list->DrawLevels();
        std::vector<int> counts;
        for (int cell = 0; cell < 3; ++cell)
            counts.push_back(NameGlyphQuads(*graphics, *list, cell, pictures));
        return counts;
    };
    const std::vector<int> whole = glyphs(0);
    // Without any glyphs all the counts would be 0 and the comparisons below would hold for no
    // reason.
    ASSERT_GT(whole[1], 0);
    // A glyph may take more than one quad, so its share is measured here and not assumed. The next
    // check also shows that the division leaves no remainder.
    const int perGlyph = whole[1] / 3;  // "007" drawn whole: three glyphs
    EXPECT_EQ(whole, (std::vector<int>{3 * perGlyph, 3 * perGlyph, 3 * perGlyph}));
    // Zeros after the first other digit stay, so 070 loses one glyph, while 000 loses all three
    // and draws no name.
    EXPECT_EQ(glyphs(1), (std::vector<int>{0, perGlyph, 2 * perGlyph}));  // "", "7", "70"
}
