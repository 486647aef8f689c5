// The title screen, the game's main menu: the painted farm scene with its intro, the
// clouds, the bird, the logo, the cat and the hen, the main menu rising into place, the
// welcome line, the change-player and continue buttons, and over it the game-mode
// chooser, the overwrite question, the campaign jump prompt and the options pop-up. At
// program start it first makes sure there is a player (the name prompt or the chooser)
// and then plays its intro, once per run.
//
// It is in one of three views: the entry view (showEnterName: the name prompt or the
// player chooser over the sky), the intro view (showIntro) and the menu view.
#pragma once

#include <memory>
#include <vector>

#include "dize/line_position.h"
#include "framework/animation.h"
#include "framework/screen.h"
#include "framework/widgets/button.h"
#include "framework/widgets/text_input_dialog.h"
#include "frontend/composed_backdrop.h"
#include "studio/glow.h"
#include "studio/image_db.h"
#include "studio/qb_player_manager.h"

class TTitleScreen : public TScreen {
public:
    static constexpr float IntroDropSpeedIncrease = 0.0275f;
    static constexpr float MenuPositionStartY = 850;
    static constexpr float MenuPositionY = 420;
    static constexpr float MenuDropSpeedIncrease = 0.0175f;

    TButtonRef btnContinue;
    TButtonRef btnChangePlayer;
    int showAskNewGame = 0;
    int showAskGameType = 0;
    TButtonRef btnYes;
    TButtonRef btnNo;
    TButtonRef btnRelaxed;
    TButtonRef btnNormal;
    TButtonRef btnExpert;
    TButtonRef btnExtra;
    TButtonRef btnClose;
    TButtonRef btnFreemode;
    // 1: the chooser picks a mode to continue; 0: the mode of a new game.
    int loadingGame = 0;
    int haveRelaxedSave = 0;
    int haveNormalSave = 0;
    int haveExpertSave = 0;
    int haveFreemodeSave = 0;
    int haveExtraSave = 0;
    int haveGameplaySaves = 0;
    int refreshedButtons = 0;
    TDialogTextInputRef EnterName;
    QBPlayerManagerRef PlayerManager;
    int showEnterName = 0;
    int showIntro = 1;
    QMImageRef clouds;
    float cloud1x = 0, cloud2x = 0;
    float back1x = 0;
    int introStep = 0;
    float introSignY = -600;
    float introSignY2 = -200;
    // The pan of the whole scene, 0 to 2048; at rest at 2048.
    float xcounter = 0;
    std::shared_ptr<TAnimation> introTimer = std::make_shared<TAnimation>();
    QMAnimationRef BirdAnimation;
    std::shared_ptr<TLinePosition> BirdMove;
    std::shared_ptr<TAnimation> LogoAnimation;
    std::shared_ptr<QMGlow> LogoGlow;
    float IntroDropIncrease = 0.1f;
    int IntroBounced = 0;
    // The screen was loaded at program start: ask for the player and play the intro.
    int FirstTime = 0;
    std::shared_ptr<TAnimation> catAnimation;
    std::shared_ptr<TAnimation> henAnimation;
    float MenuDropIncrease = -0.1f;
    float MenuCurrentPositionY = 850;
    int MenuBounced = 0;
    int doMenuFalling = 0;
    int fallStep = 0;
    float fallMenuY = 0;
    int WindowBounced = 0;
    float FallDropIncrease = 0;
    float prevFallMenuY = 0;
    int mouseAboveAButton = 0;
    int mouseAbovePreviousButton = 0;
    std::shared_ptr<TAnimation> popupCounter = std::make_shared<TAnimation>();
    TDialogTextInputRef WarpZoneInput;
    int WarpZoneGameMode = 0;
    // What a save has to tell the player (the title's start saves play left for it),
    // shown before anything else is asked.
    TDialogOKRef NoticeDialog;

    // Installs the player file's hooks for every profile the title makes.
    TTitleScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;

    // Player entry.
    int PromptForName();
    int SetupPrompt();
    // 1 while the name prompt or the chooser is open.
    int LogicEnterName();
    int ShowPlayerManager();

    // The intro and the moving scene.
    int LogicFalling();
    int LogicClouds();
    // 1 while the intro runs.
    int LogicStart();
    int LogicBird();
    int LogicTitleEffects();
    int LogicIntro();
    int DrawClouds();
    int DrawBird();

    // The menu and its windows.
    // 1 while the jump prompt or the options pop-up is open.
    int LogicDialogs();
    // 1 when the overwrite question / the chooser was open.
    int LogicAskNewGame();
    int LogicAskNewGameType();
    int LogicButtons();
    int SetCorrectButtonDisabled();
    // 1 when the game file of the mode (negative: the current mode) exists.
    int CheckForExistingSaveGame(int mode);
    int StartNewGame(int skipCheck, int askMode);
    int ContinueGame(int mode);
    int ContinueOldGame(int mode, int warpIndex);

    // Drawing and the chooser's tooltips.
    int DrawTitleScreen();
    int LogicPopup();
    int DrawPopups();
    int DrawPopupMessage(const TButtonRef& button, const String& text);
    int DrawWelcome();
    // The welcome line's text for the current player (empty without one): a returning
    // player, who has a saved game, is welcomed back.
    String WelcomeLine() const;

    // The sky and the hills with the sky's left edge at x.
    void SkyAndHills(float x);
    bool HasComposedBackdrop() const { return backdrop_.Composed(); }
    void ForgetComposedBackdrop() { backdrop_.Reset(); }

private:
    // The sky and the hills where they stand still (at 0) as one picture.
    TComposedBackdrop backdrop_;
    void DrawAskNewGame();
    void DrawAskGameType();
    void StartIntroTimer(int ms);
};

extern std::shared_ptr<TTitleScreen> TitleScreen;

// The picture files the title's Load reads, in its order, on a first start in a window:
// the menu's and the buttons' pictures, the options pop-up's, and the name prompt's
// last. The start-up decodes them ahead with the catalogue's; a start in full screen
// reads its other check box pictures itself, and a later start leaves the name prompt's
// unread.
std::vector<String> TitleScreenPictureFiles();

// One tick of a drop that bounces once on its rest line: the position moves by the
// speed times Delta, the speed grows by the acceleration; reaching or passing the line
// (from above when falling, from below when rising) sets the position onto it, and the
// first time the speed becomes bounceSpeed. The motions of the intro signs, the falling
// window and the rising menu.
void DropWithOneBounce(float& position, float& speed, int& bounced, float acceleration,
                       float restLine, float bounceSpeed, bool rising);
