// The HUD bar: its layout around the customers, its drop-in from the left with one
// bounce, the per-tick re-layout that follows the customers, the free-mode bar of the
// side quest's goods, the plank contents and the seed-stock gauges.
#include <algorithm>
#include <cmath>

#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/hud.h"
#include "campaign/hud_ends.h"
#include "campaign/running_game.h"
#include "dize/game_progress.h"
#include "dize/side_quest.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/logic_clock.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"

namespace {

// The side quest's goods in the order their planks stand on the free-mode bar.
struct QuestGood {
    int product;
    QMImageRef TImages::*icon;
};
// The icons are pointers to members of TImages, so the table can exist before any image does; they
// are resolved when the bar is drawn. Codes from 101 up are the big goods, each 100 above its
// small one. A code listed twice would be counted and drawn twice.
constexpr QuestGood kQuestGoods[] = {
    {1, &TImages::iconFlowers},
    {2, &TImages::iconOranges},
    {5, &TImages::iconWheat},
    {9, &TImages::iconWool},
    {7, &TImages::iconFeather},
    {12, &TImages::iconSweater},
    {8, &TImages::iconMilk},
    {6, &TImages::iconCorn},
    {10, &TImages::iconEggs},
    {3, &TImages::iconStrawberries},
    {11, &TImages::iconPie},
    {4, &TImages::iconWatermelon},
    {13, &TImages::iconIceCream},
    {101, &TImages::iconBigFlowers},
    {102, &TImages::iconBigOranges},
    {105, &TImages::iconBigWheat},
    {109, &TImages::iconBigWool},
    {107, &TImages::iconBigFeather},
    {112, &TImages::iconBigSweater},
    {108, &TImages::iconBigMilk},
    {106, &TImages::iconBigCorn},
    {110, &TImages::iconBigEggs},
    {103, &TImages::iconBigStrawberries},
    {111, &TImages::iconBigPie},
    {104, &TImages::iconBigWatermelon},
    {113, &TImages::iconBigIceCream},
};

constexpr int kQuestStatePlaying = 3;
// The small negative speed makes the bar start by drifting a little further left, until the gain
// added on each tick turns it to the right.
constexpr float kDropStartSpeed = -0.1f;
constexpr float kBounceSpeed = -0.85f;
// At most this many customers get a plank of their own; any further ones are represented by the
// single HudNext piece.
constexpr int kOnPlanks = 3;

int Width(QMImageRef TImages::*slot) {
    return imgs ? hud::Width(imgs.get()->*slot) : 0;
}

// What the quest still needs of a product, read by its code; 0 for a code it lacks.
int QuestCount(const TQuest& quest, int product) {
    const int id = TQuest::GetQuestItemID(product);
    // The id indexes numGoods directly, so both ends of the range are checked before the access.
    if (id < 0 || id >= TQuest::kGoods) return 0;
    return quest.numGoods[static_cast<size_t>(id)].count;
}

// Counts kinds of goods, not units: 4 wool and 0 milk give 1. DrawHUDContainer skips a count of 0
// as well, so this number times the plank width is the room the goods need.
int QuestGoodsLeft(const TQuest& quest) {
    int n = 0;
    for (const auto& good : kQuestGoods)
        if (QuestCount(quest, good.product) != 0) ++n;
    return n;
}

// The bar's start offset: its right end 30 pixels beyond the screen's left edge.
float DropStart(float width) {
    // The result is an offset from the centred position, not a screen coordinate. With
    // ScreenWidth2 at 512 and a width of 400, the centred bar begins at 312; the offset is -400 -
    // (312 + 30) = -742, which puts its right end at -30.
    return -width - ((static_cast<float>(ScreenWidth2) - width / 2) + 30);
}

// Nothing of the bar is drawn while the level screen fades out into itself.
bool FadingIntoLevel() {
    if (!Game || !Game->GameFade || !Game->GameFade->Active || !Game->GameFade->Out) return false;
    const auto level = TGameGUI::FrontEnd.gameScreen ? TGameGUI::FrontEnd.gameScreen() : nullptr;
    return level && Game->DestinationTScreen == level;
}

}  // namespace

void TGameGUI::MakeHudEnds() {
    HudLeft = std::make_shared<THudLeft>();
    HudNext = std::make_shared<THudNext>();
    HudRight = std::make_shared<THudRight>();
    // Half the height is the centre of a picture whose top edge touches the top of the screen. Y
    // and GotoY start equal, so there is no vertical way to go at first.
    HudLeft->Y = HudLeft->GotoY =
        static_cast<float>(hud::Height(ImageSlot(&TImages::fieldLeft)) / 2);
    HudNext->Y = HudNext->GotoY =
        static_cast<float>(hud::Height(ImageSlot(&TImages::fieldNext)) / 2);
    HudRight->Y = HudRight->GotoY =
        static_cast<float>(hud::Height(ImageSlot(&TImages::fieldRight)) / 2);
}

// --- Layout.

float TGameGUI::CalculateHudLength(int snap, int setTarget, int position, float* positionX,
                                   int count) {
    // Adds up the width, then walks r from the bar's right end to the left, giving each piece its
    // left edge. With ends of 50 and 40, a clock of 80, two planks of 100 and a screen of 1000,
    // the length is 370 and r starts at 685: the right end stands at 645, the customers at 545 and
    // 445, the left end at 315. With snap and setTarget both 0 it only measures.
    const bool clock = hud::LevelHasClock();
    const auto customers = hud::Customers();
    // A count of -1 means the customers now in the list; another value lays the bar out as if
    // there were that many.
    if (count == -1) count = hud::CustomerCount();
    const int onPlanks = std::clamp(count, 0, kOnPlanks);
    const float plank = static_cast<float>(Width(&TImages::fieldPlank));
    float length = static_cast<float>(Width(&TImages::fieldLeft) + Width(&TImages::fieldRight)) +
                   static_cast<float>(onPlanks) * plank;
    if (clock) length += static_cast<float>(Width(&TImages::fieldClock));
    if (count > kOnPlanks) length += static_cast<float>(Width(&TImages::fieldNext));

    float r = (static_cast<float>(ScreenWidth) - length) / 2 + length;
    if (HudRight) {
        r -= static_cast<float>(Width(&TImages::fieldRight));
        // The target is set before the snap, because snapping copies GotoX into X; the other way
        // round the piece would jump to its former target.
        if (setTarget) HudRight->GotoX = r;
        if (snap) HudRight->X = HudRight->GotoX;
    }
    if (HudNext) {
        if (count > kOnPlanks) {
            r -= static_cast<float>(Width(&TImages::fieldNext));
            if (setTarget) HudNext->GotoX = r;
        }
        if (snap) HudNext->X = HudNext->GotoX;
    }
    for (int i = onPlanks - 1; i >= 0; --i) {
        r -= plank;
        const auto customer = customers ? customers->ValueAtIndex(i) : nullptr;
        if (customer) {
            if (setTarget) customer->GotoX = r;
            if (snap) customer->X = customer->GotoX;
        }
        // position counts planks from 1. For 0, or a plank this layout does not have, the caller's
        // positionX stays untouched.
        if (position != 0 && position == i + 1 && positionX) *positionX = r;
    }
    if (HudLeft) {
        float left = r - static_cast<float>(Width(&TImages::fieldLeft));
        // The clock has no position of its own here: its room lies between the left end and the
        // first plank.
        if (clock) left -= static_cast<float>(Width(&TImages::fieldClock));
        if (setTarget) HudLeft->GotoX = left;
        if (snap) HudLeft->X = HudLeft->GotoX;
    }
    return length;
}

int TGameGUI::UpdateHudDropPosition() {
    // Snapping puts the pieces straight on their places, so what is seen at the start is the drop
    // of the whole bar and not single pieces sliding. The length is needed for the start offset
    // below.
    const float length = CalculateHudLength(1, 1, 0, nullptr, -1);
    HudPositionStartX = DropStart(length);
    HudCurrentPositionX = HudPositionStartX;
    HudDropIncrease = kDropStartSpeed;
    HudBounced = 0;
    if (const auto customers = hud::Customers())
        for (const auto& customer : *customers) customer->SetStateStart();
    if (HudLeft) HudLeft->ResetFly();
    if (HudRight) HudRight->ResetFly();
    if (HudNext) HudNext->ResetFly();
    UpdateCustomerPosition();
    return 0;
}

int TGameGUI::UpdateCustomerPosition() {
    const auto customers = hud::Customers();
    if (!customers) return 0;
    int plank = 0;
    for (const auto& customer : *customers) {
        // Customers behind the third plank keep whatever Position they had.
        if (plank == kOnPlanks) break;
        customer->Position = ++plank;
    }
    return 0;
}

int TGameGUI::UpdateFreeModeHudDropPosition() {
    TSideQuest* side = hud::SideQuest();
    if (side && side->quest) {
        // The goods' planks are part of the width, so a longer bar starts further left. Without a
        // quest the start position stays as it was, and only speed and bounce are reset below.
        const float goods = static_cast<float>(QuestGoodsLeft(*side->quest));
        const float length = CalculateHudLength(1, 1, 0, nullptr, -1);
        const float width = length + goods * static_cast<float>(Width(&TImages::fieldPlankFree));
        HudPositionStartX = DropStart(width);
        HudCurrentPositionX = HudPositionStartX;
    }
    HudDropIncrease = kDropStartSpeed;
    HudBounced = 0;
    return 0;
}

// --- The tick.

int TGameGUI::LogicHud() {
    HudCurrentPositionX += HudDropIncrease * Delta;
    // The gain is per tick, whatever Delta is.
    HudDropIncrease += HudDropSpeedIncrease;
    // The first arrival sets the bar to -1 and sends it back at -0.85; the gain then brings it in
    // again. From the second arrival on HudBounced is already 1, so each further tick that
    // overshoots is simply cut back to HudPositionX, which holds the bar still although the speed
    // goes on growing.
    if (HudCurrentPositionX >= HudPositionX) {
        HudCurrentPositionX = HudPositionX;
        if (HudBounced == 0) {
            HudCurrentPositionX = -1;
            HudDropIncrease = kBounceSpeed;
            const TSideQuest* side = hud::SideQuest();
            const bool questPlaying = side && side->questState == kQuestStatePlaying;
            if (!FreeModeRunning() || questPlaying) PlayBankSound(u"move1");
        }
        HudBounced = 1;
    }
    // The free-mode bar gets its whole layout while it is drawn, so the ends and customers have
    // nothing to move here.
    if (FreeModeRunning()) return 0;
    // Only targets are set, without snapping, so when the number of customers changes the pieces
    // slide to their new places. It comes before their Logic calls, which then work with this
    // tick's targets.
    CalculateHudLength(0, 1, 0, nullptr, -1);
    if (HudLeft) HudLeft->Logic();
    if (HudNext) HudNext->Logic();
    if (HudRight) HudRight->Logic();
    // A finished customer leaves the list during this walk; the walk goes on with the
    // customers behind it, the new third one included.
    if (const auto customers = hud::Customers())
        for (const auto& customer : *customers) customer->Logic();
    return 0;
}

// --- The frame.

int TGameGUI::DrawHUD() {
    if (FadingIntoLevel()) return 0;
    // Hovering is found out during drawing, so the marks of the last frame have to go before the
    // first piece is drawn. MouseOverProduct is not cleared and keeps its last value.
    MouseWasOverThisButton = -1;
    MouseOverNextCustomers = 0;
    if (HudLeft) HudLeft->Draw();
    if (HudNext) HudNext->Draw();
    if (HudRight) HudRight->Draw();
    // Last to first, so that the first customer lies on top.
    if (const auto customers = hud::Customers()) {
        const auto all = customers->ToArray();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (*it) (*it)->Draw();
    }
    return 0;
}

int TGameGUI::DrawFreeModeHUD() {
    if (FadingIntoLevel()) return 0;
    const TSideQuest* side = hud::SideQuest();
    // Outside the playing state the quest counts as absent: the bar shrinks to its two ends and
    // the free-mode clock.
    const TQuest* quest =
        side && side->questState == kQuestStatePlaying ? side->quest.get() : nullptr;
    const int goods = quest ? QuestGoodsLeft(*quest) : 0;
    const int width = static_cast<int>(CalculateHudLength(0, 0, 0, nullptr, -1) +
                                       static_cast<float>(goods * Width(&TImages::fieldPlankFree)));
    float x = static_cast<float>((ScreenWidth - width) / 2) + HudCurrentPositionX;
    const float y = static_cast<float>(hud::Height(ImageSlot(&TImages::fieldPlank)) / 2);
    MouseWasOverThisButton = -1;
    MouseOverNextCustomers = 0;

    // Pictures are drawn by their centre, so x moves on by half a width before and after each one.
    // The halves are whole pixels: a width of 61 advances x by 30 + 30 = 60.
    const float halfLeft = static_cast<float>(Width(&TImages::fieldLeft) / 2);
    x += halfLeft;
    hud::DrawPiece(ImageSlot(&TImages::fieldLeft), x, y);
    x += halfLeft;

    const int clockWidth = Width(&TImages::fieldClock);
    const float halfClock = static_cast<float>(clockWidth / 2);
    x += halfClock;
    hud::DrawPiece(ImageSlot(quest ? &TImages::fieldClock : &TImages::clockFreemode), x, y);
    DrawClockFreeMode(x + static_cast<float>((clockWidth - 110) / 2), -6);
    x += halfClock;

    if (quest) {
        for (const auto& good : kQuestGoods) {
            // DrawHUDContainer takes the count by reference, so it is handed a copy and not the
            // quest's own number. It also moves x on to the next plank.
            int count = QuestCount(*quest, good.product);
            DrawHUDContainer(ImageSlot(good.icon), count, x, y, good.product);
        }
    }
    x += static_cast<float>(Width(&TImages::fieldRight) / 2);
    hud::DrawPiece(ImageSlot(&TImages::fieldRight), x, y);
    return 0;
}

int TGameGUI::DrawHUDContainer(const QMImageRef& icon, int& count, float& x, float y, int product) {
    // Returning before x moves leaves no gap on the bar for a good that is no longer needed.
    if (count == 0 || !icon) return 0;
    const float half = static_cast<float>(Width(&TImages::fieldPlankFree) / 2);
    x += half;
    const int left = static_cast<int>(x - 25);
    // The hover band is the top rows of the screen, whatever y is.
    if (CheckMouseOverCropPopup(count, left, product, 5) == 1) {
        MouseWasOverThisButton = left;
        MouseOverProduct = product;
    }
    // The alpha in force is noted here and put back at the end. Rotation and scale are set to
    // neutral and stay so.
    const float alpha = plat::GetAlpha();
    hud::DrawPiece(ImageSlot(&TImages::fieldPlankFree), x, y);
    plat::SetRotation(0);
    plat::SetScale(1, 1);
    hud::DrawPiece(icon, x - 18, y - 9);
    hud::DrawCount(count, x + 2, y - 21, false);
    plat::SetAlpha(alpha);
    x += half;
    return 0;
}

int TGameGUI::DrawHUDCustomer(float x, TCustomer* customer, float y, float faceX, float faceY) {
    if (!customer || !customer->ProductList) return 0;
    const int lines = static_cast<int>(customer->ProductList->Count());
    int o = 36 - (45 * lines) / 2;
    if (const QMImageRef portrait = hud::Portrait(customer->CharacterImage, true)) {
        // A -1 in either coordinate means no place was given, and the portrait goes to its usual
        // spot left of the lines.
        if (faceX != -1 && faceY != -1) {
            hud::DrawPiece(portrait, faceX, faceY);
        } else {
            hud::DrawPiece(portrait, x - 68, y - 12);
        }
    }
    for (const auto& line : *customer->ProductList) {
        const float slot = x + static_cast<float>(o);
        // The line remembers its screen point, one pixel right of its count, and gets it anew on
        // each draw, so the point follows a sliding plank.
        line->X = slot + 13;
        line->Y = y - 23;
        const int left = static_cast<int>(slot - 12);
        if (CheckMouseOverCropPopup(line->Count, left, line->ContentType, 5) == 1) {
            MouseWasOverThisButton = left;
            MouseOverProduct = line->ContentType;
        }
        hud::DrawPiece(GetContainerIcon(line->ContentType), slot - 2, y - 10);
        hud::DrawCount(line->Count, slot + 12, y - 23, true);
        o += 45;
    }
    return 0;
}

// Draws one waiting customer and moves the caller's x 5 pixels left for the next: calls starting
// at 200 draw at 200, 195 and 190.
int TGameGUI::DrawHUDNextCustomer(float* x, TCustomer* customer, int withPortrait) {
    if (!customer || !x) return 0;
    const int xi = static_cast<int>(*x);
    if (CheckMouseOverCropPopup(1, xi - 12, 500, 5) == 1) {
        MouseWasOverThisButton = xi - 12;
        // 500 takes the place of a product code and lies above those of the goods table, which end
        // at 113, so the hover can be told apart from a product.
        MouseOverProduct = 500;
        MouseOverNextCustomers = 1;
    }
    const float cx = static_cast<float>(xi);
    // The mark lasts until the next frame clears it, so customers drawn after the hovered one
    // light up too, while those drawn before it do not.
    hud::DrawPiece(ImageSlot(MouseOverNextCustomers == 1 ? &TImages::fieldCustomerMO
                                                         : &TImages::fieldCustomer),
                   cx, 10);
    if (withPortrait != 0) hud::DrawPiece(hud::Portrait(customer->CharacterImage, false), cx, 10);
    *x -= 5;
    return 0;
}

int TGameGUI::DrawCropsMeasure() {
    const TGameProgress* progress = TGameProgress::Running();
    if (!progress) return 0;
    // The ratio slides all the gauges down together, by 302 pixels at 1; without the counter they
    // stay at their upper place.
    const float r = cropsMenuCounter ? cropsMenuCounter->GetRatio() : 0.0f;
    for (int i = 1; i <= 6; ++i) {
        const float bags = static_cast<float>(progress->numCrops[static_cast<size_t>(i)]);
        // The fraction is dropped, so a half-full stock gives 11 bars of 11.5. For the first crop
        // the bars climb from 460 in steps of 2, and a full stack of 23 ends at 416, evenly about
        // the box's centre at 438.
        const int bars = static_cast<int>(bags / TGameProgress::maxCrops * 23);
        if (bars < 24) {
            for (int j = 0; j < bars; ++j)
                hud::DrawPiece(
                    ImageSlot(j % 2 == 0 ? &TImages::cropsMeasure1 : &TImages::cropsMeasure2), 1014,
                    static_cast<float>(412 + 48 * i - 2 * j) + 302 * r);
        }
        // The box comes after its bars so that it lies over them, and it is drawn for an empty
        // stock as well.
        hud::DrawPiece(ImageSlot(&TImages::cropsMeasureBox), 1014,
                       static_cast<float>(390 + 48 * i) + 302 * r);
    }
    return 0;
}
