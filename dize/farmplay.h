// The play controller: everything on the farm screen while a level is played passes
// through it. It owns the field, the carry bar, the spell meter and the rodents, holds
// the heroine, the cat and the free mode's side quest, and each tick runs the handler of
// its mode (`dizeState`), the feedback floats, a running spell and the clicks. The
// windows and the tool bar switch the mode by writing `dizeState` directly.
#pragma once

#include <algorithm>
#include <memory>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/line_position.h"
#include "dize/magic_admin.h"
#include "dize/objects/cat.h"
#include "dize/objects/rodent.h"
#include "dize/player.h"
#include "dize/side_quest.h"
#include "framework/animation.h"
#include "framework/widgets/button.h"
#include "platform/core/list.h"
#include "platform/io/stream.h"

class TSoil;

// 1 from the reading of a player's saved game until a new game starts: level starts
// then keep the loaded farm instead of renewing it.
extern int isLoadingOldGame;

// The object in the hand in move mode.
class TMovedObject {
public:
    virtual ~TMovedObject() = default;
    TMapObjectRef objectReference;
    int doNotDraw = 0;
};

class TFarmplay {
public:
    static constexpr int TIMEBONUS_NORMAL = 10;
    static constexpr int TIMEBONUS_EXPERT = 15;
    static constexpr int ANIMATION_SPELLSMAXED_Y = 680;
    static constexpr int ANIMATION_CLOCKWARNING_OFFSETY = -75;
    static constexpr int ANIMATION_CLOCKWARNING_LENGTH = 2500;
    static constexpr int ANIMATION_BUY_FLOAT_OFFSETY = 50;
    static constexpr int ANIMATION_BUY_FLOAT_LENGTH = 500;
    static constexpr int CLOCK_TICK_START_TIME = 15000;
    static constexpr int CLOCK_WARNING_TIME = 121000;
    static constexpr int MAX_RODENTS_FREE_MODE = 6;

    static constexpr int dizeStatePlaying = 0;
    static constexpr int dizeStateMovingObjects = 1;
    static constexpr int dizeStateShop = 2;
    static constexpr int dizeStateBeforeLevel = 3;
    static constexpr int dizeStateSpellbook = 4;
    static constexpr int dizeStateAskWhatToMove = 5;
    static constexpr int dizeStateAfterLevel = 6;
    static constexpr int dizeStateFailedLevel = 7;
    static constexpr int dizeStateShowingMessage = 8;
    static constexpr int dizeStateCustomerListWindow = 9;
    static constexpr int dizeStateDeleteItem = 10;
    static constexpr int dizeStateAskDeleteItem = 11;

    // The farm grid on the screen.
    static constexpr int kTileWidth = 29;
    static constexpr int kTileHeight = 27;
    static constexpr int kFieldLeft = 5;
    static constexpr int kFieldTop = 18;
    static constexpr int kFieldRight = 1020;
    static constexpr int kFieldBottom = 720;
    // The centre of the tool bar's backdrop, drawn along the bottom edge.
    static constexpr float kToolBarX = 512.0f;
    static float ToolBarY();
    // The bars drawn over the field: the customers' planks reach down to y 62, the tool bar
    // begins at y 660. A drawing reaches at most 12 px below its tiles; the heroine's
    // pictures stand 100 px high on her feet.
    static constexpr int kPlanksFoot = 62;
    static constexpr int kToolBarTop = 660;
    static constexpr int kDrawnBelowTiles = 12;
    static constexpr int kHeroineHeight = 100;
    // The first row whose drawing reaches under the tool bar: what lies on a row from it
    // on is hidden there, and no click reaches it through the bar.
    static constexpr int kRowsClearOfToolBar =
        (kToolBarTop - kDrawnBelowTiles - kFieldTop) / kTileHeight;
    // The height of a walk point the heroine stands clear of the bars at, her feet there:
    // her head below the customers' planks, her feet above the tool bar.
    static constexpr int WalkPointClearOfBars(int y) {
        return std::clamp(y, kPlanksFoot + kHeroineHeight, kToolBarTop - 1);
    }
    static constexpr float WalkPointClearOfBars(float y) {
        return std::clamp(y, float(kPlanksFoot + kHeroineHeight), float(kToolBarTop - 1));
    }
    // The height of the walk point to an object at (x, y): kept clear of the bars where
    // she can stand there; where the farm blocks that place, the object's own point.
    static float ObjectWalkPointY(float x, float y);

    TFarmplay();
    virtual ~TFarmplay();

    int dizeState = dizeStatePlaying;
    std::shared_ptr<TMovedObject> movedObject;
    TDizeMapRef map;
    TMapObjectRef highlightedObject;
    int mouseMapX = 0;
    int mouseMapY = 0;
    int crashesWithObject = 0;
    TPlayerRef player;
    TContainerRef container;
    int hasBoughtAnObject = 0;
    TButtonRef btnCancel;
    TButtonRef btnYes;
    TButtonRef btnNo;
    TMapObjectRef DeleteObject;
    int deletePosX = 0;
    int deletePosY = 0;
    TMapObjectRef askObject1;
    TMapObjectRef askObject2;
    int ClockTickSoundPlayed = 0;
    int failedLevel = 0;
    TSideQuestRef sideQuest;
    int alreadyCheckedIfFinished = 0;
    std::shared_ptr<plat::TList<TRodent>> rodents;
    TCatRef cat;
    TMagicAdminRef magic;
    std::shared_ptr<TAnimation> rodentsFreeModeCounter;
    std::shared_ptr<TLinePosition> buyAnimation;
    String buyAnimationText;
    int buyAnimationSum = 0;
    std::shared_ptr<TLinePosition> magicFullAnimation;
    std::shared_ptr<TLinePosition> clockWarningAnimation;
    std::shared_ptr<TLinePosition> clockNewYearCounter;
    int shownClockWarning = 0;
    int animationClockWarningX = 324;
    int animationClockWarningY = 60;
    String CheatString;

    // The play-state record.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int GetScoreForItem(int product, int checkSideQuest, int skipSideQuest);
    virtual int ToggleMoveMode();
    virtual int TurnOffMoveMode();
    virtual int TurnOffShop();
    virtual int ToggleShop();
    virtual int SpellbookTurnOn();
    virtual int SpellbookTurnOff();
    virtual float MapToScreenX(int mx);
    virtual float MapToScreenY(int my);
    virtual int ScreenToMapX(int x);
    virtual int ScreenToMapY(int y);
    virtual int ScreenToAverageX(int x);
    virtual int ScreenToAverageY(int y);
    virtual int IsMovingObjects();
    virtual int StartNextLevel();
    // Every barn's rising "$" sum ends: a sum left by a level that ended under it is not
    // added to the next level's first sale.
    void EndBarnPointsDisplays();
    virtual int ShownRoundStart();
    virtual int StartClockTimer(int restart);
    virtual int Init();
    virtual int Logic();
    virtual int LogicCheats();
    virtual int ProcessSpellPoints();
    virtual int LogicPlaying();
    virtual int ProgressYear();
    virtual int LogicAnimations();
    virtual int CalculateTimeBonus();
    virtual int CalculateTotalPayment();
    virtual int IsOrderCompleted();
    virtual int LogicFreeModeTime();
    virtual int IsRoundFinished();
    virtual int LogicAskDeleteItem();
    virtual int LogicAskWhatToMove();
    virtual int LogicRodents();
    virtual int ProcessFreeModeRodents();
    virtual int LogicDeleteItem();
    virtual int LogicMovingObjects();
    virtual int ProcessMovingPeacock();
    virtual int LogicShop();
    virtual int LogicSpellbook();
    virtual int HasAnyRodentsTargetedSoil(const std::shared_ptr<TSoil>& soil);
    virtual int Draw();
    virtual int DrawAskDeleteItem();
    virtual int DrawAnimations();
    virtual int DrawAskWhatToMove();
    virtual int DrawRodents();
    virtual int DrawWindows();
    virtual int DrawWindowsAfterGUI();
    virtual int CheckMouseClick();
    virtual int AbortMovedObject();
    virtual int RodentMapPositionsUpdated();
    virtual int CheckRodentsCrashWithObject(float x, float y);

    // Forgets every object it holds that is no longer on the farm.
    void DropReferencesOutsideStore();
    // The money float's opacity: whole for the first half of its rise, then fading.
    float BuyAnimationAlpha() const;

private:
    // Redraws the tool bar's "move" check button for the state given.
    void ReloadMoveButton(int on);
    void SetPointer(const String& name, bool fromImageDb);
};
using TFarmplayRef = std::shared_ptr<TFarmplay>;

// The barn's plain price of a product code (the big goods' included); 0 for any other code.
int ProductPrice(int product);
