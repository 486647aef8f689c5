// The bonus sale on the screen: the farm's grass, the stall's shelves with the supplies on
// them and its counter, the buyers at the counter with their signs and balls, the clock
// and the takings at the top, and over them the round's windows and banners.
#include <algorithm>
#include <array>
#include <cstdint>

#include "campaign/level_window_motion.h"
#include "campaign/running_game.h"
#include "dize/particle_steps.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "framework/text_drawing.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/bonus_game.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

using SaleSlot = QMImageRef TImages::*;

// Indexed by kind, so the order must be that of Supplies and kSaleProducts; the wheat picture
// stands for crops.
constexpr std::array<SaleSlot, TBonusGame::kKinds> kSaleIcons = {
    &TImages::iconMilk,     &TImages::iconEggs, &TImages::iconWool,    &TImages::iconSweater,
    &TImages::iconIceCream, &TImages::iconPie,  &TImages::iconFeather, &TImages::iconWheat};

constexpr std::array<SaleSlot, TBonusGame::kCharacters> kSalePortraits = {
    &TImages::character1, &TImages::character2,  &TImages::character3,  &TImages::character4,
    &TImages::character5, &TImages::character6,  &TImages::character7,  &TImages::character8,
    &TImages::character9, &TImages::character10, &TImages::character11, &TImages::character12,
    &TImages::character13};
// Must keep the order of kSalePortraits: one index picks from both, and a buyer would otherwise
// turn into someone else when served.
constexpr std::array<SaleSlot, TBonusGame::kCharacters> kSaleHappyPortraits = {
    &TImages::character1h, &TImages::character2h,  &TImages::character3h,  &TImages::character4h,
    &TImages::character5h, &TImages::character6h,  &TImages::character7h,  &TImages::character8h,
    &TImages::character9h, &TImages::character10h, &TImages::character11h, &TImages::character12h,
    &TImages::character13h};

// The stall's shelves: the picture's scale and centre, and the top of each of its three
// shelves with the goods standing on them (three, three and two).
constexpr float kSaleShelfScale = 0.55f;
constexpr float kSaleShelfY = 250.0f;
constexpr std::array<float, 3> kSaleShelfTop = {181.0f, 263.0f, 346.0f};
constexpr float kSaleShelfMiddle = 500.0f;
// Around the middle at 500, three goods stand at 415, 500 and 585, and two at 457.5 and 542.5.
constexpr float kSaleGoodSpacing = 85.0f;
constexpr float kSaleIconScale = 1.5f;
// A buyer's portrait, sign and the happy form drawn at the portrait's size.
constexpr float kSalePortraitY = 663.0f;
constexpr float kSaleSignY = 505.0f;
constexpr float kSaleHappyScale = 170.0f / 88.0f;
// How far below its place a buyer starts when arriving, and how far it sinks when leaving
// unserved.
constexpr float kSaleArriveRise = 220.0f;

void SalePicture(SaleSlot slot, float x, float y, float scale = 1.0f) {
    DrawWindowPicture(ImageSlot(slot), x, y, scale, scale);
}

// Puts a in for %1, then b for %2. The first number brings in no percent sign, so the second pass
// cannot touch it. A text that uses %2 needs b passed, or it shows 0.
String SaleWords(const String& text, int a, int b = 0) {
    return plat::Replace(plat::Replace(text, u"%1", plat::IntToString(a)), u"%2",
                         plat::IntToString(b));
}

void SaleText(const String& text, float x, float y, const TBitmapFontRef& font, int align,
              int shadow = 0) {
    // align: 0 from x, 1 centred on x, 2 ending at x.
    zqDrawBitmapText(text, x, y, font, align == 1 ? 1 : 0, align == 2 ? 1 : 0, shadow, 0);
}

void SaleColour(int r, int g, int b) {
    plat::SetColor(r, g, b);
}

// Called after coloured text so that its colour does not carry over to the pictures drawn next.
void SaleWhite() {
    plat::SetColor(255, 255, 255);
}

// The part of a span that has passed, from 0 to 1. A counter below 0 gives 0, which DrawTrophy
// relies on, and a span without length counts as finished.
float SaleRatio(float counter, int ms) {
    const float ticks = TBonusGame::MsTicks(ms);
    return ticks > 0 ? std::clamp(counter / ticks, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

// Paints from back to front. Particles come after the windows so that the stars show over the
// result figures, and the trophy banner covers both. The caller's alpha is kept and put back
// because the helpers leave it at 1.
int TBonusGame::Draw() {
    const float alpha = plat::GetAlpha();
    plat::SetBlend(plat::ALPHABLEND);
    SalePicture(&TImages::background, static_cast<float>(ScreenWidth2),
                static_cast<float>(ScreenHeight2));
    DrawStall();
    DrawBuyers();
    DrawTop();
    if (state == StateRoundStart) DrawRoundStart();
    if (state == StateRoundOver) DrawBanner();
    if (state == StateResult) DrawResult();
    DrawParticleManager(ParticleManager);
    DrawTrophy();
    plat::SetAlpha(alpha);
    SaleWhite();
    return 0;
}

void TBonusGame::DrawStall() {
    SalePicture(&TImages::backgroundShop, static_cast<float>(ScreenWidth2), kSaleShelfY,
                kSaleShelfScale);
    SalePicture(&TImages::backgroundBottom, static_cast<float>(ScreenWidth2), 668.0f);
    // Kinds fill the shelves three at a time. Kind 7 is the second of two on the last shelf: x is
    // 500 + 0.5 * 85 = 542.5 and y is 346 - 24 = 322.
    for (int k = 0; k < kKinds; ++k) {
        const int shelf = k / 3, onShelf = k % 3;
        const int onThisShelf = shelf < 2 ? 3 : kKinds - 6;
        const float x = kSaleShelfMiddle + (onShelf - (onThisShelf - 1) / 2.0f) * kSaleGoodSpacing;
        const float y = kSaleShelfTop[size_t(shelf)] - 24;
        // A good that has run out stays in its place, faint, and its count of 0 is drawn at full
        // strength.
        if (Supplies[size_t(k)] <= 0) plat::SetAlpha(0.35f);
        SalePicture(kSaleIcons[size_t(k)], x - 16, y, kSaleIconScale);
        plat::SetAlpha(1);
        SaleColour(70, 35, 10);
        SaleText(u"x" + plat::IntToString(Supplies[size_t(k)]), x + 8, y - 10, BitMapFont20, 0);
        SaleWhite();
    }
}

// Draws the buyers from the state and counter that LogicBuyers keeps and changes neither. The
// motion uses the same spans as the logic, so a buyer has faded out just as its place becomes
// free.
void TBonusGame::DrawBuyers() {
    const int places = std::clamp(Table.buyers, 1, kPlaces);
    for (int p = 0; p < places; ++p) {
        if (!PlaceTaken[size_t(p)]) continue;
        const TBonusBuyer& b = Buyers[size_t(p)];
        // Characters count from 1 and the tables from 0; the clamp keeps a number out of range
        // inside them.
        const size_t who = size_t(std::clamp(b.character, 1, kCharacters) - 1);
        const float x = PlaceX(p);
        float rise = 0, fade = 1;
        if (b.state == TBonusBuyer::Arriving) {
            // y grows downwards, so a positive rise puts the buyer below its place. Halfway
            // through the arrival it is 110 pixels low and half opaque.
            const float r = SaleRatio(b.counter, kArriveMs);
            rise = (1 - r) * kSaleArriveRise;
            fade = r;
        } else if (b.state == TBonusBuyer::Leaving) {
            const float r = SaleRatio(b.counter, kSadLeaveMs);
            rise = r * kSaleArriveRise;
            fade = 1 - r;
        } else if (b.state == TBonusBuyer::Happy) {
            const float r = SaleRatio(b.counter, kHappyLeaveMs);
            // A served buyer lifts by 30 pixels instead of sinking. The squared ratio holds the
            // picture longer: at half time it is still 0.75 opaque.
            rise = -30.0f * r;
            fade = 1 - r * r;
        }
        plat::SetAlpha(fade);
        if (b.state == TBonusBuyer::Happy) {
            SalePicture(kSaleHappyPortraits[who], x, kSalePortraitY + rise, kSaleHappyScale);
        } else {
            SalePicture(kSalePortraits[who], x, kSalePortraitY + rise);
        }
        // The sign and ball come up with the buyer, while the two leaving states show a spoken
        // line in their place.
        if (b.state == TBonusBuyer::Waiting || b.state == TBonusBuyer::Arriving) {
            SalePicture(&TImages::bonusSign, x, kSaleSignY + rise);
            SalePicture(kSaleIcons[size_t(b.kind)], x - 40, kSaleSignY - 8 + rise, kSaleIconScale);
            SaleColour(20, 40, 160);
            SaleText(zqGetMoneyString(UnitPrice(b.kind)), x + 22, kSaleSignY - 18 + rise,
                     BitMapFont20, 1);
            SaleWhite();
            float bx = 0, by = 0;
            BallCentre(p, bx, by);
            // The same circle as the click test in LogicBuyers, and lit only for a waiting buyer,
            // since Sell refuses the others. The test can leave out rise because it is 0 while
            // waiting.
            const bool over =
                kmouse && b.state == TBonusBuyer::Waiting &&
                (kmouse->x - bx) * (kmouse->x - bx) + (kmouse->y - by) * (kmouse->y - by) <=
                    kBallRadius * kBallRadius;
            SalePicture(over ? &TImages::bonusBallMO : &TImages::bonusBall, bx, by + rise);
        } else {
            const String key =
                b.state == TBonusBuyer::Happy ? u"Bonus Buyer Happy " : u"Bonus Buyer Gone ";
            SaleColour(70, 35, 10);
            // The line number completes the text's key, as in "Bonus Buyer Happy 3", so
            // kHappyLines and kGoneLines must not exceed the texts that exist.
            SaleText(GameString(key + plat::IntToString(b.line)), x, kSaleSignY + 20 + rise,
                     BitMapFont20, 1, 0);
            SaleWhite();
        }
        plat::SetAlpha(1);
    }
    // A second pass, so that no buyer covers a price. The 800 ms must agree with the span after
    // which Logic removes the text: by then it has climbed 60 pixels and faded out.
    for (const TBonusPriceText& t : PriceTexts) {
        const float r = SaleRatio(t.counter, 800);
        plat::SetAlpha(1 - r * r);
        SaleText(t.text, t.x, t.y - 60 * r, BitMapFontPrice, 1, 1);
    }
    plat::SetAlpha(1);
}

void TBonusGame::DrawTop() {
    SaleText(SaleWords(GameString(u"Bonus Round Heading"), RoundIndex + 1, Table.rounds), 20, 14,
             BitMapFont25, 0, 1);
    // Turns ticks back into milliseconds at 5 ms a tick. Before a round the full time shows, and
    // after it 0.
    const int ms = state == StatePlaying ? static_cast<int>(std::max(0.0f, RoundTicksLeft) * 5.0f)
                                         : (state == StateRoundStart ? Table.seconds * 1000 : 0);
    // Adding 999 rounds up once the fraction of a second is dropped: 1 ms left becomes 1000 and
    // still reads as a second, while 0 becomes 999 and reads as none.
    SaleText(GameString(u"Bonus Time") + u" " + zqTimeGetString(ms + 999), 20, 48, BitMapFont25, 0,
             1);
    SaleText(GameString(u"Bonus Takings"), 1004, 14, BitMapFont25, 2, 1);
    SaleText(zqGetMoneyString(TakingsShown()), 1004, 48, BitMapFont25, 2, 1);
}

int TBonusGame::TakingsShown() const {
    // Under way, the round's sales so far count with the takings of the rounds before.
    if (state != StatePlaying) return Takings;
    // Added in 64 bits and capped like SaleSum, so the figure does not jump when EndRound books
    // the round and Takings is shown alone.
    const int64_t sum = int64_t(Takings) + RoundScoreSum;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

// Everything is placed from WindowY, so the contents drop and bounce with the window.
void TBonusGame::DrawRoundStart() {
    const float y = WindowY;
    SalePicture(&TImages::backgroundPopup, 512, y);
    SalePicture(&TImages::bonusStartRound, 512, y - 190);
    SaleColour(55, 0, 0);
    SaleText(SaleWords(GameString(u"Bonus Round Heading"), RoundIndex + 1, Table.rounds), 512,
             y - 105, BitMapFont45, 1);
    SaleWhite();
    SalePicture(&TImages::bonusline2, 512, y - 57);
    SaleColour(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(SaleWords(GameString(u"Bonus Round Start Text"), Table.seconds),
                                  512, y - 45, BitMapFont20, 0, 0, 1, 0, 0);
    SaleWhite();
    for (int k = 0; k < kKinds; ++k) {
        // Eight icons 62 pixels apart around 512: the first is at 512 - 3.5 * 62 = 295 and the
        // last at 729.
        const float x = 512 + (k - (kKinds - 1) / 2.0f) * 62.0f;
        if (Supplies[size_t(k)] <= 0) plat::SetAlpha(0.35f);
        SalePicture(kSaleIcons[size_t(k)], x, y + 50, kSaleIconScale);
        plat::SetAlpha(1);
        SaleColour(20, 40, 160);
        SaleText(plat::IntToString(Supplies[size_t(k)]), x, y + 75, BitMapFont20, 1);
        SaleWhite();
    }
    // Drawn without an offset, because WindowButtonClicked has already put the button at its
    // screen position.
    if (Menu) Menu->Draw(0, 0);
}

void TBonusGame::DrawResult() {
    const float y = WindowY;
    SalePicture(&TImages::backgroundPopup, 512, y);
    SalePicture(SoldOut ? &TImages::bonusSoldOut : &TImages::bonusTimeOver, 512, y - 190);
    SaleColour(55, 0, 0);
    SaleText(SaleWords(GameString(u"Bonus Result Heading"), RoundIndex + 1), 512, y - 105,
             BitMapFont45, 1);
    // In the order of the row constants, which RowTarget and kRowY follow too.
    static constexpr std::array<const char16_t*, kRows> kLabels = {
        u"Bonus Sold Field", u"Bonus Quick Field", u"Bonus Total Field"};
    for (int row = 0; row < kRows; ++row) {
        SaleColour(55, 0, 0);
        SaleText(GameString(kLabels[size_t(row)]), 340, y + kRowY[size_t(row)], BitMapFont25, 0);
        SaleColour(20, 40, 160);
        // The figure counted so far, not the target: StepCount raises it, and rows not reached yet
        // read 0.
        const int shown = Shown[size_t(row)];
        // The first row is a number of units; the other two are money. Figures end at kValueX,
        // which keeps their right edge still while they grow.
        SaleText(row == kSoldRow ? plat::IntToString(shown) : zqGetMoneyString(shown), kValueX,
                 y + kRowY[size_t(row)], BitMapFont25, 2);
    }
    SaleWhite();
    SalePicture(&TImages::bonusLine, 512, y + 38, 0.65f);
    SaleColour(55, 0, 0);
    // EndRound has already added this round, so the sum includes the total shown above it.
    SaleText(GameString(u"Bonus Takings") + u" " + zqGetMoneyString(Takings), 512, y + 95,
             BitMapFont20, 1);
    SaleWhite();
    if (Menu) Menu->Draw(0, 0);
}

void TBonusGame::DrawBanner() {
    // The banner grows from 0.6 of its size to full size in 300 ms, passing 0.8 at 150 ms, and
    // then stands still.
    const float r = SaleRatio(StateCounter, 300);
    SalePicture(SoldOut ? &TImages::bonusSoldOut : &TImages::bonusTimeOver, 512, kBannerY,
                0.6f + 0.4f * r);
    // A sale that opened on nothing says why the stall is bare.
    if (!RoundPlayed) {
        plat::SetAlpha(r);
        SaleText(GameString(u"Bonus Nothing To Sell"), 512, kNothingToSellY, BitMapFont25, 1, 1);
        plat::SetAlpha(1);
    }
}

void TBonusGame::DrawTrophy() {
    if (TrophyCounter < 0) return;
    const float y = TrophyBannerY();
    // Full strength until 2500 ms, where the shifted counter is still at or below 0, then a fade
    // over the last 500 ms: 0.5 at 2750 and 0 at 3000, when ProcessTrophy takes the banner down.
    const float a = 1 - SaleRatio(TrophyCounter - MsTicks(kTrophyShowMs - 500), 500);
    plat::SetAlpha(a);
    SalePicture(&TImages::gotTrophy, 512, y);
    plat::SetAlpha(1);
}
