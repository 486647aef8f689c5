/*
 * Loads the title's pictures and buttons, decides each tick which view gets the input, and leaves
 * for play with a new or a saved game. Logic asks name entry, intro and dialogs in turn, and the
 * first one open ends the tick before the menu is reached. The menu and the chooser share flags
 * such as showAskGameType, loadingGame and refreshedButtons, and call StartNewGame or ContinueGame
 * again with each further answer until no question is left. Both ways then go through
 * LeaveForPlay: a saved game is loaded before that call, a new one is cleared after it.
 */
#include "frontend/title_screen.h"

#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/image_bank.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/records.h"
#include "framework/text_drawing.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/frontend_dialogs.h"
#include "frontend/game_screen.h"
#include "frontend/options_window.h"
#include "frontend/startup.h"
#include "frontend/trophy_room.h"
#include "platform/core/object.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/filesystem.h"
#include "studio/game_text.h"
#include "studio/loading_screen.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"
#include "studio/player_chooser.h"
#include "studio/pointer_sparkles.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "studio/studio_text.h"

namespace {

constexpr int KEY_O = 79;
constexpr int KEY_F10 = 121;

TButtonRef TitleButton(const char16_t* picture, const char16_t* mouseOver, float px, float py) {
    TButtonRef button = zqMakeButton(picture, mouseOver, 0, 0, 1);
    button->ScaleOnMOMax = 1.15f;
    button->SetPosition(px, py);
    return button;
}

// A chooser button: centred on the screen, its y set while drawing.
TButtonRef ModeButton(const String& name) {
    TButtonRef button = TitleButton(name.c_str(), (name + u"MO").c_str(), 0, 0);
    button->LoadDisabled(name + u"dis");
    // The width is known once the picture has been loaded, so x is worked out in a second
    // SetPosition.
    button->SetPosition(static_cast<float>(ScreenWidth2 - button->w / 2), 0);
    return button;
}

// Called when name entry closes: the intro runs in the same tick and would take the Enter or click
// that confirmed the name as a wish to skip it.
void FlushInput() {
    FlushKeys();
    FlushMouse();
    if (kmouse) kmouse->UpdateMouseClicks();
}

int CurrentHaveGameplaySaves() {
    TSaveData* record = CurrentRecord();
    return record ? record->HaveGameplaySaves() : 0;
}

// The screen fade-out of the menu, with the title's logic going on meanwhile.
void FadeOutTo(const std::shared_ptr<TScreen>& destination) {
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = destination;
}

// The title's own part of leaving for play: the pointer and its sparkles go, the music
// and the screen fade out towards the level screen, whose shell opens the campaign
// entry of the running game.
void LeaveForPlay() {
    if (gameplay) gameplay->forcePlayMusic = 1;
    Game->Mouse->Off();
    Game->Mouse->ParticleFunc = nullptr;
    Game->MusicFadeOutSet(FADE_SPEED);
    FadeOutTo(GameScreen);
    if (gameplay) gameplay->gameState = TGamePlay::GameStateSetNextScreen;
}

// A message the player must see while the title goes on: the error box, whose thrown
// error is dropped here (as the player file's own messages are).
void TellPlayer(const char16_t* key) {
    const String text = GameString(key);
    try {
        ccRunTimeError(text.empty() ? String(key) : text, 0);
    } catch (const plat::RuntimeError&) {
    }
}

}  // namespace

std::shared_ptr<TTitleScreen> TitleScreen;

// The position moves by the old speed before the speed grows, and the growth is per call, not
// scaled by Delta. With Delta 1, a rest line of 480 and bounceSpeed -0.75, a sign at 479 with
// speed 2 passes to 481, is set to 480 and is at 479.25 a tick later. After the bounce a touch
// only holds the position; the speed goes on growing, so a caller must set speed and bounced
// before reusing them.
void DropWithOneBounce(float& position, float& speed, int& bounced, float acceleration,
                       float restLine, float bounceSpeed, bool rising) {
    position += speed * Delta;
    speed += acceleration;
    if (rising ? position <= restLine : position >= restLine) {
        position = restLine;
        if (bounced == 0) {
            speed = bounceSpeed;
            bounced = 1;
        }
    }
}

TTitleScreen::TTitleScreen() {
    InstallPlayerFileHooks();
}

// Has to follow Load by hand: a button added, dropped or moved there needs the same change here.
// Names that occur more than once, such as the slider pictures of the three rows, stand for
// separate reads and are kept.
std::vector<String> TitleScreenPictureFiles() {
    std::vector<String> files;
    auto add = [&](const String& folder, std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) files.push_back(folder + name + TButton::Ext);
    };
    const String& menus = Game->MenuPath;
    add(menus, {u"play", u"playMO", u"options", u"optionsMO", u"trophyroom2", u"trophyroom2mo",
                u"Exit", u"exitMO", u"changeplayer", u"changeplayermo", u"continuegame",
                u"continuegameMO", u"yes", u"yesMO", u"no", u"noMO"});
    for (const char16_t* mode :
         {u"btnrelaxed", u"btnnormal", u"btnexpert", u"btnfreemode", u"btnextra"}) {
        files.push_back(menus + mode + TButton::Ext);
        files.push_back(menus + mode + u"MO" + TButton::Ext);
        files.push_back(menus + mode + u"dis" + TButton::Ext);
    }
    add(menus, {u"cancel", u"cancelmo"});
    // The options pop-up: its background and three sliders, then its buttons.
    add(Game->ImagePath, {u"backgroundpopup"});
    for (int row = 0; row < 3; ++row) add(Game->ImagePath, {u"slider", u"marker", u"slider2"});
    add(menus,
        {u"check", u"checkMO", u"credits", u"creditsMO", u"ok", u"okMO", u"back", u"backMO"});
    // The name prompt's two buttons and its field.
    add(menus, {u"ok", u"okMO", u"ok", u"okMO"});
    add(Game->ImagePath, {u"namefield"});
    return files;
}

// --- Load, Start and the order of a tick.

int TTitleScreen::Load() {
    DeleteImages(ReleaseFor::TitleScreen);
    name = u"title";
    const TScreen* current = Game->CurrentTScreen.get();
    // Set when nothing but a loading screen came before. On a return from another screen the flag
    // keeps its value, which the end of the intro has made 0.
    if (!current || current == LoadScreen.get() || current == LoadingScreen.get()) FirstTime = 1;
    ccShadowTextSet(2.0f, 2.0f, 0.8f);

    // Dropped first, so that a missing picture leaves no animation from an earlier Load behind.
    BirdAnimation.reset();
    if (QMImageRef bird = imdb ? imdb->FindImage(u"animBirdFlying.png") : nullptr) {
        BirdAnimation = bird->AddAnimation(nullptr, 4, 0.9f, 1);
        if (BirdAnimation && BirdAnimation->admin) {
            BirdAnimation->admin->Cycle = 1;
            BirdAnimation->admin->LeaveActive = 1;
            BirdAnimation->admin->Start();
        }
    }
    LogoGlow = QMGlow::Create(0.25f, 1.0f, 0, 360, 0);
    // The logo brightens with the pulse: |sine|, not one minus it.
    LogoGlow->reverse = 0;

    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 5);
    for (const auto& [picture, mouseOver] :
         {std::pair{u"play", u"playMO"}, std::pair{u"options", u"optionsMO"},
          std::pair{u"trophyroom2", u"trophyroom2mo"}, std::pair{u"Exit", u"exitMO"}}) {
        menu->AddNew(picture, mouseOver, u"", 0, 0, 1);
    }
    menu->Centre();
    for (const char16_t* button : {u"play", u"options", u"trophyroom2", u"exit"}) {
        if (TButtonRef b = menu->FindButton(button)) b->ScaleOnMOMax = 1.15f;
    }
    menu->SetX(static_cast<float>(ScreenWidth2 + 60));
    // The climb starts from here on the first showing. Load does not reset MenuCurrentPositionY,
    // so after a return LogicTitleEffects moves the new menu straight to where the old one had
    // come.
    menu->SetY(MenuPositionStartY);
    Menu = menu;

    btnChangePlayer = TitleButton(u"changeplayer", u"changeplayermo", 65, 722);
    btnContinue = TitleButton(u"continuegame", u"continuegameMO",
                              static_cast<float>(ScreenWidth2 + 60), MenuPositionStartY - 56);
    btnYes = TitleButton(u"yes", u"yesMO", static_cast<float>(ScreenWidth2 - 116),
                         static_cast<float>(ScreenHeight2 + 50));
    btnNo = TitleButton(u"no", u"noMO", static_cast<float>(ScreenWidth2 + 14),
                        static_cast<float>(ScreenHeight2 + 50));
    btnRelaxed = ModeButton(u"btnrelaxed");
    btnNormal = ModeButton(u"btnnormal");
    btnExpert = ModeButton(u"btnexpert");
    btnFreemode = ModeButton(u"btnfreemode");
    btnExtra = ModeButton(u"btnextra");
    btnClose = TitleButton(u"cancel", u"cancelmo", 0, 0);
    btnClose->SetPosition(static_cast<float>(ScreenWidth2 - btnClose->w / 2), 0);

    Game->Mouse->ParticleFunc = PointerParticles;
    PointerParticle = images ? images->Find(u"particle1") : nullptr;
    OptionsWindow->Load();

    if (FirstTime) {
        // May leave a name prompt or a chooser behind. The intro then waits for LogicEnterName to
        // start it, once the player has been settled.
        PromptForName();
        if (EnterName || PlayerManager) {
            showEnterName = 1;
            showIntro = 0;
        } else {
            showIntro = 1;
        }
    }
    cloud2x = static_cast<float>(ScreenWidth);
    // With the intro on, its step 0 starts the music, so here it starts only for a title that
    // opens straight on the menu.
    if (!showEnterName && !showIntro && gameplay) gameplay->PlayStreamMusic(u"title.ogg", 1, 1);
    return 0;
}

int TTitleScreen::Start() {
    TScreen::Start();
    plat::SetOrigin(0, 0);
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->Mouse->On();
    if (EnterName) EnterName->Start();
    // The title handles Escape itself, to cut the intro short, close a question or leave the game.
    Game->IgnoreEscapeKey = 1;
    clouds = imdb ? imdb->FindImage(u"comiccloud2") : nullptr;
    // Play left for the title is kept.
    if (TSaveData* record = CurrentRecord(); record && record->hasUnsavedGameplay)
        currentProfile->Save();
    showAskNewGame = 0;
    showAskGameType = 0;
    // Counted after the save above, so the continue button takes it into account.
    haveGameplaySaves = CurrentHaveGameplaySaves();
    Game->FixedRateLogic->Init();
    return 0;
}

// The composed backdrop's texture goes with the title; the next start makes it anew.
int TTitleScreen::Kill() {
    backdrop_.Reset();
    return TScreen::Kill();
}

int TTitleScreen::Logic() {
    // Clouds drift in every view, so they move before the first early return.
    LogicClouds();
    if (LogicEnterName()) return 0;
    if (LogicStart()) return 0;
    LogicBird();
    if (LogicDialogs()) return 0;
    LogicTitleEffects();
    if (!showAskGameType && !showAskNewGame) LogicButtons();
    // While the window falls neither the question nor the chooser is run, so no mode can be
    // clicked before it has landed. Afterwards the question comes first, and the chooser waits as
    // long as it is open.
    if (doMenuFalling) {
        LogicFalling();
    } else if (LogicAskNewGame() == 0) {
        LogicAskNewGameType();
    }
    return 0;
}

int TTitleScreen::LogicStart() {
    if (!showIntro) return 0;
    LogicIntro();
    return 1;
}

// --- The player: name entry and the chooser.

int TTitleScreen::PromptForName() {
    // Apart from a folder that cannot be listed, this ends in one of three ways, which Load tells
    // apart by EnterName and PlayerManager and not by the result: no players at all makes the name
    // prompt, a usable last player is loaded, and players without a usable last one open the
    // chooser.
    TGame& game = *Game;
    if (!plat::ListFolder(game.ProfilePath)) {
        ccRunTimeError(GameString(u"Failed Read Directory") + game.ProfilePath + u"'", 1);
        return 0;
    }
    if (zqListPlayers(game.ProfilePath).empty()) {
        SetupPrompt();
        return 0;
    }
    // A last player whose name cannot be a file name counts as none.
    game.ProfileName = zqUsableLastPlayerName();
    currentProfile = QMProfile::Create(game.ProfileName);
    currentProfile->SaveFunction = SaveProfile;
    currentProfile->LoadFunction = LoadProfile;
    if (!game.ProfileName.empty()) {
        currentProfile->Load();
        return 0;
    }
    // Nobody is known: the nameless player file is neither read nor written, and a
    // stray one goes.
    plat::DeleteFile(game.ProfilePath + u".dat");
    return ShowPlayerManager();
}

int TTitleScreen::SetupPrompt() {
    // Only made here. Load runs before Start, which starts the prompt; the chooser in contrast is
    // started by ShowPlayerManager itself.
    EnterName = EnterNamePrompt(0);
    return 0;
}

int TTitleScreen::LogicEnterName() {
    if (EnterName) {
        const int r = EnterName->Manage();
        if (r == 1) {
            CreateProfile(EnterName->TextInput->Text);
            EnterName->Kill();
            EnterName.reset();
            if (FirstTime) {
                showEnterName = 0;
                showIntro = 1;
            }
            FlushInput();
        }
        if (r != 0 && Menu) Menu->ManageNoSound(0, 0);
        // After an accepted name the prompt is null, so control goes on and the function returns
        // 0: the intro begins in the same tick.
        if (EnterName && EnterName->Active) return 1;
    }
    if (PlayerManager) {
        if (PlayerManager->Manage() != 0) {
            PlayerManager->Kill();
            PlayerManager.reset();
            if (Menu) Menu->ManageNoSound(0, 0);
        }
        if (PlayerManager && PlayerManager->Active) return 1;
        if (PlayerManager) PlayerManager->Kill();
        PlayerManager.reset();
        // Another player may have been chosen or the current one deleted, and the continue button
        // depends on that player's saves.
        haveGameplaySaves = CurrentHaveGameplaySaves();
        showEnterName = 0;
        if (FirstTime) showIntro = 1;
        FlushInput();
    }
    return 0;
}

int TTitleScreen::ShowPlayerManager() {
    TGameImageRef background = TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", 1, 0);
    auto chooser =
        QBPlayerManager::Create(GameString(u"Choose Player"), background, 0, 0, 0, 7, u"");
    chooser->MenuOX = 297;
    chooser->MenuOY = 510;
    chooser->MenuCreate(chooser->ButtonGap, u"");
    chooser->Header = imgs && imgs->banner ? imgs->banner->image : nullptr;
    chooser->HeaderX = ScreenWidth2;
    chooser->HeaderY = 200;
    chooser->MessageCannotCreate = GameString(u"Player No More");
    chooser->MessageCannotDelete = GameString(u"Player One Player");
    chooser->MessageConfirmDelete = GameString(u"Player Delete Player");
    chooser->MessageNoSelection = GameString(u"Player None Chosen");
    chooser->CustomDeleteFunction = CustomDeleteProfile;
    chooser->Shadow = TShadow::Create(2, 2, 0.5f);
    chooser->SetupCaption(nullptr, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(2, 2, 0.8f),
                          BitMapFont25b);
    TListBox& list = *chooser->ListBox;
    // The names in ink on a framed sheet of the game's parchment, the chosen one white on a
    // leaf-green band.
    list.SetupFont(FontCalibri20, TColor::Create(70, 38, 16, 1.0f), nullptr, nullptr,
                   TColor::Create(255, 255, 255, 1.0f));
    list.SetupBox(TColor::Create(141, 104, 67, 0.6f));
    list.DrawBox = 0;
    list.Background = TGameImage::Create(Game->ImagePath + u"playerlist.png", -1, 0);
    list.BackgroundOffsetX = list.BackgroundOffsetY = -10;
    list.Centred = 1;
    list.HighlightCol = TColor::Create(96, 150, 60, 1.0f);
    list.HighlightUnder = 1;
    chooser->ErrorDialogFunc = ErrorDialog;
    chooser->DialogYesNoFunc = MakeDialogYesNo;
    chooser->EnterNamePromptFunc = EnterNamePrompt;
    chooser->CreateProfileFunc = CreateProfile;
    chooser->DrawHighlight = 0;
    // The list's own frame (10 px round its box) stays clear inside the panel's wooden frame
    // (30 px wide), and the list ends above the button row at y 510: with the framework's
    // 20 px margins our 600 x 480 panel, which the other windows need at that size, would
    // put it over the frame and behind the buttons.
    chooser->BoxBorderH = 52;
    chooser->BoxBorderV = 50;
    chooser->Start();
    if (TButtonRef ok = chooser->Menu->FindButton(u"OK")) ok->OKButtonUseSpace = 0;
    if (chooser->Caption) chooser->Caption->Y = 174;
    if (list.Box) list.Box->Y = 250;
    list.LineYOffset = 3;
    PlayerManager = chooser;
    Game->FixedRateLogic->Init();
    return 0;
}

// --- The menu, the chooser and the overwrite question.

int TTitleScreen::LogicButtons() {
    auto& menu = static_cast<TMenu&>(*Menu);
    menu.Manage(0, 0);
    if (haveGameplaySaves == 1) {
        btnContinue->Manage();
        if (btnContinue->Clicked) {
            doMenuFalling = 1;
            fallStep = 0;
            // Forces the disabled buttons to be worked out anew: the chooser may last have been
            // opened for a new game, where unlocks count and not saves.
            refreshedButtons = 0;
            ContinueGame(-1);
        }
    }
    if (menu.Clicked(u"play")) {
        doMenuFalling = 1;
        fallStep = 0;
        refreshedButtons = 0;
        // Closing the chooser with Escape or its close button leaves loadingGame as it was, so an
        // abandoned continue would otherwise carry over into this new game.
        loadingGame = 0;
        StartNewGame(1, 1);
    }
    if (menu.Clicked(u"trophyroom2")) {
        Game->MusicFadeOutSet(FADE_SPEED);
        FadeOutTo(TrophyRoomScreen);
        if (TrophyRoomScreen) TrophyRoomScreen->ReturnScreen = 1;
    }
    if (menu.Clicked(u"options") || KeyHit(KEY_O)) OptionsWindow->Show(1);
    if (menu.Clicked(u"exit") || (KeyHit(KEY_ESCAPE) && !OptionsWindow->Active))
        FadeOutTo(Game->ExitScreen);
    btnChangePlayer->Manage();
    if (btnChangePlayer->Clicked) {
        showEnterName = 1;
        showIntro = 0;
        ShowPlayerManager();
    }
    return 0;
}

int TTitleScreen::LogicDialogs() {
    // A further notice is fetched only when none is on show, so the one being read is not
    // replaced.
    if (!NoticeDialog) {
        const String notice = TakeSaveNotice();
        if (!notice.empty()) NoticeDialog = MakeDialogOK(notice);
    }
    if (NoticeDialog) {
        if (NoticeDialog->Manage() == 1) {
            NoticeDialog.reset();
            if (Menu) Menu->ManageNoSound(0, 0);
        }
        // Also returned in the tick the dialog closes, so the click that closed it does not reach
        // the menu.
        return 1;
    }
    if (WarpZoneInput) {
        const int r = WarpZoneInput->Manage();
        if (r == 1) {
            // The number is not checked here; ContinueOldGame uses it only from 0 to below the
            // length of the screen list.
            const int entry = plat::StringToInt(WarpZoneInput->TextInput->Text);
            ContinueOldGame(WarpZoneGameMode, entry);
            WarpZoneInput->Kill();
            WarpZoneInput.reset();
        }
        if (r != 0 && Menu) Menu->ManageNoSound(0, 0);
        if (WarpZoneInput && WarpZoneInput->Active) return 1;
    }
    OptionsWindow->Logic();
    return OptionsWindow->Active ? 1 : 0;
}

int TTitleScreen::LogicAskNewGame() {
    if (!showAskNewGame) return 0;
    btnYes->Manage();
    btnNo->Manage();
    if (btnYes->Clicked) {
        showAskNewGame = 0;
        showAskGameType = 0;
        loadingGame = 0;
        // The question has been answered and the mode already stands in gameType, so neither is
        // asked again.
        StartNewGame(1, 0);
    }
    if (KeyHit(KEY_ESCAPE) || btnNo->Clicked) showAskNewGame = 0;
    return 1;
}

int TTitleScreen::LogicAskNewGameType() {
    if (!showAskGameType) return 0;
    if (!refreshedButtons) SetCorrectButtonDisabled();
    // The order is the mode number, 0 for relaxed up to 4 for extra, and must match found in
    // ContinueOldGame, since the index becomes gameType and picks the game file.
    const TButtonRef modes[] = {btnRelaxed, btnNormal, btnExpert, btnFreemode, btnExtra};
    for (const TButtonRef& button : modes) {
        if (!button->Disabled) button->Manage();
    }
    btnClose->Manage();
    for (int mode = 0; mode < 5; ++mode) {
        const TButtonRef& button = modes[mode];
        if (button->Disabled || !button->Clicked) continue;
        if (loadingGame == 0) {
            // Must come first: StartNewGame looks for the file of the mode in gameType and would
            // otherwise test the previous one.
            if (TSaveData* record = CurrentRecord()) record->gameType = mode;
            StartNewGame(0, 0);
        } else {
            loadingGame = 0;
            // A mode of 0 or more skips the search for saves, so the chooser does not open again.
            ContinueGame(mode);
        }
        showAskGameType = 0;
    }
    if (KeyHit(KEY_ESCAPE)) showAskGameType = 0;
    if (btnClose->Clicked) {
        showAskGameType = 0;
        btnClose->ClearClick();
        btnClose->ScaleOnMO = 0;
    }
    if (!showAskGameType) {
        doMenuFalling = 0;
        fallStep = 0;
    }
    LogicPopup();
    return 1;
}

int TTitleScreen::SetCorrectButtonDisabled() {
    TSaveData* record = CurrentRecord();
    const int expert = record ? record->unlockedExpertMode : 0;
    const int freeMode = record ? record->unlockedFreeMode : 0;
    const int extra = record ? record->unlockedExtraMode : 0;
    // Continuing needs a saved game of the mode and ignores unlocks; with files for normal and
    // expert only, just those two can be picked. A new game needs the unlock, except for relaxed
    // and normal, which are open from the start. The have flags must be filled first, which
    // ContinueOldGame does when called with -1.
    const bool continuing = loadingGame == 1;
    btnRelaxed->Disabled = continuing && !haveRelaxedSave;
    btnNormal->Disabled = continuing && !haveNormalSave;
    btnExpert->Disabled = continuing ? !haveExpertSave : !expert;
    btnFreemode->Disabled = continuing ? !haveFreemodeSave : !freeMode;
    btnExtra->Disabled = continuing ? !haveExtraSave : !extra;
    refreshedButtons = 1;
    return 0;
}

int TTitleScreen::CheckForExistingSaveGame(int mode) {
    if (!currentProfile) return 0;
    if (mode < 0) {
        TSaveData* record = CurrentRecord();
        mode = record ? record->gameType : -1;
    }
    // Only asks whether the file is there; a damaged one counts as existing and is found out by
    // the load.
    return ccFileExists(GameFilePath(currentProfile->Name, mode)) ? 1 : 0;
}

// Called up to three times for one game. The menu's call (1, 1) opens the chooser and returns. The
// chosen mode calls (0, 0), which starts at once or, when that mode has a file, asks about
// overwriting. A yes calls (1, 0) and starts.
int TTitleScreen::StartNewGame(int skipCheck, int askMode) {
    if (skipCheck == 0 && CheckForExistingSaveGame(-1) == 1) {
        showAskNewGame = 1;
        showAskGameType = 0;
        return 0;
    }
    if (askMode != 0) {
        if (showAskGameType == 0) {
            showAskGameType = 1;
            return 0;
        }
        showAskGameType = 0;
    }
    if (!CurrentRecord() || !gameplay) return 0;
    LeaveForPlay();
    gameplay->HasBeenSetToNextScreen = 0;
    // A fresh campaign on the starting farm; the old game file of the mode stays on
    // disk until the first save of this game.
    ClearForNewGame();
    return 0;
}

int TTitleScreen::ContinueGame(int mode) {
    // Holding F10 puts the jump prompt in between; LogicDialogs later goes on with the mode kept
    // here.
    if (KeyDown(KEY_F10)) {
        WarpZoneGameMode = mode;
        WarpZoneInput = WarpZonePrompt(1);
        WarpZoneInput->Start();
        return 0;
    }
    return ContinueOldGame(mode, -1);
}

int TTitleScreen::ContinueOldGame(int mode, int warpIndex) {
    if (mode == -1) {
        const int found[] = {CheckForExistingSaveGame(0), CheckForExistingSaveGame(1),
                             CheckForExistingSaveGame(2), CheckForExistingSaveGame(3),
                             CheckForExistingSaveGame(4)};
        haveRelaxedSave = found[0];
        haveNormalSave = found[1];
        haveExpertSave = found[2];
        haveFreemodeSave = found[3];
        haveExtraSave = found[4];
        // With files for modes 1 and 3 the count is 2 and the chooser decides. With only mode 3
        // the loop leaves mode at 3 and the game goes on without asking. With none the mode stays
        // -1, which is treated as a missing file below.
        int count = 0;
        for (int m = 0; m < 5; ++m) {
            if (!found[m]) continue;
            ++count;
            mode = m;  // the last one found wins
        }
        if (count > 1) {
            showAskGameType = 1;
            showAskNewGame = 0;
            loadingGame = 1;
            return 0;
        }
    }
    if (!CurrentRecord() || !gameplay) return 0;
    // The game is read before anything of the title is left: a game that cannot be
    // continued keeps the player on the title with its mode and its files as they were.
    // Fading on would start a fresh game whose first save overwrites the file it could
    // not read.
    const TGameFileLoad outcome = mode < 0 ? TGameFileLoad::Missing : LoadGameOfMode(mode);
    if (outcome != TGameFileLoad::Loaded) {
        // A damaged file has been reported by the load; no file left is told here.
        if (outcome == TGameFileLoad::Missing || outcome == TGameFileLoad::PlayerFileMissing ||
            outcome == TGameFileLoad::NoMode)
            TellPlayer(u"Error loading save game");
        haveGameplaySaves = CurrentHaveGameplaySaves();
        Game->FixedRateLogic->Init();
        return 0;
    }
    TSaveData* record = CurrentRecord();
    LeaveForPlay();
    // Marks play to be kept: while this is set, Start saves the profile when the player comes back
    // to the title.
    record->hasUnsavedGameplay = 1;
    gameplay->HasBeenSetToNextScreen = 0;
    const auto& list = gameplay->ScreenList ? gameplay->ScreenList->List : nullptr;
    TGameProgress* progress = record->savegame ? record->savegame->GameProgress.get() : nullptr;
    // An ordinary continue passes -1 and keeps the saved place. In a list of 40 entries a jump may
    // go to 0 to 39; any other number is ignored and the game continues from where it was.
    if (progress && list && warpIndex >= 0 && static_cast<size_t>(warpIndex) < list->Count()) {
        progress->ScreenListIndex = warpIndex;
        progress->hasShownLevelStartWindow = 0;
    }
    if (Tutorial) Tutorial->Init(0);
    return 0;
}
