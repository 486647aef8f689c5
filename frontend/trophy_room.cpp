#include "frontend/trophy_room.h"

#include "campaign/game_play.h"
#include "campaign/save_data.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/widget_sound.h"
#include "frontend/comic_strip_window.h"
#include "frontend/game_screen.h"
#include "frontend/high_scores_window.h"
#include "frontend/title_screen.h"
#include "platform/graphics/graphics.h"
#include "studio/corvantis_game.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"

std::shared_ptr<TTrophyRoomScreen> TrophyRoomScreen;

namespace {

// The four buttons of the row, left to right; back is the one Enter clicks.
constexpr const char16_t* kRowButtons[] = {u"backtiny", u"highscore", u"comicstrips",
                                           u"screenshot"};

}  // namespace

int TTrophyRoomScreen::Load() {
    DeleteImages(ReleaseFor::TrophyRoomScreen);
    OKInput.reset();
    TMenuRef menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    for (const char16_t* name : kRowButtons) {
        TButtonRef b = menu->AddNew(name, String(name) + u"mo", u"", 0, 0, 1);
        if (b) b->ScaleOnMOMax = 1.15f;
    }
    if (TButtonRef back = menu->FindButton(u"backtiny")) back->OKButton = 1;
    // One row, 10 px between neighbours. The menu's own row steps by each button's own
    // width, which leaves the wide screenshot button far off the narrow ones and off the
    // rug, so the row is laid out here.
    float x = static_cast<float>(kMenuX);
    for (const auto& b : *menu) {
        if (!b) continue;
        b->MoveTo(x, static_cast<float>(kMenuY));
        x += static_cast<float>(b->w + kMenuGap);
    }
    menu->CalcCoords();
    Menu = menu;
    WereAnyInRevealState = 0;
    AreAnyInRevealState = 0;
    ShowTrophyParticles = 0;
    LastTrophyParticle = 0;
    if (TrophyParticles) TrophyParticles->Clear();
    TrophyParticles.reset();
    TrophyParticlesAnimation.reset();
    ScreenshotFrame.reset();
    FillTrophyLocations();
    ShowNextTrophy = 1;
    if (ComicStripWindow) ComicStripWindow->Load();
    if (HighScoresWindow) HighScoresWindow->Load();
    ToolTipAnimation = TAnimation::Create(TROPHY_TOOLTIP_WAIT, 0, 0, 0, 0);
    if (gameplay) gameplay->PlayStreamMusic(u"screens.ogg", 1, 1);
    return 0;
}

int TTrophyRoomScreen::Start() {
    TScreen::Start();
    // Held still while it fades in: the reveals begin once the room is fully shown.
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    Game->Mouse->On();
    Game->FixedRateLogic->Init();
    Game->IgnoreEscapeKey = 0;
    return 0;
}

int TTrophyRoomScreen::Logic() {
    LogicRoom();
    // Escape closes the topmost window first: while a pop-up or the screenshot's message
    // is open the framework hands the key on to it, and only the room itself goes back
    // on it.
    const bool popupOpen = (ComicStripWindow && ComicStripWindow->Active) ||
                           (HighScoresWindow && HighScoresWindow->Active);
    Game->IgnoreEscapeKey = popupOpen || OKInput ? 1 : 0;
    return 0;
}

void TTrophyRoomScreen::LogicRoom() {
    if (ComicStripWindow) {
        ComicStripWindow->Logic();
        if (ComicStripWindow->Active) return;
    }
    if (HighScoresWindow) {
        HighScoresWindow->Logic();
        if (HighScoresWindow->Active) return;
    }
    LogicMenu();
    LogicTrophies();
    LogicParticles();
    LogicToolTip();
}

int TTrophyRoomScreen::Draw() {
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    DrawBackground();
    DrawTrophies();
    DrawParticles();
    DrawToolTip();
    DrawMenu();
    // The picture saved is this frame, without the pointer the framework draws after it.
    if (takeTheScreenshot) ScreenshotFrame = plat::GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
    if (ComicStripWindow) ComicStripWindow->Draw();
    if (HighScoresWindow) HighScoresWindow->Draw();
    return 0;
}

int TTrophyRoomScreen::SetEscDestination() {
    GoBack();
    return 0;
}

int TTrophyRoomScreen::DrawBackground() {
    if (imgs && imgs->backgroundTrophyRoom)
        imgs->backgroundTrophyRoom->Draw(static_cast<float>(ScreenWidth2),
                                         static_cast<float>(ScreenHeight2));
    return 0;
}

int TTrophyRoomScreen::DrawMenu() {
    if (Menu) Menu->Draw(0, 0);
    if (OKInput) OKInput->Draw();
    return 0;
}

int TTrophyRoomScreen::LogicMenu() {
    if (OKInput) {
        if (OKInput->Manage() != 1) return 0;
        OKInput->Kill();
        OKInput.reset();
    }
    auto menu = std::dynamic_pointer_cast<TMenu>(Menu);
    if (!menu) return 0;
    menu->Manage(0, 0);
    if (PlayRevealSound && !Game->GameFade->Active) {
        PlayPooledSound(FindBankSound(u"revealtrophy"));
        PlayRevealSound = 0;
    }
    if (menu->Clicked(u"backtiny")) GoBack();
    if (menu->Clicked(u"highscore") && HighScoresWindow) HighScoresWindow->Show(1);
    if (menu->Clicked(u"comicstrips") && ComicStripWindow) ComicStripWindow->Show(1);
    if (takeTheScreenshot && ScreenshotAnimation) {
        ScreenshotAnimation->Manage();
        if (!ScreenshotAnimation->Active) {
            ScreenshotAnimation.reset();
            takeTheScreenshot = 0;
            plat::PixmapPtr frame = std::move(ScreenshotFrame);
            ScreenshotFrame.reset();
            OKInput = TakeScreenshot(frame);
        }
    }
    if (menu->Clicked(u"screenshot")) {
        takeTheScreenshot = 1;
        ScreenshotAnimation = TAnimation::Create(kScreenshotDelayMs, 0, 0, 0, 0);
        ScreenshotAnimation->Start();
        Game->Mouse->Off();
    }
    return 0;
}

int TTrophyRoomScreen::GoBack() {
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    switch (ReturnScreen) {
        case 2:
            Game->DestinationTScreen = GameScreen;
            Game->SpeechOn();
            if (gameplay) {
                gameplay->CurrentMusicSong = gameplay->GetNewSong();
                gameplay->PlayIngameMusic();
            }
            break;
        case 3:
            // The level-complete window (or the bonus game) moved the campaign index on
            // before it came here, so that leaving the game in the room cannot replay the
            // entry that was just won; the level screen opens the entry it stands at.
            Game->DestinationTScreen = GameScreen;
            if (gameplay) {
                gameplay->gameState = TGamePlay::GameStateSetNextScreen;
                gameplay->HasBeenSetToNextScreen = 0;
                gameplay->forcePlayMusic = 1;
            }
            break;
        default:
            Game->MusicFadeOutSet(FADE_SPEED);
            Game->DestinationTScreen = TitleScreen;
            break;
    }
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    return 0;
}
