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

class THudLeft;
class THudNext;
class THudRight;
class TGameInterface;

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
    static constexpr int HUD_CLOCK_TEXT_OFFSET_Y = 6;
    static constexpr int HUD_PERCENTAGE_CLOCK_OFFSET_X = -70;
    static constexpr int HUD_PERCENTAGE_CLOCK_OFFSET_Y = 16;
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
    std::shared_ptr<plat::TList<plat::Effect>> HarvestParticleList;
    plat::EffectPtr ComboParticleEffect;
    std::shared_ptr<TBezier> ComboBezier;
    int ComboSum = 0;
    std::shared_ptr<TLinePosition> ComboLineAnimation;
    int ScoreAdder = 0;
    std::shared_ptr<THudLeft> HudLeft;
    std::shared_ptr<THudNext> HudNext;
    std::shared_ptr<THudRight> HudRight;
    // The last frame shown while a picture is due: the back buffer is undefined after
    // the flip, so the level screen keeps what it presented.
    plat::PixmapPtr ScreenshotFrame;

    virtual int Load();
    virtual int Start();
    virtual int UpdateHudDropPosition() { return 0; }
    virtual int UpdateCustomerPosition() { return 0; }
    virtual int UpdateFreeModeHudDropPosition() { return 0; }
    // 1 while the quit question or the message dialog is open.
    virtual int DoNotProcessLogic();
    virtual int Logic();
    virtual int LogicHud() { return 0; }
    virtual int LogicParticles() { return 0; }
    virtual int LogicComboParticle() { return 0; }
    virtual int LogicHarvestParticle() { return 0; }
    virtual int ProcessTrophy() { return 0; }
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
    virtual int ProcessPopupMessages() { return 0; }
    virtual int mouseIsAboveCropsMenu();
    virtual int OpenCropsMenu(int seed, int flag);
    virtual int CloseCropsMenu(int seed, int flag);
    virtual int Draw();
    virtual int DrawPopups() { return 0; }
    virtual int CheckMouseOverCropPopup(int, int, int, int) { return 0; }
    virtual int DrawCropPopup(int, int) { return 0; }
    virtual int DrawParticles() { return 0; }
    virtual int DrawComboParticle() { return 0; }
    virtual int DrawHarvestParticle() { return 0; }
    virtual int DrawGotTrophy() { return 0; }
    virtual int DrawScore() { return 0; }
    virtual int DrawClock() { return 0; }
    virtual int DrawPercentageClock() { return 0; }
    virtual int DrawClockFreeMode() { return 0; }
    virtual int DrawHUDCustomer() { return 0; }
    virtual int DrawHUDNextCustomer() { return 0; }
    virtual int CalculateHudLength() { return 0; }
    virtual int DrawHUD() { return 0; }
    virtual int DrawFreeModeHUD() { return 0; }
    virtual int DrawHUDContainer() { return 0; }
    virtual int DrawCropsMeasure() { return 0; }
    virtual int DrawDialogs();
    virtual int CreateComboParticle(float, float, int) { return 0; }
    virtual int CreateHarvestedParticle() { return 0; }

    // The farm's view of this interface, installed as TGameInterface::Current by Load.
    std::shared_ptr<TGameInterface> FarmView();

private:
    std::shared_ptr<TGameInterface> farmView_;
};

// The interface of the latest load of the level screen; none before the first.
extern std::shared_ptr<TGameGUI> gameGUI;
