/*
 * Carries a level window from opening to closing. OpenWindow puts it above the screen and starts
 * its timeline; from then on Logic serves the menu first, then steps either the fall or, once that
 * is over, the timeline. LogicFalling moves fallMenuY, and drawing places the button from the same
 * value, so the two stay together. Closing by the player goes through Hide and then
 * ClosedByPlayer. The free functions reach the farm and the saved level through global objects and
 * do nothing, or give null, when a link is missing.
 */
#include "campaign/level_window_motion.h"

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/screen.h"
#include "framework/sound_bank.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/profile.h"

// --- What the windows reach of the running game.

TFarmplay* WindowFarm() {
    return gameplay ? gameplay->farmplay.get() : nullptr;
}

namespace {

// The level data and the level progress are both reached through here, so a record that holds no
// saved game gives them null just as a missing record does.
TSaveGame* WindowGame() {
    TSaveData* record = CurrentRecord();
    return record ? record->savegame.get() : nullptr;
}

}  // namespace

TLevelData* WindowLevelData() {
    TSaveGame* game = WindowGame();
    return game ? game->LevelData.get() : nullptr;
}

TLevelProgress* WindowLevelProgress() {
    TSaveGame* game = WindowGame();
    return game ? game->LevelProgress.get() : nullptr;
}

void DrawWindowPicture(const std::shared_ptr<QMImage>& picture, float x, float y, float scaleX,
                       float scaleY) {
    if (!picture) return;
    plat::SetScale(scaleX, scaleY);
    picture->Draw(x, y);
    // The scale is shared drawing state: left as it was set, it would also stretch whatever is
    // drawn next.
    plat::SetScale(1, 1);
}

void TurnOffPointerModes() {
    TFarmplay* farm = WindowFarm();
    if (!farm || !farm->player) return;
    farm->player->TurnOffSowMode();
    farm->player->TurnOffDeleteMode();
    farm->player->TurnOffDigMode();
    farm->player->TurnOffSpellPointer();
}

void EmptyHeroineQueue() {
    TFarmplay* farm = WindowFarm();
    if (farm && farm->player && farm->player->queue) farm->player->queue->items.clear();
}

void FadeOutTowards(const std::shared_ptr<TScreen>& destination) {
    if (!Game) return;
    if (Game->GameFade) {
        Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    }
    // Set even when there is no fade object, so the destination does not depend on the fade.
    Game->DestinationTScreen = destination;
}

void SetNextCampaignScreen() {
    if (!gameplay) return;
    gameplay->gameState = TGamePlay::GameStateSetNextScreen;
    gameplay->HasBeenSetToNextScreen = 0;
}

// --- The motion.

bool TLevelWindowMotion::FadeRunning() {
    return Game && Game->GameFade && Game->GameFade->Active;
}

std::shared_ptr<TGameChannel> TLevelWindowMotion::PlaySound(const char16_t* name) {
    if (!sounds || !Game || !Game->Channels) return nullptr;
    return Game->Channels->PlayGameSound(sounds->Find(name), nullptr, 1.0f, 0.0f);
}

TButtonRef TLevelWindowMotion::BuildMenu() {
    if (Menu) Menu->Clear();
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    TButtonRef button = Menu->AddQuick(layout_.button, u"");
    if (button) button->OKButton = 1;
    return button;
}

// The list must hold at least one phase, because the first is read without a check to create the
// timeline; the others are added in their order. With falling at 1 the timeline waits for the
// window to settle; with 0 it runs from the next Logic and fallMenuY stays at kHiddenY unless the
// window sets it itself.
void TLevelWindowMotion::OpenWindow(std::initializer_list<int> phases, int falling) {
    active = 1;
    if (TFarmplay* farm = WindowFarm()) farm->dizeState = layout_.state;
    if (states) states->disableButtons = 1;
    auto it = phases.begin();
    ShowAnimation = TAnimation::Create(*it, 0, 0, 0, 0);
    for (++it; it != phases.end(); ++it) ShowAnimation->AddPhase(*it);
    ShowAnimation->Start();
    doMenuFalling = falling;
    fallMenuY = kHiddenY;
    fallStep = 0;
}

void TLevelWindowMotion::CloseWindow() {
    active = 0;
    if (TFarmplay* farm = WindowFarm()) farm->dizeState = TFarmplay::dizeStatePlaying;
    if (states) states->disableButtons = 0;
}

// Called on each pass of LogicMenu, so a state or lock that something else changed is put right on
// the next tick. The check of active keeps a closed window from taking play over again.
void TLevelWindowMotion::AssertOpen() {
    if (!active) return;
    if (TFarmplay* farm = WindowFarm()) farm->dizeState = layout_.state;
    if (states) states->disableButtons = 1;
}

void TLevelWindowMotion::PauseMenuButton() {
    if (!gameGUI || !gameGUI->MainMenu || !gameGUI->gameMenu) return;
    // The interface runs that button alone while a level window is up, so its own click
    // flag is what tells.
    const TButtonRef menu = gameGUI->MainMenu->FindButton(u"menu");
    if (menu && menu->Clicked) gameGUI->gameMenu->Show();
}

int TLevelWindowMotion::CloseAsked() {
    const int clicked = Menu && Menu->Clicked(layout_.button);
    // Asked every tick, so that an Escape hit meanwhile does not close a later window.
    const int escape = KeyHit(KEY_ESCAPE);
    return clicked || escape ? 1 : 0;
}

// Nothing runs during a screen fade, not even the button. The menu comes before the motion, so a
// window can be closed while it is still falling.
int TLevelWindowMotion::Logic() {
    if (FadeRunning()) return 0;
    LogicMenu();
    // Closed by this tick's click: nothing of it moves or sounds any more.
    if (!active) return 0;
    if (doMenuFalling == 1) {
        LogicFalling();
    } else {
        LogicAnimation();
        AtRestStep();
    }
    return 0;
}

int TLevelWindowMotion::LogicFalling() {
    switch (fallStep) {
        case 0:
            fallMenuY = layout_.fallStartY;
            WindowBounced = 0;
            FallDropIncrease = kFallStartSpeed;
            fallStep = 1;
            break;
        case 1: {
            prevFallMenuY = fallMenuY;
            fallMenuY += FallDropIncrease * Delta;
            FallDropIncrease += kFallSpeedIncrease;
            const float rest = static_cast<float>(ScreenHeight2);
            if (fallMenuY >= rest) {
                fallMenuY = rest;
                if (WindowBounced == 0) {
                    // The landing speed is thrown away. From -0.95 the speed gains 0.0275 a tick,
                    // so it turns downwards after 35 ticks and the window sinks back to the
                    // centre. WindowBounced keeps that second landing from bouncing or sounding
                    // again.
                    FallDropIncrease = kBounceSpeed;
                    PlaySound(u"windowland");
                }
                WindowBounced = 1;
                // A tick that lands has moved the window, so it does not settle yet. The following
                // tick starts and ends at the centre, and that equality ends the fall; CameToRest
                // runs one tick later.
                if (prevFallMenuY == fallMenuY) fallStep = 2;
            }
            break;
        }
        default:
            doMenuFalling = 0;
            CameToRest();
            break;
    }
    return 0;
}

int TLevelWindowMotion::LogicAnimation() {
    if (!ShowAnimation) return 0;
    ShowAnimation->Manage();
    if (ShowAnimation->Finished) {
        // Released before the hook runs, so TimelineEnded may start a new timeline without losing
        // it, and the finished one cannot report its end twice.
        ShowAnimation.reset();
        TimelineEnded();
    }
    return 0;
}

int TLevelWindowMotion::LogicMenu() {
    if (Menu) Menu->Manage(0, 0);
    PauseMenuButton();
    AssertOpen();
    if (!ClickMayPass()) return 0;
    if (CloseAsked()) {
        Hide();
        if (states) states->hasJustMadeSelection = 1;
        // Comes last, so that what the window sets here is not overwritten by Hide or by the
        // selection flag.
        ClosedByPlayer();
    }
    return 0;
}

// The order is the layering: the contents cover the background, the button covers both, and
// DrawOverWindow may cover them all.
int TLevelWindowMotion::Draw() {
    if (FadeRunning()) return 0;
    DrawBackground();
    DrawContents();
    DrawMenu();
    DrawOverWindow();
    return 0;
}

int TLevelWindowMotion::DrawMenu() {
    if (!Menu) return 0;
    // Set anew at each draw, so the button falls and bounces with the window.
    Menu->SetY(fallMenuY + layout_.buttonTop);
    Menu->Draw(0, 0);
    return 0;
}
