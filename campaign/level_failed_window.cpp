/*
 * Opens, draws and closes the window of a lost level, and passes the loss to the trophies through
 * a one-shot flag. Show sets the flag, and the end of the timeline or Hide, whichever comes first,
 * uses it up. Hide then prepares the campaign to play the level again.
 */
#include "campaign/level_failed_window.h"

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "platform/graphics/graphics.h"
#include "studio/corvantis_game.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

TRoundFailedWindow::TRoundFailedWindow()
    : TLevelWindowMotion({TFarmplay::dizeStateFailedLevel, u"continuesmall", 66.0f, -150.0f}) {}

int TRoundFailedWindow::Init() {
    if (TButtonRef button = BuildMenu()) button->SetPosition(452, 450);
    return 0;
}

// In free mode nothing opens and the flag stays as it was, so no failure becomes due.
int TRoundFailedWindow::Show() {
    if (FreeModeRunning()) return 0;
    OpenWindow({150, 150, 150}, 1);
    PlaySound(u"roundfailed");
    TurnOffPointerModes();
    EmptyHeroineQueue();
    failureDue_ = 1;
    return 0;
}

void TRoundFailedWindow::RecordFailure() {
    if (!failureDue_) return;
    // Cleared before recording, so the later of the two callers does nothing. It is cleared even
    // when there is no record or trophies to tell.
    failureDue_ = 0;
    TSaveData* record = CurrentRecord();
    if (record && record->trophies) record->trophies->FailedLevel();
}

void TRoundFailedWindow::TimelineEnded() {
    RecordFailure();
}

int TRoundFailedWindow::Hide() {
    CloseWindow();
    // A window closed before its timeline ended still counts the failure: a quick
    // Escape must not fail a level uncounted.
    RecordFailure();
    // With the mark reset, the level's start window counts as not yet shown.
    if (TGameProgress* progress = TGameProgress::Running()) progress->hasShownLevelStartWindow = 0;
    FadeOutTowards(TGameGUI::FrontEnd.gameScreen ? TGameGUI::FrontEnd.gameScreen() : nullptr);
    SetNextCampaignScreen();
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    return 0;
}

int TRoundFailedWindow::DrawBackground() {
    DrawWindowPicture(ImageSlot(&TImages::backgroundPopup), 512, fallMenuY, 0.7f, 0.7f);
    return 0;
}

// Both texts hang from fallMenuY like the background, so they move with it: at 384 the title is
// drawn at 265 and the message at 351.
int TRoundFailedWindow::DrawContents() {
    const float y = fallMenuY;
    zqDrawBitmapText(GameString(u"Round Failed Message"), 512, y - 119, BitMapFont45, 1, 0, 1, 0);
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(u"\"" + GameString(u"Round Failed Message Contents") + u"\"", 512,
                                  y - 33, BitMapFont20, 0, 0, 1, 0, 0);
    plat::SetColor(255, 255, 255);
    return 0;
}
