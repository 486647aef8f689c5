/*
 * Answers the questions the bar's drawing and layout ask about the running level, and holds their
 * shared drawing and sliding steps. The level is looked up afresh on each call, from the current
 * profile down to its saved game, and a missing link gives null or 0 instead of a failure. Slide
 * keeps no state of its own: position, speed and bounce belong to the caller and carry over from
 * tick to tick.
 */
#include "campaign/hud.h"

#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/side_quest.h"
#include "framework/bitmap_font.h"
#include "framework/logic_clock.h"
#include "framework/widgets/widget_sound.h"
#include "platform/core/string_util.h"
#include "studio/profile.h"

namespace hud {

namespace {

// The pointer is borrowed from the profile's save record, so it is good only while that record
// keeps the same game.
TSaveGame* RunningGame() {
    TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr;
    return record ? record->savegame.get() : nullptr;
}

constexpr float kSlideGain = 0.0175f;
constexpr float kRecoilSpeed = 0.85f;

}  // namespace

TLevelProgress* Progress() {
    TSaveGame* game = RunningGame();
    return game ? game->LevelProgress.get() : nullptr;
}

TLevelData* Data() {
    TSaveGame* game = RunningGame();
    return game ? game->LevelData.get() : nullptr;
}

std::shared_ptr<plat::TList<TCustomer>> Customers() {
    TLevelProgress* progress = Progress();
    return progress ? progress->CustomerLeft : nullptr;
}

int CustomerCount() {
    const auto list = Customers();
    return list ? static_cast<int>(list->Count()) : 0;
}

bool LevelHasClock() {
    const int mode = TGameProgress::RunningGameType();
    if (mode == 0) return false;
    if (mode == 1) {
        const TGameProgress* progress = TGameProgress::Running();
        // Without a progress object the first level cannot be recognised, and normal mode then
        // counts as having a clock.
        if (progress && progress->CurrentChapter == 1 && progress->CurrentLevel == 1) return false;
    }
    return true;
}

TSideQuest* SideQuest() {
    return gameplay && gameplay->farmplay ? gameplay->farmplay->sideQuest.get() : nullptr;
}

int Width(const QMImageRef& picture) {
    if (!picture) return 0;
    // The size is known only once the image is loaded, so the first question about a picture loads
    // it. If that brings no image the width is 0, and a layout gives the piece no room.
    if (!picture->image && imdb) imdb->Load(picture);
    return picture->image ? picture->image->w : 0;
}

int Height(const QMImageRef& picture) {
    if (!picture) return 0;
    if (!picture->image && imdb) imdb->Load(picture);
    return picture->image ? picture->image->h : 0;
}

QMImageRef Portrait(int number, bool withBackground) {
    // The portraits do not depend on the level file; without one a blank level names them.
    static TLevelData blank;
    TLevelData* data = Data();
    if (!data) data = &blank;
    return withBackground ? data->GetCharacterImageWithBackground(number)
                          : data->GetCharacterImage(number);
}

void DrawAt(const QMImageRef& picture, float x, float y) {
    if (picture) picture->Draw(x, y);
}

void DrawPiece(const QMImageRef& picture, float x, float y) {
    if (gameGUI) {
        gameGUI->DrawCovering(picture, x, y);
    } else {
        DrawAt(picture, x, y);
    }
}

void DrawCount(int count, float x, float y, bool snap) {
    if (!BitMapFont16) return;
    const String text = plat::IntToString(count);
    const int round = snap ? 1 : 0;
    // The two passes differ only in the argument before the last; the shadow has to go first, or
    // it would cover the digits.
    BitMapFont16->Draw(text, x, y, 0, 0, round, round, 1, 0);
    BitMapFont16->Draw(text, x, y, 0, 0, round, round, 0, 0);
}

int Slide(float& x, float gotoX, float& speed, int& bounced, bool rightRecoil) {
    if (gotoX == -1) return 0;
    int landed = 0;
    if (gotoX < x) {
        float next = x - speed * Delta;
        speed += kSlideGain;
        if (next <= gotoX) {
            next = gotoX;
            if (bounced == 0) {
                // For a target of 100, x = 101.5, speed 2 and Delta 1, the step would reach 99.5,
                // so x becomes 101 and speed -0.85. The gain brings that speed back above 0 after
                // 49 ticks, and x then returns for the landing.
                next = gotoX + 1;
                speed = -kRecoilSpeed;
                bounced = 1;
            } else {
                bounced = 0;
                landed = 1;
            }
        }
        x = next;
    }
    if (x < gotoX) {
        float next = x + speed * Delta;
        speed += kSlideGain;
        if (next >= gotoX) {
            next = gotoX;
            if (bounced == 0) {
                next = gotoX - 1;
                // Without rightRecoil and with Delta 1, x goes from gotoX - 1 to gotoX - 0.15 and
                // lands on the tick after.
                speed = rightRecoil ? -kRecoilSpeed : kRecoilSpeed;
                bounced = 1;
            } else {
                bounced = 0;
                landed = 2;
            }
        }
        x = next;
    }
    // Once x equals gotoX neither branch runs, so a landing is reported for one tick only. The
    // speed is not reset by landing.
    return landed;
}

}  // namespace hud
