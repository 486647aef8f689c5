/*
 * Shows the side quest's rankings over the map, with one button back to the level and one that
 * saves a screenshot. A screenshot passes between Logic and Draw: a click sets shotDue_, the next
 * Draw grabs the finished frame into shotFrame_, and the Logic after that hands it to
 * TakeScreenshot and keeps the message it returns. Both the back button and Escape leave through
 * LeaveForTheLevel, whose songDue_ tells Kill to start a new level song.
 */
#include "frontend/competition_screen.h"

#include <array>

#include "campaign/game_play.h"
#include "dize/farmplay.h"
#include "dize/side_quest.h"
#include "framework/bitmap_font.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "frontend/game_screen.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

std::shared_ptr<TCompetitionScreen> CompetitionScreen;

namespace {

String RankingText(const String& key) {
    return GameText ? GameText->FindString(key) : String();
}

void Put(const QMImageRef& image, float x, float y) {
    if (image) image->Draw(x, y);
}

void TextAt(const String& text, float x, float y, const TBitmapFontRef& font, int centre, int right,
            int shadow) {
    if (font) zqDrawBitmapText(text, x, y, font, centre, right, shadow, 0);
}

// The second picture's name is built from the first, so "backtiny" is paired with "backtinyMO".
TButtonRef MenuButton(const char16_t* picture, float x, float y) {
    TButtonRef button = zqMakeButton(picture, String(picture) + u"MO", 0, 0, 1);
    if (button) button->SetPosition(x, y);
    return button;
}

constexpr std::array<QMImageRef TImages::*, 8> kChapters = {
    &TImages::mapChapter1, &TImages::mapChapter2, &TImages::mapChapter3, &TImages::mapChapter4,
    &TImages::mapChapter5, &TImages::mapChapter6, &TImages::mapChapter7, &TImages::mapChapter8,
};

}  // namespace

// The pointer is borrowed from farmplay, which keeps ownership, so fetch it afresh for each use.
// It is null when there is no game, farm or side quest.
TSideQuest* RankingSideQuest() {
    return gameplay && gameplay->farmplay ? gameplay->farmplay->sideQuest.get() : nullptr;
}

int TCompetitionScreen::Load() {
    DeleteImages(ReleaseFor::CompetitionScreen);
    btnBack = MenuButton(u"backtiny", 24, 700);
    btnScreenshot = MenuButton(u"screenshot", 780, 700);
    // The screen object is shared and can be loaded again, so anything left from an earlier visit
    // is cleared here.
    ScreenshotDialog.reset();
    shotDue_ = 0;
    shotFrame_.reset();
    songDue_ = 0;
    return 0;
}

int TCompetitionScreen::Start() {
    TScreen::Start();
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 0, nullptr, 0, 0, nullptr);
    if (gameplay) gameplay->PlayStreamMusic(u"screens.ogg", 1, 1);
    return 0;
}

int TCompetitionScreen::Logic() {
    // The frame is released as soon as it is handed over, so each grab is saved once.
    if (shotFrame_) {
        ScreenshotDialog = TakeScreenshot(shotFrame_);
        shotFrame_.reset();
    }
    if (ScreenshotDialog) {
        // Escape closes the message, not the screen.
        Game->IgnoreEscapeKey = 1;
        if (ScreenshotDialog->Manage() != 0) {
            ScreenshotDialog.reset();
            Game->IgnoreEscapeKey = 0;
        }
        // While the message is open the buttons below are not managed, so nothing behind it can be
        // clicked.
        return 0;
    }
    // Between the click and the grab the buttons rest; otherwise another Logic pass could start
    // leaving before the frame is taken.
    if (shotDue_) return 0;
    if (btnBack) btnBack->Manage();
    if (btnScreenshot) btnScreenshot->Manage();
    if (btnBack && btnBack->Clicked) {
        GoBack();
    } else if (btnScreenshot && btnScreenshot->Clicked) {
        // The next frame is kept without the pointer, then saved.
        shotDue_ = 1;
        Game->Mouse->Off();
    }
    return 0;
}

int TCompetitionScreen::Draw() {
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
    Put(ImageSlot(&TImages::backgroundMap), float(ScreenWidth2), float(ScreenHeight2));
    for (size_t i = 0; i < kChapters.size(); ++i) {
        // Four chapters go along the top and four along the bottom: i = 5 gives column 1, so x =
        // 128 + 256 = 384 and y = 668.
        const float x = 128.0f + 256.0f * float(i % 4), y = i < 4 ? 100.0f : 668.0f;
        Put(ImageSlot(kChapters[i]), x, y);
    }
    Put(ImageSlot(&TImages::backgroundPopup), float(ScreenWidth2), float(ScreenHeight2));
    TextAt(RankingText(u"Ranking Heading"), float(ScreenWidth2), 182, BitMapFont45, 1, 0, 1);
    if (const TSideQuest* side = RankingSideQuest()) {
        const QMImageRef rule = ImageSlot(&TImages::bonusLine);
        for (int i = 0; i < TSideQuest::kRankings; ++i) {
            const TRankRef& rank = side->rankings[size_t(i)];
            // An empty place is skipped but keeps its row and number, since both come from i and
            // not from a count of the ranks drawn.
            if (!rank) continue;
            const float y = float(kFirstRowY + i * kRowHeight);
            plat::SetColor(55, 0, 0);
            TextAt(plat::IntToString(i + 1) + u".", 262, y - 12, BitMapFont25, 1, 0, 0);
            plat::SetColor(255, 255, 255);
            plat::SetScale(kPortraitScale, kPortraitScale);
            Put(rank->GetImage(), 318, y);
            // The scale stays set until changed, so it goes back to 1 before the row's text and
            // rule are drawn.
            plat::SetScale(1, 1);
            // Blue (0, 0, 255) for a rank marked isMiravel, dark red (55, 0, 0) for the others.
            plat::SetColor(rank->isMiravel ? 0 : 55, 0, rank->isMiravel ? 255 : 0);
            TextAt(rank->name, 358, y - 24, BitMapFont16, 0, 0, 0);
            plat::SetColor(55, 0, 0);
            TextAt(rank->text, 358, y + 2, BitMapFont13, 0, 0, 0);
            plat::SetColor(0, 0, 255);
            // The right flag makes 770 the edge where the sums end, so they line up whatever their
            // length.
            TextAt(zqGetMoneyString(rank->score), 770, y - 24, BitMapFont16, 0, 1, 0);
            plat::SetColor(255, 255, 255);
            // The rule lies halfway to the next row, so the last row has none.
            if (i + 1 < TSideQuest::kRankings) Put(rule, float(ScreenWidth2), y + kRowHeight / 2);
        }
    }
    plat::SetColor(255, 255, 255);
    if (btnBack) btnBack->Draw();
    if (btnScreenshot) btnScreenshot->Draw();
    // The grab comes after the buttons and before the message, so the picture holds the whole
    // screen without a dialog over it.
    if (shotDue_) {
        shotFrame_ = plat::GrabPixmap(0, 0, ScreenWidth, ScreenHeight);
        shotDue_ = 0;
    }
    if (ScreenshotDialog) ScreenshotDialog->Draw();
    return 0;
}

void TCompetitionScreen::LeaveForTheLevel() {
    Game->DestinationTScreen = GameScreen;
    // The cast gives null if Game is of another type, and the sounds are then left alone.
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    // The song is only noted here, because this screen's music may still be fading; Kill starts
    // the new one.
    songDue_ = 1;
}

int TCompetitionScreen::GoBack() {
    Game->MusicFadeOutSet(FADE_SPEED);
    Game->GameFade->Init(static_cast<float>(FADE_SPEED), 1, nullptr, 1, 0, nullptr);
    LeaveForTheLevel();
    return 0;
}

// Unlike GoBack, this sets the destination without starting either fade itself.
int TCompetitionScreen::SetEscDestination() {
    LeaveForTheLevel();
    return 0;
}

int TCompetitionScreen::Kill() {
    TScreen::Kill();
    ScreenshotDialog.reset();
    // Without songDue_ the music is left as it is; clearing the flag afterwards keeps a second
    // Kill from changing the song again.
    if (songDue_ && gameplay) {
        gameplay->CurrentMusicSong = gameplay->GetNewSong();
        gameplay->PlayIngameMusic();
    }
    songDue_ = 0;
    return 0;
}
