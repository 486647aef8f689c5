// The level clock in the clock plank, its dial and two-minute warning, the free mode's
// quest clock and calendar, and the money display at the bottom of the screen.
#include "campaign/level_clock.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/bitmap_font.h"
#include "framework/game.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

constexpr int kClockTooltip = 600;

// Loads the picture on first need, because its height is unknown before that. Without a record or
// a loaded image the height counts as 0.
int PictureHeight(const QMImageRef& record) {
    if (!record) return 0;
    if (!record->image && imdb) imdb->Load(record);
    return record->image ? record->image->h : 0;
}

void DrawClockText(const String& text, float x, float y, const TBitmapFontRef& font) {
    if (!font) return;
    zqDrawBitmapText(text, x, y, font, 1, 0, 0, 0);
}

String GameString(const char16_t* key) {
    return GameText ? GameText->FindString(key) : String();
}

String Decimal(int value) {
    return plat::FromUtf8(std::to_string(value));
}

// Where the two-minute float starts: written in every frame that draws a clock.
void WriteWarningStart(float x, float y) {
    const auto farm = RunningFarm();
    if (!farm) return;
    // The start is stored on the farm in whole pixels, 36 left of the clock text's origin and 10
    // above the plank's lower edge: y -6 and a picture 60 high give 44.
    farm->animationClockWarningX = static_cast<int>(x - 36);
    farm->animationClockWarningY = static_cast<int>(
        y + static_cast<float>(PictureHeight(imgs ? imgs->fieldClock : nullptr)) - 10);
}

// Leaves the alpha at the fade's value; both callers set their saved alpha again right afterwards.
void DrawClockWarning() {
    const auto farm = RunningFarm();
    if (!farm || !farm->clockWarningAnimation) return;
    const TLinePosition& tween = *farm->clockWarningAnimation;
    plat::SetAlpha(FadeOfLastQuarter(tween));
    plat::SetColor(255, 255, 255);
    DrawClockText(GameString(u"Clock Warning 2 Minutes"),
                  farm->clockWarningAnimation->GetCurrentX(0),
                  farm->clockWarningAnimation->GetCurrentY(0), BitMapFontPrice);
}

// The share of a span that has passed, for the dial: a span of no length shows the
// dial full.
float ElapsedShare(float left, float whole) {
    // Written as a negated comparison so that a NaN span also ends here. Otherwise 30 left of 120
    // gives 0.75, and a remainder larger than the span is held at 0.
    if (!(whole > 0.0f)) return 1.0f;
    const float share = 1.0f - left / whole;
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
}

// The rotation stays set after the call, so whoever uses this must turn it back to 0 when done.
void DrawRotated(const QMImageRef& picture, float degrees, float x, float y) {
    if (!picture) return;
    plat::SetRotation(degrees);
    picture->Draw(x, y);
}

}  // namespace

bool ClockPaused(const TGameGUI& gui) {
    if (gui.gameMenu && gui.gameMenu->Active) return true;
    if (Game && (Game->Paused == 1 || Game->Suspended == 1)) return true;
    const auto farm = RunningFarm();
    if (!farm) return false;
    // Only the listed states let the clock run; a state added later counts as paused until it is
    // listed here.
    switch (farm->dizeState) {
        case TFarmplay::dizeStatePlaying:
        case TFarmplay::dizeStateBeforeLevel:
        case TFarmplay::dizeStateAfterLevel:
        case TFarmplay::dizeStateFailedLevel:
            return false;
        default:
            return true;
    }
}

bool LevelHasClock() {
    const int mode = TGameProgress::RunningGameType();
    if (mode == 0) return false;
    const TGameProgress* p = TGameProgress::Running();
    // Without a progress record this is false, so mode 1 then counts as having a clock.
    const bool first = p && p->CurrentChapter == 1 && p->CurrentLevel == 1;
    return !(mode == 1 && first);
}

String CalendarText() {
    const TGameProgress* p = TGameProgress::Running();
    if (!p) return GameString(u"ClockYear");
    // The month before the calendar's first tick may be anything a file held.
    const int month = std::clamp(p->currentMonth, 1, static_cast<int>(p->monthNames.size()));
    return GameString(u"ClockYear") + Decimal(p->currentYear) + u" - " +
           p->monthNames[static_cast<size_t>(month - 1)];
}

float FadeOfLastQuarter(const TLinePosition& tween) {
    // Outside the phase named by CheckPhase the text is fully opaque. Inside it a ratio of 0.875
    // gives 1 - 0.125 * 4 = 0.5, and a ratio of 1 gives 0.
    if (!tween.Animation || tween.Animation->CurrentPhase != tween.CheckPhase) return 1.0f;
    const float r = tween.Animation->GetRatioInv();
    return r > 0.75f ? 1.0f - (r - 0.75f) * 4.0f : 1.0f;
}

// Draws the text, then the floating warning, then the dial. The warning's start is written and the
// warning drawn even in a level without a clock; only the text and the dial depend on hasClock.
int TGameGUI::DrawClock(float x, float y) {
    const float alpha = plat::GetAlpha();
    TRunningLevel& level = TPlayShell::Level();
    // The product is formed in 64 bits and then cut: 3,000,000 becomes 3,000,000,000, which no int
    // holds, and ends as INT_MAX. A negative remainder shows as 0.
    const String time = zqTimeGetString(
        static_cast<int>(std::clamp<int64_t>(int64_t(level.GetTimeLeft()) * 1000, 0, INT_MAX)));
    const bool hasClock = LevelHasClock();
    WriteWarningStart(x, y);
    plat::SetColor(255, 255, 255);
    const std::shared_ptr<TAnimation> clock = level.GetClockTimer();
    // The timer counts frames, so it is converted before the comparison, with a counter below zero
    // taken as 0. The colour set here also applies to the word shown while paused, since
    // DrawClockText sets none itself.
    if (clock && Game &&
        Game->CalcMilliSecsFromFrames(static_cast<int>(std::max(clock->Counter, 0.0f))) <
            CLOCK_REDTEXT_TIME) {
        plat::SetColor(255, 0, 0);
    }
    if (hasClock) {
        if (ClockPaused(*this)) {
            DrawClockText(GameString(u"Paused"), x - 6,
                          std::trunc(y + static_cast<float>(HUD_CLOCK_TEXT_OFFSET_Y)),
                          BitMapFont25);
        } else {
            DrawClockText(time, x - 6, y + HUD_CLOCK_TEXT_OFFSET_Y, BitMapFont25);
        }
    }
    plat::SetColor(255, 255, 255);
    DrawClockWarning();
    plat::SetAlpha(alpha);
    if (hasClock) {
        // Drawn after the colour and alpha are restored, so that the warning's fade does not carry
        // over to the dial.
        DrawPercentageClock(ElapsedShare(static_cast<float>(level.GetTimeLeft()),
                                         static_cast<float>(level.TimeLimit())),
                            x - 17, y + 7);
    }
    return 0;
}

int TGameGUI::DrawPercentageClock(float ratio, float x, float y) {
    const float cx = x + HUD_PERCENTAGE_CLOCK_OFFSET_X;
    const float cy = y + HUD_PERCENTAGE_CLOCK_OFFSET_Y;
    if (kmouse) {
        const float mx = static_cast<float>(kmouse->x), my = static_cast<float>(kmouse->y);
        // The hover area reaches 25 to each side, 20 up and 15 down from the dial's centre, edges
        // excluded. It is tested before the pictures are looked up, so the tooltip fields are set
        // even without them.
        if (cx - 25 < mx && mx < cx + 25 && cy - 20 < my && my < cy + 15) {
            MouseWasOverThisButton = static_cast<int>(x);
            MouseOverProduct = kClockTooltip;
            mouseAboveACropsButton = kClockTooltip;
        }
    }
    if (!std::isfinite(ratio)) ratio = 1.0f;
    // The whole span turns the dial by half a circle: a ratio of 0 gives 90 degrees, 0.5 gives 180
    // and 1 gives 270.
    const float a = (0.25f + ratio * 0.5f) * 360.0f;
    if (!imgs) return 0;
    // The dial is built from overlapping pictures, later ones covering earlier ones, so the order
    // matters. In the first half an empty piece goes on last, over the turned full one; in the
    // second half a full piece at 180 does.
    if (ratio <= 0.5f) {
        DrawRotated(imgs->clockEmpty, 180, cx - 6, cy - 14);
        DrawRotated(imgs->clockFull, a, cx - 5, cy - 14);
        DrawRotated(imgs->clockEmpty, 270, cx - 1, cy - 14);
    } else {
        DrawRotated(imgs->clockEmpty, 270, cx - 1, cy - 14);
        DrawRotated(imgs->clockFull, a, cx - 1, cy - 14);
        DrawRotated(imgs->clockFull, 180, cx - 5, cy - 14);
    }
    DrawRotated(imgs->clockOverlay, 0, cx, cy);
    // Only the overlay is registered for CoversPoint, and it is the layer drawn without rotation,
    // which suits a test against an upright rectangle of pixels.
    CoverPicture(imgs->clockOverlay, cx, cy);
    DrawRotated(imgs->clockArrow, a, cx - 1, cy - 13);
    // The arrow has left its angle set; without this, whatever is drawn next would be tilted.
    plat::SetRotation(0);
    return 0;
}

// Shows one of three things: the running quest's time with its dial, the pause text, or the
// calendar. While a quest runs, a pause replaces only the text and the dial stays.
int TGameGUI::DrawClockFreeMode(float x, float y) {
    // The same line as the level clock's text; the smaller calendar 4 px lower.
    constexpr float kTextTop = HUD_CLOCK_TEXT_OFFSET_Y;
    const float alpha = plat::GetAlpha();
    const auto farm = RunningFarm();
    const TSideQuestRef quest = farm ? farm->sideQuest : nullptr;
    const bool questRuns = quest && quest->questState == 3 && quest->quest;
    WriteWarningStart(x, y);
    plat::SetColor(255, 255, 255);
    const bool paused = ClockPaused(*this);
    float questLeft = 0;
    if (questRuns) {
        const TQuest& q = *quest->quest;
        // GetRatio is the part still left: a time of 60000 at 0.25 leaves 15000, and the dial
        // shows 0.75 as passed. A quest without a timer has 0 left and a full dial.
        questLeft = q.currTime ? static_cast<float>(q.time) * q.currTime->GetRatio() : 0.0f;
        // The limit is half of INT_MAX because INT_MAX itself rounds up to 2147483648 as a float,
        // which does not fit an int. A value that is not finite shows as 0.
        const int ms = std::isfinite(questLeft)
                           ? static_cast<int>(std::clamp(questLeft, 0.0f, float(INT_MAX / 2)))
                           : 0;
        if (paused) {
            DrawClockText(GameString(u"Paused"), x - 6, std::trunc(y + kTextTop), BitMapFont25);
        } else {
            DrawClockText(zqTimeGetString(ms), x - 6, y + kTextTop, BitMapFont25);
        }
    } else if (paused) {
        DrawClockText(GameString(u"Paused"), x - 35, std::trunc(y + kTextTop), BitMapFont25);
    } else {
        DrawClockText(CalendarText(), x - 35, y + kTextTop + 4, BitMapFont16);
    }
    plat::SetColor(255, 255, 255);
    DrawClockWarning();
    plat::SetAlpha(alpha);
    if (questRuns)
        DrawPercentageClock(ElapsedShare(questLeft, static_cast<float>(quest->quest->time)), x - 17,
                            y + 7);
    return 0;
}

// Drawing also advances the count, so it should run once a frame. With 500 in the account and
// ScoreAdder at 20, the first call shows 481 and the twentieth shows 500.
int TGameGUI::DrawScore() {
    const float alpha = plat::GetAlpha();
    // Bonus money is in the money already; the display catches up one unit a frame.
    if (ScoreAdder > 0) ScoreAdder -= 1;
    const TGameProgress* p = TGameProgress::Running();
    const int64_t money = p ? p->Score : 0;
    // The subtraction is done in 64 bits and cut to the int range; a negative ScoreAdder counts as
    // 0, so the display never exceeds the account.
    const int shown =
        static_cast<int>(std::clamp<int64_t>(money - std::max(ScoreAdder, 0), INT_MIN, INT_MAX));
    plat::SetColor(255, 255, 255);
    DrawClockText(zqGetMoneyString(shown), static_cast<float>(HUD_SCORE_X),
                  static_cast<float>(HUD_SCORE_Y), BitMapFont25);
    const auto farm = RunningFarm();
    if (farm && farm->magicFullAnimation) {
        const TLinePosition& tween = *farm->magicFullAnimation;
        plat::SetAlpha(FadeOfLastQuarter(tween));
        plat::SetColor(255, 255, 255);
        DrawClockText(GameString(u"Magic Full Message"), farm->magicFullAnimation->GetCurrentX(0),
                      farm->magicFullAnimation->GetCurrentY(0), BitMapFont45);
        plat::SetAlpha(alpha);
    }
    plat::SetColor(255, 255, 255);
    return 0;
}
