/*
 * Runs a level by passing ticks and frames to two shared objects, gameGUI and gameplay. Load
 * replaces the interface and Start starts it; Logic does both itself when the screen was made
 * current without them. A screenshot begins in Draw, which keeps the frame, and is written by
 * TakeScreenshot, which the interface reaches through a hook. InstallLevelScreenHooks has to run
 * before the interface uses its hooks.
 */
#include "frontend/game_screen.h"

#include "campaign/game_gui.h"
#include "campaign/game_menu.h"
#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/particles.h"
#include "framework/pointer.h"
#include "framework/screenshot.h"
#include "framework/widgets/widget_sound.h"
#include "frontend/bonus_game_screen.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/competition_screen.h"
#include "frontend/frontend_dialogs.h"
#include "frontend/options_window.h"
#include "frontend/tips_window.h"
#include "frontend/title_screen.h"
#include "frontend/trophy_room.h"
#include "platform/graphics/graphics.h"
#include "platform/system/folders.h"
#include "platform/system/system_services.h"
#include "studio/game_text.h"
#include "studio/picture_catalogue.h"
#include "studio/profile.h"

std::shared_ptr<TGameScreen> GameScreen;

namespace {

void MakeInterface() {
    gameGUI = std::make_shared<TGameGUI>();
    gameGUI->Load();
}

}  // namespace

int TGameScreen::Load() {
    DeleteImages(ReleaseFor::GameScreen);
    if (Game->Mouse->ParticleList) Game->Mouse->ParticleList->Clear();
    Game->Mouse->ParticleFunc = nullptr;
    Game->FadeMusic = 0;
    const auto from = Game->LastTScreen;
    const bool handedBack = from && (from == TrophyRoomScreen || from == CompetitionScreen);
    // This reads the interface of the visit before, so it has to come ahead of MakeInterface,
    // which replaces it along with its leftFromPauseMenu mark. Start uses the result once and
    // clears it.
    backToPauseMenu_ = handedBack && gameGUI && gameGUI->leftFromPauseMenu ? 1 : 0;
    MakeInterface();
    if (TipsWindow) TipsWindow->Load();
    return 0;
}

int TGameScreen::Start() {
    TScreen::Start();
    gameGUI->Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->Mouse->On();
    if (backToPauseMenu_ && gameGUI->gameMenu) gameGUI->gameMenu->Show();
    backToPauseMenu_ = 0;
    Game->IgnoreEscapeKey = 1;
    ccFlushAll();
    Game->FixedRateLogic->Init();
    return 0;
}

int TGameScreen::Logic() {
    // The chapter map makes this screen current without loading it; the first time there
    // is no interface to keep yet.
    if (!gameGUI) {
        MakeInterface();
        gameGUI->Start();
    }
    // What a save has to tell the player (the level's start window saves) is shown in
    // the level's own dialog, which holds the play until it is closed.
    if (!gameGUI->OKInput && !gameGUI->QuitInput) {
        const String notice = TakeSaveNotice();
        if (!notice.empty()) gameGUI->OKInput = MakeDialogOK(notice);
    }
    gameGUI->Logic();
    // Cleared between the interface and the play: a flag the play raises in this tick is still
    // there for the interface in the next one.
    if (currentProfile && currentProfile->savedata && currentProfile->savedata->trophies)
        currentProfile->savedata->trophies->checkNewTrophies = 0;
    if (gameplay) gameplay->Logic();
    return 0;
}

// A due screenshot is held back while the pause menu is active, which keeps the menu out of the
// picture.
int TGameScreen::Draw() {
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    if (gameplay) gameplay->Draw();
    if (gameGUI) {
        gameGUI->Draw();
        // While a picture is due the frame about to be shown is kept: after the flip
        // the back buffer holds nothing that can be trusted.
        if (gameGUI->takeTheScreenshot && !(gameGUI->gameMenu && gameGUI->gameMenu->Active))
            gameGUI->ScreenshotFrame = plat::GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
    }
    return 0;
}

TDialogOKRef TakeScreenshot(const plat::PixmapPtr& frame) {
    // The file is written before the dialog is built, since the dialog's text depends on the
    // outcome.
    const bool saved = SaveScreenshot(frame);
    Game->Mouse->On();
    if (saved) {
        PlayPooledSound(FindBankSound(u"screenshot"));
    } else {
        plat::PrintLine(u"The screenshot could not be written to the Documents folder " +
                        plat::DocumentsFolder());
    }
    return MakeDialogOK(GameString(saved ? u"Saved Screenshot Mac" : u"Screenshot Failed"));
}

void InstallLevelScreenHooks() {
    // The functions read the screen and window globals when they are called, not now, so this may
    // run before those are created. The options and tips windows must exist by the time of a call,
    // as they are used without a null test.
    TInterfaceFrontEnd& f = TGameGUI::FrontEnd;
    f.options.Show = [](int sound) { return OptionsWindow->Show(sound); };
    f.options.Logic = [] { return OptionsWindow->Logic(); };
    f.options.Draw = [] { return OptionsWindow->Draw(); };
    f.options.Active = [] { return OptionsWindow->Active; };
    f.tips.Show = [](int sound) { return TipsWindow->Show(sound); };
    f.tips.Logic = [] { return TipsWindow->Logic(); };
    f.tips.Draw = [] { return TipsWindow->Draw(); };
    f.tips.Active = [] { return TipsWindow->Active; };
    f.takeScreenshot = [](const plat::PixmapPtr& frame) { return TakeScreenshot(frame); };
    f.titleScreen = []() -> std::shared_ptr<TScreen> { return TitleScreen; };
    f.gameScreen = []() -> std::shared_ptr<TScreen> { return GameScreen; };
    f.competitionScreen = []() -> std::shared_ptr<TScreen> { return CompetitionScreen; };
    f.trophyRoomScreen = [](int returnScreen) -> std::shared_ptr<TScreen> {
        // Asking for the trophy room also sets where it returns to, so a caller has to pass the
        // value it wants on every call.
        if (TrophyRoomScreen) TrophyRoomScreen->ReturnScreen = returnScreen;
        return TrophyRoomScreen;
    };
    // The null test matters because a screen not created yet is null as well and would compare
    // equal to a null destination.
    TGamePlay::FarmShowsUnderFadeTo = [](const std::shared_ptr<TScreen>& screen) {
        return screen && (screen == GameScreen || screen == TrophyRoomScreen ||
                          screen == ComicStripScreen || screen == BonusGameScreen);
    };
}
