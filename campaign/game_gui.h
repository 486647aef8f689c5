// The in-level interface: everything drawn over the farm (the tool bar and the seeds
// button, the seed menu, the tooltips, the HUD bar with the clock, the money and the
// customers, the reward particles, the pause menu and the interface's own dialogs).
// The level screen makes it anew on every load, steps it before the play shell each
// tick and draws it over the farm each frame.
//
// What it needs of the front end above it (the pop-ups, the screenshot, the screens it
// leaves for) comes through the one table `TGameGUI::FrontEnd`, which the front end
// fills at start-up; an empty entry means that part is not there.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "campaign/customer.h"
#include "campaign/game_menu.h"
#include "dize/line_position.h"
#include "framework/animation.h"
#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/message_dialogs.h"
#include "platform/core/list.h"
#include "platform/graphics/pixmap.h"
#include "platform/particles/effects_library.h"
#include "platform/particles/particle_manager.h"
#include "studio/bezier.h"
#include "studio/image_db.h"

class THarvestParticle;
class THudLeft;
class THudNext;
class THudRight;
class TGameInterface;
class TCustomer;

// A pop-up of the front end that the level opens over itself.
struct TInterfacePopup {
    std::function<int(int playSound)> Show;
    std::function<int()> Logic;
    std::function<int()> Draw;
    std::function<int()> Active;
};

// The front end's share of the level's interface.
struct TInterfaceFrontEnd {
    TInterfacePopup options;
    TInterfacePopup tips;
    // Saves the frame (the back buffer when none), shows the pointer again, and returns
    // the started confirmation dialog.
    std::function<TDialogOKRef(const plat::PixmapPtr& frame)> takeScreenshot;
    std::function<std::shared_ptr<TScreen>()> titleScreen;
    std::function<std::shared_ptr<TScreen>()> gameScreen;
    std::function<std::shared_ptr<TScreen>()> competitionScreen;
    // The trophy room, told where to hand back (2: the same level).
    std::function<std::shared_ptr<TScreen>(int returnScreen)> trophyRoomScreen;
};

class TGameGUI : public std::enable_shared_from_this<TGameGUI> {
public:
    static constexpr int BUTTON_CROPS_X = 960;
    static constexpr int BUTTON_CROPS_Y = 711;
    static constexpr int BUTTON_SHOVEL_X = 911;
    static constexpr int BUTTON_SHOVEL_Y = 730;
    static constexpr int HUD_SCORE_X = 512;
    static constexpr int HUD_SCORE_Y = 732;
    // The clock's text line starts 4 px below the screen's top (its letters from row 6, clear
    // of the edge), and the dial turns in the middle of the bar, 31 px down: a dial turning
    // at the top rows would show only its lower half.
    static constexpr int HUD_CLOCK_TEXT_OFFSET_Y = 10;
    static constexpr int HUD_PERCENTAGE_CLOCK_OFFSET_X = -70;
    static constexpr int HUD_PERCENTAGE_CLOCK_OFFSET_Y = 44;
    static constexpr int CLOCK_REDTEXT_TIME = 10000;
    static constexpr float HudDropSpeedIncrease = 0.0175f;
    static constexpr float HudPositionX = 0;
    // The delay between the pause menu's end and the picture.
    static constexpr int kScreenshotDelayMs = 100;

    static TInterfaceFrontEnd FrontEnd;

    TGameGUI();
    virtual ~TGameGUI();
    TGameGUI(const TGameGUI&) = delete;
    TGameGUI& operator=(const TGameGUI&) = delete;

    TDialogYesNoRef QuitInput;
    TDialogOKRef OKInput;
    std::shared_ptr<TGameMenu> gameMenu;
    TButtonRef btnCrops;
    int showCropsMenu = 0;
    int MouseWasOverThisButton = 0;
    int MouseOverProduct = 0;
    int MouseOverNextCustomers = 0;
    int mouseAboveAButton = 0;
    int mouseAbovePreviousButton = 0;
    std::shared_ptr<TAnimation> popupCounter = std::make_shared<TAnimation>();
    std::shared_ptr<TAnimation> cropPopupCounter = std::make_shared<TAnimation>();
    int mouseAbovePreviousCropsButton = 0;
    int mouseAboveACropsButton = 0;
    int takeTheScreenshot = 0;
    // 1 once the pause menu has sent the player to the trophy room or the ranking: the
    // level screen that takes the player back opens the pause menu again.
    int leftFromPauseMenu = 0;
    std::shared_ptr<TAnimation> takeScreenshotAnimation;
    std::shared_ptr<TAnimation> cropsMenuCounter = std::make_shared<TAnimation>();
    int hasPlayedHarvestSound = 0;
    int hasPlayedCustomerStampSound = 0;
    TMenuRef MainMenu;
    TMenuRef cropsMenu;
    std::shared_ptr<TBezier> gotTrophyBezier;
    std::shared_ptr<TAnimation> gotTrophyCounter;
    float HudPositionStartX = -1024;
    float HudDropIncrease = -0.1f;
    float HudCurrentPositionX = -1024;
    int HudBounced = 0;
    std::shared_ptr<plat::ParticleManager> ParticleManager;
    plat::EffectPtr TrophyParticleEffect;
    std::shared_ptr<plat::TList<THarvestParticle>> HarvestParticleList;
    plat::EffectPtr ComboParticleEffect;
    std::shared_ptr<TBezier> ComboBezier;
    int ComboSum = 0;
    std::shared_ptr<TLinePosition> ComboLineAnimation;
    int ScoreAdder = 0;
    // 1 once the running combo has paid: it pays exactly once, at its path's end.
    int ComboArrived = 0;
    std::shared_ptr<THudLeft> HudLeft;
    std::shared_ptr<THudNext> HudNext;
    std::shared_ptr<THudRight> HudRight;
    // The last frame shown while a picture is due: the back buffer is undefined after
    // the flip, so the level screen keeps what it presented.
    plat::PixmapPtr ScreenshotFrame;

    virtual int Load();
    virtual int Start();
    // 1 while the quit question or the message dialog is open.
    virtual int DoNotProcessLogic();
    virtual int Logic();
    virtual int LogicParticles();
    virtual int LogicComboParticle();
    virtual int LogicHarvestParticle();
    virtual int ProcessTrophy();
    virtual int LogicScreenshot();
    virtual int LogicMenu();
    virtual int LogicOptions();
    virtual int LogicTips();
    virtual int GoMainMenu();
    virtual int InitFinishState();
    virtual int CheckInputDialogs();
    virtual int BackToMenu();
    virtual int DoJustMadeSelectionCode();
    virtual int CheckButtonClicks();
    virtual int ClickCustomerList();
    virtual int ClickMenu();
    virtual int ClickShop();
    virtual int ClickCrops();
    virtual int mouseIsAboveCropsMenu();
    virtual int OpenCropsMenu(int seed, int flag);
    virtual int CloseCropsMenu(int seed, int flag);
    virtual int Draw();
    virtual int DrawParticles();
    virtual int DrawComboParticle();
    virtual int DrawHarvestParticle();
    virtual int DrawGotTrophy();
    virtual int DrawScore();
    // The clock's reference point is the same for both clocks.
    virtual int DrawClock(float x, float y);
    // ratio: 0 at the start of the timed span, 1 at its end.
    virtual int DrawPercentageClock(float ratio, float x, float y);
    virtual int DrawClockFreeMode(float x, float y);
    virtual int DrawDialogs();
    virtual int CreateComboParticle(float x, float y, int sum);
    virtual int CreateHarvestedParticle(float startX, float startY, float targetX, float targetY,
                                        const TCustomerRef& customer,
                                        const TCustomerProductRef& line);
    // The one way bonus money (a combo's, any later bonus) is paid: the whole sum goes
    // into the money at once, and the display counts it up one unit a frame.
    int AddBonusMoney(int sum);

    // --- The HUD bar, its customers and the tooltips.
    // Lays the bar out at its place and starts its drop-in from the left.
    virtual int UpdateHudDropPosition();
    // Plank numbers 1 to 3 for the first three customers of the running list.
    virtual int UpdateCustomerPosition();
    virtual int UpdateFreeModeHudDropPosition();
    virtual int LogicHud();
    // The tooltip timers, once per tick.
    virtual int ProcessPopupMessages();
    virtual int DrawPopups();
    // 1 (noting id as hovered) when count is not 0 and the pointer lies strictly
    // inside the 45 x 24 box whose top-left corner is (left, top).
    virtual int CheckMouseOverCropPopup(int count, int left, int id, int top);
    virtual int DrawCropPopup(int elementX, int id);
    // The plank contents of a customer whose plank is centred at (x, y); the portrait
    // flies at (faceX, faceY) unless both are -1.
    virtual int DrawHUDCustomer(float x, TCustomer* customer, float y, float faceX, float faceY);
    // One waiting customer's card at *x, which moves 5 pixels left.
    virtual int DrawHUDNextCustomer(float* x, TCustomer* customer, int withPortrait);
    // The bar's width for count customers (-1: the running list); snap moves every piece
    // to its place, setTarget gives them their targets, and a plank number 1 to 3 in
    // position reports that plank's left edge in *positionX.
    virtual float CalculateHudLength(int snap, int setTarget, int position, float* positionX,
                                     int count);
    virtual int DrawHUD();
    virtual int DrawFreeModeHUD();
    // One side-quest product's plank at x, which moves on past it; nothing at count 0.
    virtual int DrawHUDContainer(const QMImageRef& icon, int& count, float& x, float y,
                                 int product);
    // The seed-stock gauges beside the seed menu.
    virtual int DrawCropsMeasure();

    // The farm's view of this interface, installed as TGameInterface::Current by Load.
    std::shared_ptr<TGameInterface> FarmView();

    // --- What the last frame drew over the farm: the tool bar and the HUD bar. A press
    // on any of it belongs to the interface and never reaches the field beneath.
    // Notes where the picture lies when drawn at the point (as QMImage::Draw places it).
    void CoverPicture(const QMImageRef& picture, float x, float y);
    // Draws the picture and notes it.
    void DrawCovering(const QMImageRef& picture, float x, float y);
    // Notes a button's rectangle as drawn.
    void CoverButton(const TButtonRef& button);
    // 1 when the point lies on a visible pixel of a noted picture or inside a noted
    // button.
    int CoversPoint(int x, int y) const;
    // 1 while the options or the tips pop-up is open over the pause menu.
    int PopupIsOpen() const;

private:
    // The three HUD pieces, each hanging from the top edge by half its picture's height.
    void MakeHudEnds();

    std::shared_ptr<TGameInterface> farmView_;
    // One piece of the last frame's cover: a picture's top-left corner and its frame
    // (a rectangle alone when no picture).
    struct CoverPiece {
        plat::ImagePtr image;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<CoverPiece> cover_;
};

// The interface of the latest load of the level screen; none before the first.
extern std::shared_ptr<TGameGUI> gameGUI;
