// What the side quest shows over the farm: the envelope, the open letter with its goods
// grid, the thanks and failure windows, and the announcement of a new rank.
#include <array>

#include "dize/side_quest.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

enum class Align { Left, Centre, Right };

String Said(const String& key) {
    return GameText ? GameText->FindString(key) : String();
}

// Left alignment is the case where neither flag is set. A font that is not loaded skips the line,
// so the rest of the window still appears.
void TextLine(const String& text, float x, float y, const TBitmapFontRef& font, Align align,
              int shadow = 0) {
    if (!font) return;
    zqDrawBitmapText(text, x, y, font, align == Align::Centre ? 1 : 0,
                     align == Align::Right ? 1 : 0, shadow, 0);
}

void Lines(const String& text, float x, float y) {
    if (BitMapFont16) zqDrawMultiLineTextBitmapFont(text, x, y, BitMapFont16, 0, 0, 1, 0, 0);
}

void Picture(const QMImageRef& image, float x, float y) {
    if (image) image->Draw(x, y);
}

// The colour stays set until the next call, so the windows choose it before a group of texts and
// go back to White before pictures and buttons.
void Body() {
    plat::SetColor(55, 0, 0);
}
void Value() {
    plat::SetColor(0, 0, 255);
}
void White() {
    plat::SetColor(255, 255, 255);
}

void Rules() {
    const QMImageRef rule = ImageSlot(&TImages::bonusline2);
    for (const float y : {300.0f, 405.0f, 441.0f}) Picture(rule, 512, y);
}

void DrawButton(const TButtonRef& button) {
    if (button) button->Draw();
}

// Same limits as the click test in LogicWaitForPlayerToAnswerQuest, so the highlight shows exactly
// where a click opens the letter.
bool OverEnvelope() {
    return kmouse && kmouse->x > 1 && kmouse->x < 41 && kmouse->y > 687 && kmouse->y < 718;
}

// The letter's goods in the order of its grid: the feathers follow the wool.
struct GridCell {
    // The index into the order's numGoods, not the position in the grid.
    int line;
    // A pointer to the member rather than the image itself: the table can be constant, and
    // ImageSlot looks the picture up at drawing time.
    QMImageRef TImages::*icon;
};
constexpr std::array<GridCell, 26> kGrid = {{
    {0, &TImages::iconFlowers},        {1, &TImages::iconOranges},
    {2, &TImages::iconWheat},          {3, &TImages::iconCorn},
    {4, &TImages::iconStrawberries},   {5, &TImages::iconWatermelon},
    {6, &TImages::iconWool},           {9, &TImages::iconFeather},
    {7, &TImages::iconMilk},           {8, &TImages::iconEggs},
    {10, &TImages::iconSweater},       {11, &TImages::iconPie},
    {12, &TImages::iconIceCream},      {13, &TImages::iconBigFlowers},
    {14, &TImages::iconBigOranges},    {15, &TImages::iconBigWheat},
    {16, &TImages::iconBigCorn},       {17, &TImages::iconBigStrawberries},
    {18, &TImages::iconBigWatermelon}, {19, &TImages::iconBigWool},
    {22, &TImages::iconBigFeather},    {20, &TImages::iconBigMilk},
    {21, &TImages::iconBigEggs},       {23, &TImages::iconBigSweater},
    {24, &TImages::iconBigPie},        {25, &TImages::iconBigIceCream},
}};

}  // namespace

int TSideQuest::Draw() {
    // Repeats the test in Logic, so a window drawn before its first logic tick already has its
    // buttons.
    if (questState != questStateWaitForNewQuest && questState != questStatePlayingQuest)
        MakeButtons();
    switch (questState) {
        case questStateWaitForPlayerToAnswerQuest:
            return DrawWaitForPlayerToAnswerQuest();
        case questStateShowQuestDetails:
            return DrawShowQuestDetails();
        case questStatePlayingQuest:
            return DrawPlayingQuest();
        case questStateQuestOverMessage:
            return DrawQuestOverMessage(1);
        case questStateQuestFailedMessage:
            return DrawQuestFailedMessage();
        case questStateReachedNewRank:
            return DrawReachedNewRank();
        default:
            return 0;
    }
}

int TSideQuest::DrawWaitForPlayerToAnswerQuest() {
    White();
    DrawButton(btnX);
    // While it slides, the envelope follows envelopeCounter and shows no highlight, matching the
    // logic, which takes no click yet.
    if (shouldEnvelopeFall == 1) {
        Picture(ImageSlot(&TImages::questEnv), envelopeCounter, float(ENVELOPE_Y));
    } else if (OverEnvelope()) {
        // Under the mouse the envelope is lifted by 9, from 702 to 693.
        Picture(ImageSlot(&TImages::questEnvMO), float(ENVELOPE_X), float(ENVELOPE_Y - 9));
    } else {
        Picture(ImageSlot(&TImages::questEnv), float(ENVELOPE_X), float(ENVELOPE_Y));
    }
    return 0;
}

void TSideQuest::DrawPaper() {
    // The current alpha is kept and put back after the paper, otherwise the texts and buttons that
    // follow would be drawn faded too.
    const float alpha = plat::GetAlpha();
    if (ShowAnimation && ShowAnimation->CurrentPhase == 0)
        plat::SetAlpha(ShowAnimation->GetRatioInv());
    Picture(ImageSlot(&TImages::backgroundPopup), float(ScreenWidth2), float(ScreenHeight2));
    plat::SetAlpha(alpha);
}

int TSideQuest::DrawShowQuestDetails() {
    // The letter reads its texts and counts from the order, so without one there is nothing to
    // show.
    if (!quest) return 0;
    const float cx = float(ScreenWidth2), cy = float(ScreenHeight2);
    White();
    DrawPaper();
    plat::SetScale(1, 1);
    TextLine(Said(u"New Quest Heading"), cx, cy - 180, BitMapFont45, Align::Centre, 1);
    Body();
    TextLine(quest->text, cx, cy - 120, BitMapFont16, Align::Centre);
    TextLine(Said(u"Quest Payment"), cx + 62, cy + 25, BitMapFont16, Align::Right);
    TextLine(Said(u"Quest Time"), cx - 80, cy + 25, BitMapFont16, Align::Right);
    Lines(Said(u"Quest Text 2"), cx, cy + 65);
    Value();
    TextLine(quest->timeText, cx - 50, cy + 25, BitMapFont16, Align::Centre);
    TextLine(quest->paymentText, cx + 96, cy + 25, BitMapFont16, Align::Centre);
    White();
    Rules();
    float x = float(START_WINDOW_GOODS_X), y = float(START_WINDOW_GOODS_Y);
    // x and y are passed by reference and carried from cell to cell. All 26 cells are offered, but
    // those without a count take no room, so the chosen goods close up.
    for (const GridCell& cell : kGrid)
        DrawContainer(ImageSlot(cell.icon), quest->numGoods[size_t(cell.line)].count, x, y);
    White();
    DrawButton(btnYes);
    DrawButton(btnNo);
    return 0;
}

// Returns before moving the position when the line is unused or its icon is missing, which leaves
// no gap in the grid. White is restored after the number so that the next icon keeps its own
// colours.
int TSideQuest::DrawContainer(const QMImageRef& icon, int count, float& x, float& y) {
    if (count == 0 || !icon) return 0;
    icon->Draw(x, y);
    Body();
    if (BitMapFont16) {
        BitMapFont16->Draw(plat::IntToString(count), x + START_WINDOW_GOODS_TEXTOFFSET_X,
                           y + START_WINDOW_GOODS_TEXTOFFSET_Y - 12, 0, 0, 1, 1, 0, 0);
    }
    White();
    x += float(START_WINDOW_GOODS_WIDTH);
    // The columns start at 387, 462, 537 and 612. After the fourth, x reaches 687, which is 387 +
    // 4 * 75, so it returns to 387 and y goes from 320 to 370. An order of eight lines fills two
    // rows.
    if (x >= float(START_WINDOW_GOODS_X + START_WINDOW_GOODS_COLUMNS * START_WINDOW_GOODS_WIDTH)) {
        x = float(START_WINDOW_GOODS_X);
        y += float(START_WINDOW_GOODS_HEIGHT);
    }
    return 0;
}

int TSideQuest::DrawPlayingQuest() {
    return 0;
}

// One layout serves both results; flag picks the heading and the information text. The line under
// the heading is quest->text, which LogicPlayingQuest replaced with a thanks or failure line.
int TSideQuest::DrawQuestOverMessage(int flag) {
    if (!quest) return 0;
    const float cx = float(ScreenWidth2), cy = float(ScreenHeight2);
    // Worked out anew on each draw. It agrees with the bonus already earned because the clock is
    // not advanced in the result states: 47 seconds left give 400, and a payment of 5000 then
    // shows a total of 5400.
    const int bonus = quest->GetTimeBonus();
    White();
    DrawPaper();
    TextLine(Said(flag == 1 ? u"Quest Completed Heading" : u"Quest Failed Heading"), cx, cy - 180,
             BitMapFont45, Align::Centre, 1);
    Body();
    Lines(Said(flag == 1 ? u"Free Mode Info Victory" : u"Free Mode Info Failure"), cx, cy - 57);
    TextLine(quest->text, cx, cy - 120, BitMapFont16, Align::Centre);
    TextLine(Said(u"Quest Payment"), cx + 82, cy + 25, BitMapFont16, Align::Right);
    TextLine(Said(u"Quest Time"), cx - 55, cy + 25, BitMapFont16, Align::Right);
    TextLine(Said(u"Quest Time Bonus"), cx - 10, cy + 61, BitMapFont16, Align::Right);
    TextLine(Said(u"Quest Total Payment"), cx - 10, cy + 84, BitMapFont16, Align::Right);
    Value();
    TextLine(quest->timeText, cx - 50, cy + 25, BitMapFont16, Align::Left);
    TextLine(quest->paymentText, cx + 96, cy + 25, BitMapFont16, Align::Left);
    TextLine(zqGetMoneyString(bonus), cx + 10, cy + 61, BitMapFont16, Align::Left);
    TextLine(zqGetMoneyString(quest->payment + bonus), cx + 10, cy + 84, BitMapFont16, Align::Left);
    White();
    Rules();
    DrawButton(btnOK);
    return 0;
}

int TSideQuest::DrawQuestFailedMessage() {
    return DrawQuestOverMessage(0);
}

// Unlike the letter and the results it needs no order, since a sale at the barn can bring a
// promotion while none is running.
int TSideQuest::DrawReachedNewRank() {
    const float cx = float(ScreenWidth2), cy = float(ScreenHeight2);
    White();
    DrawPaper();
    Body();
    // The place is looked up as a text of its own, so rank 3 uses the key "Rank 3".
    const String rank = Said(u"Rank " + plat::IntToString(questRank));
    TextLine(Said(u"New Rank Text 1"), cx, cy - 100, BitMapFont16, Align::Centre);
    TextLine(rank + u" " + Said(u"New Rank Text 2"), cx, cy - 70, BitMapFont16, Align::Centre);
    TextLine(Said(u"Ask Rank"), cx, cy + 60, BitMapFont16, Align::Centre);
    White();
    TextLine(Said(u"New Rank Heading"), cx, cy - 170, BitMapFont45, Align::Centre, 1);
    // First place comes first, so the index is the rank less one: rank 4 takes trophy10.
    static constexpr std::array<const char16_t*, 4> kTrophies = {u"trophy16", u"trophy13",
                                                                 u"trophy12", u"trophy10"};
    // Keeps the index within the four trophies; a rank of 0 draws none.
    if (questRank >= 1 && questRank <= 4 && imdb) {
        const QMImageRef trophy = imdb->FindImage(kTrophies[size_t(questRank - 1)]);
        // The first trophy is drawn at 0.7 of its size. The scale is set back to 1 after the
        // picture, before the buttons are drawn.
        if (questRank == 1) plat::SetScale(0.7f, 0.7f);
        Picture(trophy, cx, 392);
        plat::SetScale(1, 1);
    }
    DrawButton(btnYes);
    DrawButton(btnNo);
    return 0;
}
