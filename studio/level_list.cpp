/*
 * Scans a folder into a sorted list of level names, then shows that list through a sliding window
 * of eight cells. CurrentPagePosition is the list index of the window's first cell, CurrentLevelID
 * the selected cell, and their sum the index behind CurrentLevel. The scan fills LevelList alone,
 * so after Init the owner has to call CreateImages(1) to place the window and build the cell
 * lists. Drawing and mouse handling take the number of usable cells from ImageList and do nothing
 * for a page not yet built. Input handlers that turn the page rebuild it through Turn.
 */
#include "studio/level_list.h"

#include <algorithm>
#include <cmath>

#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/text_drawing.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "studio/startup_globals.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kColumns = 4;
// Half the clickable box around a cell's centre. Centres lie 200 apart across and 143 down, so
// boxes of 160 by 100 do not overlap and one pointer position hits at most one cell.
constexpr int kHalfWidth = 80;
constexpr int kHalfHeight = 50;

plat::ImagePtr BankPicture(const String& name) {
    auto picture = images->Find(name);
    return picture ? picture->image : nullptr;
}

// A null picture is skipped, so a missing bank picture or a level without a thumbnail leaves a gap
// and the rest of the cell still draws.
void DrawPicture(const plat::ImagePtr& picture, int x, int y) {
    if (picture) plat::DrawImage(picture, static_cast<float>(x), static_cast<float>(y), 0);
}
}  // namespace

QMLevelListRef QMLevelList::Create(const String& folderPath, const String& filePrefix,
                                   const String& currentLevel, const String& levelSizeText,
                                   const String& noLevelsText, int trimLevelTextZeros,
                                   int drawOffsetX, int drawOffsetY,
                                   const String& levelCompletedFile,
                                   const String& levelCompletedPath, int drawStartX, int drawStartY,
                                   int drawLevelInfo, int arrowDist) {
    auto list = std::make_shared<QMLevelList>();
    // These three come before CreateMenu because it reads ArrowDist and DrawStartY to place the
    // arrows; set later, they would not move the finished menu.
    list->DrawStartX = drawStartX;
    list->DrawStartY = drawStartY;
    list->ArrowDist = arrowDist;
    list->CreateMenu();
    list->FolderPath = folderPath;
    list->FilePrefix = filePrefix;
    list->CurrentLevel = currentLevel;
    list->LevelSizeText = levelSizeText;
    list->NoLevelsText = noLevelsText;
    list->TrimLevelTextZeros = trimLevelTextZeros;
    list->DrawOffsetX = drawOffsetX;
    list->DrawOffsetY = drawOffsetY;
    list->LevelCompletedFile = levelCompletedFile;
    list->LevelCompletedPath = levelCompletedPath;
    list->DrawLevelInfo = drawLevelInfo;
    list->GlowCounter->Init(0, 360, 0.5f, 0);
    return list;
}

// With DrawStartX and DrawStartY at 0, cell 5 is column 1 of the second row, so its centre is
// (300, 360).
int QMLevelList::CellX(int cell) const {
    return DrawStartX + 100 + 200 * (cell % kColumns);
}
int QMLevelList::CellY(int cell) const {
    return DrawStartY + (cell < kColumns ? 217 : 360);
}

// The empty result outside the list lets callers form an index without checking it first.
String QMLevelList::NameAt(int index) const {
    if (index < 0 || index >= LevelCount()) return {};
    return LevelList[static_cast<size_t>(index)];
}

int QMLevelList::CompareStringFunction(const String& a, const String& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int QMLevelList::Init() {
    return ScanLevelFolder();
}

// Rebuilds the names but leaves the page position, the selection and the cell lists as they were.
// Those still describe the old list until CreateImages runs.
int QMLevelList::ScanLevelFolder() {
    LevelList.clear();
    // A folder that cannot be listed holds no level.
    const auto entries = plat::ListFolder(FolderPath);
    if (!entries) return 0;
    for (const String& entry : *entries) {
        if (entry == u"." || entry == u"..") continue;
        // The last dot splits the name, so "a.b.lev" with the extension "lev" is listed as "a.b".
        // The extension is compared case-sensitively, and a file without a dot is passed over.
        const auto dot = entry.rfind(u'.');
        const String extension = dot == String::npos ? String() : entry.substr(dot + 1);
        if (dot == String::npos || extension != FilePrefix) continue;
        LevelList.push_back(entry.substr(0, dot));
    }
    // The order is by characters, not by number: "10" sorts before "2", while "02" sorts before
    // "10". Numbered levels therefore need leading zeros, which TrimLevelTextZeros can hide when
    // the name is drawn.
    std::stable_sort(LevelList.begin(), LevelList.end(), [](const String& a, const String& b) {
        return CompareStringFunction(a, b) < 0;
    });
    return 0;
}

int QMLevelList::GetIndexOfLevelList(const String& name) {
    const auto it = std::find(LevelList.begin(), LevelList.end(), name);
    return it == LevelList.end() ? -1 : static_cast<int>(it - LevelList.begin());
}

// Rounds the index down to a multiple of eight, then pulls the window back so that the last page
// is full. With 20 levels, index 18 gives 16, which is lowered to 12. With 5 levels the limit is
// -3, which the final check raises to 0.
int QMLevelList::CalculateCurrentPagePosition(int index) {
    if (index < 0) return 0;
    int p = index / kCells * kCells;
    if (p > LevelCount() - kCells) p = LevelCount() - kCells;
    if (p < 0) p = 0;
    return p;
}

// Puts the window over CurrentLevel. With 20 levels and index 18 the page starts at 12 and the
// selected cell is 6. A name that is not in the list falls back to the first level; in an empty
// list CurrentLevel keeps its old value.
int QMLevelList::UpdateCurrentPagePosition() {
    const int index = GetIndexOfLevelList(CurrentLevel);
    if (index < 0) {
        CurrentPagePosition = 0;
        CurrentLevelID = 0;
        if (!LevelList.empty()) CurrentLevel = LevelList.front();
        return 0;
    }
    CurrentPagePosition = CalculateCurrentPagePosition(index);
    CurrentLevelID = index - CurrentPagePosition;
    return 0;
}

// Looks the level up by its stripped, upper-cased path. The first line with that name decides, and
// only the exact value "1" counts as completed; a level without a line is not completed.
int QMLevelList::CheckLevelCompleted(const String& levelPath) {
    const String key = plat::Upper(plat::StripAll(levelPath));
    // Opened on first use and then kept, so the eight lookups of one page build share a single
    // read. CreateImages drops it before and after the build.
    if (!CompletedIniFile) {
        const String folder = LevelCompletedPath.empty() ? Game->ProfilePath : LevelCompletedPath;
        CompletedIniFile = zqCreateCompletedIniFileObject(folder + LevelCompletedFile);
    }
    for (const auto& line : *CompletedIniFile) {
        if (line && line->Name == key) return line->Value == u"1" ? 1 : 0;
    }
    return 0;
}

// Refills the three parallel lists for the window. With place 0 the position stays as the caller
// set it, which is how Turn uses it after moving the window itself.
int QMLevelList::CreateImages(int place) {
    if (place != 0) UpdateCurrentPagePosition();
    ImageList.clear();
    LevelSizeList.clear();
    LevelCompletedList.clear();
    CompletedIniFile.reset();
    // Before the first placement there is no page to build.
    if (CurrentPagePosition >= 0) {
        for (int i = CurrentPagePosition; i < CurrentPagePosition + kCells && i < LevelCount();
             ++i) {
            const String path = FolderPath + NameAt(i) + u"." + FilePrefix;
            int size = 0;
            plat::ImagePtr picture;
            // The callback gets the index in the whole list, not the cell number. Without a
            // callback the picture is null and the size 0, yet an entry is still added, because
            // the length of ImageList decides how many cells react and draw.
            if (CreateLevelImageFunction) picture = CreateLevelImageFunction(path, size, i);
            LevelCompletedList.push_back(plat::IntToString(CheckLevelCompleted(path)));
            ImageList.push_back(picture);
            LevelSizeList.push_back(plat::IntToString(size));
        }
    }
    CompletedIniFile.reset();
    return 0;
}

// The names given here are the ones ManageMenu asks Clicked about, so both places must change
// together.
int QMLevelList::CreateMenu() {
    NavigationMenu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
    for (const char16_t* name : {u"arrowLeft", u"arrowRight"}) {
        NavigationMenu->AddQuick(name, name)->ScaleOnMOMax = 1.15f;
    }
    NavigationMenu->MakeRow(ArrowDist);
    NavigationMenu->SetY(static_cast<float>(DrawStartY + 450));
    return 0;
}

// Selects the first level of the new window, even when the position did not change. Thumbnails are
// rebuilt only on a real move, which spares the loading work when an arrow is pressed at either
// end.
int QMLevelList::Turn(int newPosition) {
    const int old = CurrentPagePosition;
    CurrentPagePosition = newPosition;
    CurrentLevel = NameAt(CurrentPagePosition);
    CurrentLevelID = 0;
    if (CurrentPagePosition != old) CreateImages(0);
    return 0;
}

int QMLevelList::MoveRight() {
    if (LevelList.empty()) return 0;
    const int last = LevelCount() - kCells;
    // The step is cut short at the last full window: with 20 levels the position goes 0, 8, 12.
    // MoveLeft steps back from there as 12, 4, 0, so page starts need not be multiples of eight.
    int p = CurrentPagePosition + kCells < last ? CurrentPagePosition + kCells : last;
    return Turn(std::max(p, 0));
}

int QMLevelList::MoveLeft() {
    if (LevelList.empty()) return 0;
    return Turn(std::max(CurrentPagePosition - kCells, 0));
}

// The menu goes first, so a page turned by an arrow button is already in place when the mouse is
// tested against the cells in the same tick.
int QMLevelList::Manage() {
    ManageMenu();
    ManageGlowAnimation();
    ManageLevels();
    ManageKeyboard();
    return 0;
}

int QMLevelList::ManageMenu() {
    if (!NavigationMenu) return 0;
    NavigationMenu->Manage(0, 0);
    if (NavigationMenu->Clicked(u"arrowLeft")) MoveLeft();
    if (NavigationMenu->Clicked(u"arrowRight")) MoveRight();
    return 0;
}

int QMLevelList::ManageGlowAnimation() {
    GlowCounter->Manage();
    // The absolute value makes both halves of the swing brighten the highlight. A ratio of 1 or -1
    // gives 0.5, a ratio of 0 gives no glow.
    Glow = 0.5f * std::abs(GlowCounter->ratio);
    return 0;
}

int QMLevelList::ManageLevels() {
    // Cleared before the cells are tested, so a start request lasts for one tick, and an empty
    // list cannot leave an old one standing.
    StartLevel = 0;
    if (LevelList.empty()) return 0;
    for (int cell = 0; cell < kCells; ++cell) ManageLevelItem(CellX(cell), CellY(cell), cell);
    return 0;
}

int QMLevelList::ManageLevelItem(int x, int y, int cell) {
    if (cell >= FilledCells() || !kmouse) return 0;
    if (kmouse->x < x - kHalfWidth || kmouse->x > x + kHalfWidth || kmouse->y < y - kHalfHeight ||
        kmouse->y > y + kHalfHeight) {
        return 0;
    }
    if (kmouse->LeftClick() != 0) {
        CurrentLevel = NameAt(CurrentPagePosition + cell);
        CurrentLevelID = cell;
    }
    if (kmouse->DoubleClick() != 0) StartLevel = 1;
    return 0;
}

// The branches change the cell number, and the name is derived once at the end. A key that cannot
// move the selection still counts as handled and simply yields the same level again.
int QMLevelList::ManageKeyboard() {
    if (LevelList.empty()) return 0;
    bool handled = false;
    if (KeyHit(kKeyUp)) {
        if (CurrentLevelID >= kColumns) CurrentLevelID -= kColumns;
        handled = true;
    }
    if (KeyHit(kKeyDown)) {
        // Moving down needs a level under the cell. With 6 levels, cell 1 moves to 5, but cell 2
        // would need index 6 and stays.
        if (CurrentLevelID < kColumns &&
            CurrentPagePosition + CurrentLevelID + kColumns < LevelCount()) {
            CurrentLevelID += kColumns;
        }
        handled = true;
    }
    if (KeyHit(kKeyLeft)) {
        if (CurrentLevelID == 0) {
            const int old = CurrentPagePosition;
            MoveLeft();
            // Turn has just set the cell to 0, so it is corrected here. Going left from position
            // 12 turns to position 4 and selects cell 7, which is index 11, the level just before.
            // If the page did not turn, the selection stays on cell 0.
            CurrentLevelID = CurrentPagePosition != old ? kCells - 1 : 0;
        } else {
            --CurrentLevelID;
        }
        handled = true;
    }
    if (KeyHit(kKeyRight)) {
        if (CurrentLevelID == kCells - 1) {
            const int old = CurrentPagePosition;
            MoveRight();
            CurrentLevelID = CurrentPagePosition != old ? 0 : kCells - 1;
        } else if (CurrentPagePosition + CurrentLevelID + 1 < LevelCount()) {
            ++CurrentLevelID;
        }
        handled = true;
    }
    // Replaces the name that Turn chose, since the cell may have been changed after the page
    // turned.
    if (handled) CurrentLevel = NameAt(CurrentPagePosition + CurrentLevelID);
    return 0;
}

int QMLevelList::Draw() {
    DrawMenu();
    return DrawLevels();
}

int QMLevelList::DrawMenu() {
    if (NavigationMenu) NavigationMenu->Draw(0, 0);
    return 0;
}

int QMLevelList::DrawLevels() {
    if (LevelList.empty()) {
        zqDrawMultiLineText(NoLevelsText, -1, static_cast<float>(DrawStartY + 250), FontCalibri25,
                            1, 1, 1, 1);
        return 0;
    }
    // If levels were found but no page has been built, FilledCells is 0 and nothing is drawn.
    for (int cell = 0; cell < kCells && cell < FilledCells(); ++cell) {
        DrawLevelImage(CellX(cell), CellY(cell), cell);
    }
    return 0;
}

int QMLevelList::DrawLevelImage(int x, int y, int cell) {
    if (cell < 0 || cell >= FilledCells()) return 0;
    const size_t k = static_cast<size_t>(cell);
    const String name = NameAt(CurrentPagePosition + cell);
    // Selection is judged by name, not by CurrentLevelID, so the highlight disappears while
    // CurrentLevel lies on another page.
    const bool selected = name == CurrentLevel;
    if (selected) {
        const plat::ImagePtr highlight = BankPicture(u"levelhighlight");
        DrawPicture(highlight, x, y);
        // The highlight is drawn a second time with light blending, tinted by the glow: 0.5
        // becomes grey 127. Blend and colour must be put back afterwards, or the thumbnail and
        // check mark would be drawn with the tint.
        const int grey = static_cast<int>(Glow * 255.0f);
        plat::SetBlend(plat::LIGHTBLEND);
        plat::SetColor(grey, grey, grey);
        DrawPicture(highlight, x, y);
        plat::SetBlend(plat::ALPHABLEND);
        plat::SetColor(255, 255, 255);
    } else {
        DrawPicture(BankPicture(u"levelback"), x, y);
    }
    DrawPicture(ImageList[k], x + DrawOffsetX, y + DrawOffsetY);
    if (k < LevelCompletedList.size() && LevelCompletedList[k] == u"1") {
        DrawPicture(BankPicture(u"check"), x - 74, y - 50);
    }
    plat::SetImageFont(FontCalibri16);
    const String shown = TrimLevelTextZeros != 0 ? zqTrimLeadingZeros(name) : name;
    ccDrawTextCentred(shown, static_cast<float>(x), static_cast<float>(y - 60), 1, 1);
    if (selected && DrawLevelInfo != 0 && !LevelSizeText.empty() && k < LevelSizeList.size()) {
        zqDrawMultiLineText(LevelSizeText + u": " + LevelSizeList[k], -1,
                            static_cast<float>(DrawStartY + 455), FontCalibri25, 1, 1, 1, 1);
    }
    return 0;
}
