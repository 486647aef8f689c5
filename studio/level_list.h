// The studio's paged level chooser, owned by a screen that steps it each logic tick
// and draws it each frame. It lists the level files of one folder with one extension,
// sorted by name, eight to a page in four columns and two rows; each cell shows a
// background (pulsing for the selected level), the owner's thumbnail, a check mark for
// a level the completion record marks done, and the name. Arrow buttons and the arrow
// keys turn pages; a press selects a cell and a double click asks to start its level.
//
// The owner reads CurrentLevel and StartLevel (1 on the tick of a double click) after
// each Manage. The level to open is FolderPath + CurrentLevel + "." + FilePrefix.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/animation.h"
#include "framework/ini_file.h"
#include "framework/string_helpers.h"
#include "framework/widgets/menu.h"
#include "platform/graphics/image.h"

class QMLevelList;
using QMLevelListRef = std::shared_ptr<QMLevelList>;

class QMLevelList {
public:
    static constexpr int kCells = 8;

    virtual ~QMLevelList() = default;

    TMenuRef NavigationMenu;
    // Ends with a path separator; names are appended to it directly.
    String FolderPath;
    // The level files' extension, without the dot.
    String FilePrefix;
    // The completion record: LevelCompletedPath + LevelCompletedFile + ".ini". An empty
    // path keeps the record in the player's folder (Game.ProfilePath).
    String LevelCompletedFile = u"standard";
    String LevelCompletedPath;
    StringArray LevelList;
    // Parallel lists, one entry per filled cell of the current page.
    std::vector<plat::ImagePtr> ImageList;
    StringArray LevelSizeList;
    StringArray LevelCompletedList;
    // Held only while a page is built, so every build reads the record afresh.
    std::shared_ptr<TIniFile> CompletedIniFile;
    int CurrentPagePosition = -1;
    String CurrentLevel;
    int CurrentLevelID = 0;
    int StartLevel = 0;
    String LevelSizeText = u"Cards";
    String NoLevelsText = u"There are no levels currently available";
    int TrimLevelTextZeros = 1;
    int DrawOffsetX = 0;
    int DrawOffsetY = 0;
    int DrawStartX = 0;
    int DrawStartY = 0;
    int DrawLevelInfo = 1;
    int ArrowDist = 0;
    std::shared_ptr<TSineCounter> GlowCounter = std::make_shared<TSineCounter>();
    float Glow = 0;
    int NumLevelItems = kCells;
    // (level file path, size out (preset 0), index in LevelList) -> thumbnail.
    std::function<plat::ImagePtr(const String&, int&, int)> CreateLevelImageFunction;

    // Neither scans the folder nor builds a page.
    static QMLevelListRef Create(const String& folderPath, const String& filePrefix,
                                 const String& currentLevel, const String& levelSizeText,
                                 const String& noLevelsText, int trimLevelTextZeros,
                                 int drawOffsetX, int drawOffsetY, const String& levelCompletedFile,
                                 const String& levelCompletedPath, int drawStartX, int drawStartY,
                                 int drawLevelInfo, int arrowDist);

    virtual int CalculateCurrentPagePosition(int index);
    virtual int CheckLevelCompleted(const String& levelPath);
    // A non-zero place first puts the page on CurrentLevel.
    virtual int CreateImages(int place);
    virtual int CreateMenu();
    virtual int Draw();
    virtual int DrawLevels();
    virtual int DrawLevelImage(int x, int y, int cell);
    virtual int DrawMenu();
    // Exact, case-sensitive; -1 when absent.
    virtual int GetIndexOfLevelList(const String& name);
    virtual int Init();
    virtual int Manage();
    virtual int ManageGlowAnimation();
    virtual int ManageKeyboard();
    virtual int ManageLevels();
    virtual int ManageLevelItem(int x, int y, int cell);
    virtual int ManageMenu();
    virtual int MoveLeft();
    virtual int MoveRight();
    virtual int ScanLevelFolder();
    // Plain UTF-16 order, a prefix before the longer name: the sort's comparison.
    static int CompareStringFunction(const String& a, const String& b);
    virtual int UpdateCurrentPagePosition();

    // The centre of a cell (0 to 7) of the grid.
    int CellX(int cell) const;
    int CellY(int cell) const;

private:
    // The level name at an index of LevelList, empty outside it.
    String NameAt(int index) const;
    int LevelCount() const { return static_cast<int>(LevelList.size()); }
    int FilledCells() const { return static_cast<int>(ImageList.size()); }
    int Turn(int newPosition);
};
