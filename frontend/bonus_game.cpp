/*
 * Runs the bonus sale as a state machine driven by Logic. Init clears the fields, then Begin
 * copies in the stock and opens the first window, so the two must run in that order. Goods move
 * from Stock to Supplies as a round opens and leave Supplies in Sell; what stays unsold is carried
 * into the next round. Money moves the other way: Sell adds to RoundScoreSum, EndRound books that
 * into Takings, and Close pays Takings out once. Sounds, trophies and the farm may be missing, and
 * the sale then goes on without them.
 */
#include "frontend/bonus_game.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_window_motion.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/trophies.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/particle_steps.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/screen.h"
#include "framework/sound_bank.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/game_screen.h"
#include "platform/system/random.h"
#include "studio/corvantis_game.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"
#include "studio/studio_funcs.h"

namespace {

// The product each supply holds (crops: none, they have a price of their own).
constexpr std::array<int, TBonusGame::kKinds> kSaleProducts = {
    TItem::contents2MilkCan,  TItem::contents2Eggs,
    TItem::contents2Wool,     TItem::contents2Sweater,
    TItem::contents2IceCream, TItem::contents2Pie,
    TItem::contents2Feather,  0};

constexpr float kSalePlaceSpacing = 200.0f;

float SaleTicks(int ms) {
    return TBonusGame::MsTicks(ms);
}

// Added in 64 bits and then clamped, because signed int overflow is undefined: a sum past INT_MAX
// stays at INT_MAX instead of turning negative.
int SaleSum(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t(a) + b, INT_MIN, INT_MAX));
}

// Null when there is no sound bank, game or channel set. The two callers that keep the channel
// test it before stopping it, so a silent sale runs the same way.
std::shared_ptr<TGameChannel> SalePlay(const char16_t* name) {
    if (!sounds || !Game || !Game->Channels) return nullptr;
    return Game->Channels->PlayGameSound(sounds->Find(name), nullptr, 1.0f, 0.0f);
}

TTrophies* SaleTrophies() {
    TSaveData* record = CurrentRecord();
    return record ? record->trophies.get() : nullptr;
}

}  // namespace

// Sale 9 is clamped to 7 and plays row 6, with five buyers and 4000 ms of patience; 0 or a
// negative number plays row 0.
const TBonusRounds& BonusRoundsFor(int n) {
    const int row = std::clamp(n, 1, int(kBonusRounds.size())) - 1;
    return kBonusRounds[size_t(row)];
}

TBonusGame::TBonusGame() : ParticleManager(std::make_shared<plat::ParticleManager>(2000)) {}

int TBonusGame::Init(int n) {
    GameNumber = n;
    Table = BonusRoundsFor(n);
    RoundIndex = 0;
    state = StateRoundStart;
    Stock.fill(0);
    Supplies.fill(0);
    allSuppliesAreFull = 0;
    // Buyers is left as it was: a buyer's record counts only while its PlaceTaken is 1, and
    // LogicBuyers writes a fresh one before setting that.
    PlaceTaken.fill(0);
    PlaceWait.fill(0);
    RoundTicksLeft = 0;
    UnitsSold = QuickBonus = RoundScoreSum = Takings = 0;
    gotNewTrophy = 0;
    SoldOut = 0;
    RoundPlayed = 0;
    StateCounter = 0;
    WindowAtRest = 0;
    PriceTexts.clear();
    // Below 0 means no banner; 0 would already be the first tick of one.
    TrophyCounter = -1;
    TrophyParticleEffect.reset();
    ParticleManager->ClearAll();
    ParticleManager->SetScreenSize(ScreenWidth, ScreenHeight);
    ParticleManager->SetOrigin(static_cast<float>(ScreenWidth2), static_cast<float>(ScreenHeight2),
                               1.0f);
    return 0;
}

// Without a game a tick counts as 5 ms, so 2000 ms become 400 ticks.
float TBonusGame::MsTicks(int ms) {
    return Game ? Game->CalcAnimLength(ms) : static_cast<float>(ms) / 5.0f;
}

// A kind out of range, or a product asked for while no farm is running, costs 0. Crops have
// product 0 in the table and take the fixed price before the farm is asked.
int TBonusGame::UnitPrice(int kind) {
    if (kind < 0 || kind >= kKinds) return 0;
    if (kSaleProducts[size_t(kind)] == 0) return kCropPrice;
    // The barn's plain price, asked past any side quest.
    TFarmplay* farm = gameplay ? gameplay->farmplay.get() : nullptr;
    return farm ? farm->GetScoreForItem(kSaleProducts[size_t(kind)], 1, 1) : 0;
}

// Whole-number division drops the fraction: a crop at 150 gives 150 * 25 / 100 = 37.
int TBonusGame::QuickSaleBonus(int kind) {
    return UnitPrice(kind) * kQuickSalePercent / 100;
}

float TBonusGame::PlaceX(int place) const {
    const int places = std::clamp(Table.buyers, 1, kPlaces);
    return static_cast<float>(ScreenWidth2) + (place - (places - 1) / 2.0f) * kSalePlaceSpacing;
}

// Shared by the click test, the hover picture and the rising price, so moving the ball here moves
// them together.
void TBonusGame::BallCentre(int place, float& x, float& y) const {
    x = PlaceX(place) + 75.0f;
    y = 545.0f;
}

// Supplies count as well as Stock: goods left on the stall are enough to open another round.
int TBonusGame::NothingLeft() const {
    for (int k = 0; k < kKinds; ++k) {
        if (Stock[size_t(k)] > 0 || Supplies[size_t(k)] > 0) return 0;
    }
    return 1;
}

int TBonusGame::Begin(const std::array<int, kKinds>& stock) {
    // The stock comes from the game file: nothing below 0.
    for (int k = 0; k < kKinds; ++k) Stock[size_t(k)] = std::max(0, stock[size_t(k)]);
    CrowdChannel = SalePlay(u"bonuscrowd");
    if (NothingLeft()) {
        // Nothing to sell: the stall shows it is sold out, and the sale closes after it.
        state = StateRoundOver;
        // RoundPlayed is still 0 after Init, so LogicTimers holds this banner for kNothingToSellMs
        // and then closes, with no result window. EndRound is not used here, as it acts only on a
        // round being played.
        SoldOut = 1;
        StateCounter = 0;
        SalePlay(u"bonusover");
        return 0;
    }
    OpenRoundStart();
    return 0;
}

// Tops up the supplies from the stock. With 4 on the stall and 3 in stock, put is min(3, 6) = 3:
// the stall holds 7, the stock 0, and allSuppliesAreFull drops to 0. The flag describes the start
// of the round, so later sales leave it alone.
void TBonusGame::OpenRoundStart() {
    allSuppliesAreFull = 1;
    for (int k = 0; k < kKinds; ++k) {
        int& supply = Supplies[size_t(k)];
        int& left = Stock[size_t(k)];
        const int put = std::min(left, std::max(0, kSupplyMax - supply));
        supply += put;
        left -= put;
        if (supply < kSupplyMax) allSuppliesAreFull = 0;
    }
    // The round's own figures start again; Takings keeps the sum of the rounds before.
    UnitsSold = QuickBonus = RoundScoreSum = 0;
    SoldOut = 0;
    state = StateRoundStart;
    OpenWindow(u"start");
}

void TBonusGame::OpenWindow(const char16_t* button) {
    if (Menu) Menu->Clear();
    Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    if (TButtonRef b = Menu->AddQuick(button, button)) {
        b->OKButton = 1;
        WindowButton = button;
    }
    WindowY = kWindowHiddenY;
    WindowSpeed = 3.5f;
    WindowBounced = 0;
    WindowAtRest = 0;
}

// The first landing pins the window at its rest line and throws it back up at -0.95; the growing
// speed brings it down again. On the second landing it still moved that tick, so before differs
// from WindowY. Rest is declared a tick later, when the pinned window has not moved.
void TBonusGame::StepWindow() {
    if (WindowAtRest) return;
    const float rest = static_cast<float>(ScreenHeight2);
    const float before = WindowY;
    WindowY += WindowSpeed * Delta;
    WindowSpeed += 0.0275f;
    if (WindowY >= rest) {
        WindowY = rest;
        if (!WindowBounced) {
            WindowBounced = 1;
            WindowSpeed = -0.95f;
            SalePlay(u"windowland");
        } else if (before == WindowY) {
            WindowAtRest = 1;
        }
    }
}

// The button follows the moving window, so it is placed before the menu is managed. A press while
// the window is still falling or bouncing does not count.
int TBonusGame::WindowButtonClicked() {
    if (!Menu) return 0;
    if (TButtonRef b = Menu->FindButton(WindowButton))
        b->SetPosition(static_cast<float>(ScreenWidth2 - b->w / 2), WindowY + kButtonTop);
    Menu->Manage(0, 0);
    return WindowAtRest && Menu->Clicked(WindowButton) ? 1 : 0;
}

void TBonusGame::StartRound() {
    state = StatePlaying;
    RoundTicksLeft = SaleTicks(Table.seconds * 1000);
    // Starting from the full time keeps the first drop, from 50 to 49 say, an ordinary change of
    // second.
    LastTimerSecond = Table.seconds;
    for (int p = 0; p < kPlaces; ++p) {
        PlaceTaken[size_t(p)] = 0;
        // A random wait for each place keeps the buyers from arriving in step.
        PlaceWait[size_t(p)] = SaleTicks(plat::Rand(kPauseMinMs, kPauseMaxMs));
    }
}

int TBonusGame::Logic() {
    if (state == StateClosed) return 0;
    // Buyers come before the clock, so a click on the round's last tick still sells. They are
    // stepped outside a round too, which lets those at the counter walk off after it ends.
    LogicBuyers();
    LogicTimers();
    ProcessTrophy();
    for (auto& t : PriceTexts) t.counter += Delta;
    std::erase_if(PriceTexts, [](const TBonusPriceText& t) { return t.counter >= SaleTicks(800); });
    LogicParticleManager(ParticleManager);
    return 0;
}

int TBonusGame::LogicTimers() {
    switch (state) {
        case StateRoundStart:
            StepWindow();
            if (WindowButtonClicked()) StartRound();
            break;
        case StatePlaying: {
            RoundTicksLeft -= Delta;
            // The clock ticks aloud through the last five seconds.
            const int second = static_cast<int>(std::max(0.0f, RoundTicksLeft) / SaleTicks(1000));
            // The seconds are rounded down, so the sound comes as the count reaches 4, 3, 2, 1 and
            // 0: five times, the last with just under a second left. The test on RoundTicksLeft
            // keeps it silent once time is up.
            if (second < LastTimerSecond) {
                LastTimerSecond = second;
                if (second < 5 && RoundTicksLeft > 0) SalePlay(u"timer");
            }
            if (RoundTicksLeft <= 0) EndRound(0);
            break;
        }
        case StateRoundOver:
            StateCounter += Delta;
            if (StateCounter >= SaleTicks(RoundPlayed ? kBannerMs : kNothingToSellMs)) {
                if (!RoundPlayed) {
                    if (Game) FadeOutTowards(Close());
                } else {
                    // The count-up is reset before the window opens, or the last round's figures
                    // would show while it drops.
                    state = StateResult;
                    CountRow = 0;
                    Shown.fill(0);
                    CountedUp = 0;
                    OpenWindow(u"continuesmall");
                }
            }
            break;
        case StateResult:
            StepWindow();
            // Counting waits for the window to rest, since the stars are placed from WindowY. The
            // button does not wait for the count: a click may cut it short.
            if (WindowAtRest) StepCount();
            if (WindowButtonClicked()) NextRoundOrClose();
            break;
        default:
            break;
    }
    return 0;
}

// The order must match kSoldRow, kQuickRow and kTotalRow, and the labels in DrawResult.
int TBonusGame::RowTarget(int row) const {
    const std::array<int, kRows> targets = {UnitsSold, QuickBonus, RoundScoreSum};
    return row >= 0 && row < kRows ? targets[size_t(row)] : 0;
}

// Counts one row per call until it is full, then moves on. A target of 1000 climbs by 1000 / 120 =
// 8 a call; one of 50 climbs by at least 1, so it takes 50 calls; one of 0 is done at once. The
// CountedUp test also keeps CountRow from indexing past Shown after the last row.
void TBonusGame::StepCount() {
    if (CountedUp) return;
    if (!PrintSoundChannel) PrintSoundChannel = SalePlay(u"statsscreen");
    const int target = RowTarget(CountRow);
    int& shown = Shown[size_t(CountRow)];
    shown = std::min(target, shown + std::max(1, target / kCountTicks));
    if (shown < target) return;
    // The row is counted: a star and a chime at its figure.
    if (plat::EffectPtr star = plat::CopyEffect(ParticleEffects.star, ParticleManager, 0)) {
        star->SetX(kValueX + 35);
        star->SetY(WindowY + kRowY[size_t(CountRow)] + 10);
        ParticleManager->addeffect(star);
    }
    SalePlay(CountRow == kTotalRow ? u"points2" : u"points1");
    if (++CountRow < kRows) return;
    CountedUp = 1;
    StopPrintSound();
    SalePlay(RoundScoreSum > 0 ? u"rounddone" : u"roundfailed");
}

void TBonusGame::StopPrintSound() {
    if (!PrintSoundChannel) return;
    if (Game && Game->Channels) Game->Channels->StopGameChannel(PrintSoundChannel);
    PrintSoundChannel.reset();
}

// RoundIndex is raised first, so with three rounds the third click makes it 3 and closes the sale.
// The count sound is stopped here because the click may come in the middle of the count.
void TBonusGame::NextRoundOrClose() {
    StopPrintSound();
    ++RoundIndex;
    if (RoundIndex >= Table.rounds || NothingLeft()) {
        FadeOutTowards(Close());
        return;
    }
    OpenRoundStart();
}

// Picks a kind at random, weighted by the units not yet spoken for. Buyers arriving or waiting
// each hold one back; a happy buyer's unit has already left Supplies. With 2, 0 and 3 units free,
// a pick of 3 falls to 1, 1, then -2, and the third kind is chosen. -1 means nothing is free.
int TBonusGame::ChooseKind() const {
    std::array<int, kKinds> free = Supplies;
    for (int p = 0; p < kPlaces; ++p) {
        const TBonusBuyer& b = Buyers[size_t(p)];
        if (PlaceTaken[size_t(p)] &&
            (b.state == TBonusBuyer::Arriving || b.state == TBonusBuyer::Waiting)) {
            --free[size_t(b.kind)];
        }
    }
    int total = 0;
    for (int f : free) total += std::max(0, f);
    if (total <= 0) return -1;
    int pick = plat::Rand(1, total);
    for (int k = 0; k < kKinds; ++k) {
        pick -= std::max(0, free[size_t(k)]);
        if (pick <= 0) return k;
    }
    return -1;
}

// Avoids showing the same character twice at the counter. Five places cannot use up thirteen
// characters, so the fallback to 1 matters only if those constants change.
int TBonusGame::ChooseCharacter() const {
    std::vector<int> free;
    for (int c = 1; c <= kCharacters; ++c) {
        bool present = false;
        for (int p = 0; p < kPlaces; ++p)
            present = present || (PlaceTaken[size_t(p)] && Buyers[size_t(p)].character == c);
        if (!present) free.push_back(c);
    }
    if (free.empty()) return 1;
    return free[size_t(plat::Rand(0, int(free.size()) - 1))];
}

int TBonusGame::LogicBuyers() {
    const int places = std::clamp(Table.buyers, 1, kPlaces);
    for (int p = 0; p < places; ++p) {
        TBonusBuyer& b = Buyers[size_t(p)];
        if (!PlaceTaken[size_t(p)]) {
            if (state != StatePlaying) continue;
            PlaceWait[size_t(p)] -= Delta;
            if (PlaceWait[size_t(p)] > 0) continue;
            const int kind = ChooseKind();
            if (kind < 0) {
                // Every unit left is wanted already: look again a little later.
                PlaceWait[size_t(p)] = SaleTicks(kPauseMinMs);
                continue;
            }
            b = TBonusBuyer{};
            // PlaceTaken is still 0 here, so the fresh buyer's default character 1 is not mistaken
            // for one already present.
            b.character = ChooseCharacter();
            b.kind = kind;
            PlaceTaken[size_t(p)] = 1;
            continue;
        }
        b.counter += Delta;
        switch (b.state) {
            case TBonusBuyer::Arriving:
                if (b.counter >= SaleTicks(kArriveMs)) {
                    b.state = TBonusBuyer::Waiting;
                    b.counter = 0;
                }
                break;
            case TBonusBuyer::Waiting:
                // The end of a round sends waiting buyers away at once. One still arriving first
                // completes the arrival and leaves on a later tick.
                if (state != StatePlaying || b.counter >= SaleTicks(Table.patienceMs)) {
                    b.state = TBonusBuyer::Leaving;
                    b.counter = 0;
                    b.line = plat::Rand(1, kGoneLines);
                }
                break;
            default: {
                const int ms = b.state == TBonusBuyer::Happy ? kHappyLeaveMs : kSadLeaveMs;
                if (b.counter >= SaleTicks(ms)) {
                    PlaceTaken[size_t(p)] = 0;
                    PlaceWait[size_t(p)] = SaleTicks(plat::Rand(kPauseMinMs, kPauseMaxMs));
                }
                break;
            }
        }
    }
    if (state != StatePlaying || !kmouse || kmouse->LeftClick() != 1) return 0;
    for (int p = 0; p < places; ++p) {
        float x = 0, y = 0;
        BallCentre(p, x, y);
        const float dx = static_cast<float>(kmouse->x) - x, dy = static_cast<float>(kmouse->y) - y;
        // Squared distances spare a square root. A sale ends the search, so one click sells at
        // most one unit.
        if (dx * dx + dy * dy <= kBallRadius * kBallRadius && Sell(p)) break;
    }
    return 0;
}

int TBonusGame::Sell(int place) {
    if (state != StatePlaying || place < 0 || place >= kPlaces || !PlaceTaken[size_t(place)])
        return 0;
    TBonusBuyer& b = Buyers[size_t(place)];
    if (b.state != TBonusBuyer::Waiting || Supplies[size_t(b.kind)] <= 0) return 0;
    --Supplies[size_t(b.kind)];
    const int price = UnitPrice(b.kind);
    // The counter has run since the buyer began to wait, so the bonus must be worked out before it
    // is reset below. A quick crop sale brings 150 + 37 = 187.
    const int bonus = b.counter <= SaleTicks(kQuickSaleMs) ? QuickSaleBonus(b.kind) : 0;
    RoundScoreSum = SaleSum(RoundScoreSum, price + bonus);
    QuickBonus += bonus;
    ++UnitsSold;
    b.state = TBonusBuyer::Happy;
    b.counter = 0;
    b.line = plat::Rand(1, kHappyLines);
    SalePlay(u"bonussale");
    float x = 0, y = 0;
    BallCentre(place, x, y);
    PriceTexts.push_back({x, y - 40, u"+" + zqGetMoneyString(price + bonus), 0});
    bool empty = true;
    for (int s : Supplies) empty = empty && s <= 0;
    // Comes after the price is added, because EndRound books RoundScoreSum into Takings. Only the
    // stall has to be empty; goods still in Stock fill it again next round.
    if (empty) EndRound(1);
    return 1;
}

void TBonusGame::EndRound(int soldOut) {
    // This guard makes a round count once: Close calls EndRound in whatever state the sale is.
    if (state != StatePlaying) return;
    state = StateRoundOver;
    StateCounter = 0;
    SoldOut = soldOut;
    RoundPlayed = 1;
    Takings = SaleSum(Takings, RoundScoreSum);
    SalePlay(soldOut ? u"applause" : u"bonusover");
    if (TTrophies* trophies = SaleTrophies()) {
        trophies->FinishedBonusRound(RoundScoreSum, allSuppliesAreFull);
        // Kept over the rounds: a later round without a trophy must not lose it.
        if (trophies->checkNewTrophies) gotNewTrophy = 1;
    }
}

int TBonusGame::ProcessTrophy() {
    TTrophies* trophies = SaleTrophies();
    if (trophies && trophies->checkNewTrophies == 1) {
        // The flag can be lowered here because EndRound has already copied it into gotNewTrophy.
        trophies->checkNewTrophies = 0;
        TrophyCounter = 0;
        SalePlay(u"revealtrophy");
        if (TrophyParticleEffect) TrophyParticleEffect->softkill();
        TrophyParticleEffect = plat::CopyEffect(ParticleEffects.trophy, ParticleManager, 0);
        if (TrophyParticleEffect) ParticleManager->addeffect(TrophyParticleEffect);
    }
    if (TrophyCounter < 0) return 0;
    TrophyCounter += Delta;
    // The sparkles follow the banner as it drops in.
    if (TrophyParticleEffect) {
        TrophyParticleEffect->SetX(static_cast<float>(ScreenWidth2));
        TrophyParticleEffect->SetY(TrophyBannerY());
    }
    if (TrophyCounter >= SaleTicks(kTrophyDropMs) && TrophyParticleEffect) {
        TrophyParticleEffect->softkill();
        TrophyParticleEffect.reset();
    }
    if (TrophyCounter >= SaleTicks(kTrophyShowMs)) TrophyCounter = -1;
    return 0;
}

// Slides from -60 to 120 over the drop time, so halfway through it stands at 30, and stays at 120
// afterwards.
float TBonusGame::TrophyBannerY() const {
    const float ticks = MsTicks(kTrophyDropMs);
    const float drop = ticks > 0 ? std::clamp(TrophyCounter / ticks, 0.0f, 1.0f) : 1.0f;
    return -60.0f + 180.0f * drop;
}

std::shared_ptr<TScreen> TBonusGame::Close() {
    if (state == StateClosed) return nullptr;
    // Books a round cut short, and must precede the change of state, since EndRound does nothing
    // outside StatePlaying.
    EndRound(0);
    state = StateClosed;
    StopPrintSound();
    if (CrowdChannel && Game && Game->Channels) Game->Channels->StopGameChannel(CrowdChannel);
    CrowdChannel.reset();
    if (auto* game = dynamic_cast<TCorvantisGame*>(Game.get())) game->SoundStop();
    ParticleManager->ClearAll();
    TrophyParticleEffect.reset();
    // The points of the sale count with the money they pay and the stock they empty, all
    // at once: a game left before the close keeps none of them and plays the sale again.
    AddMoney(Takings);
    if (TTrophies* trophies = SaleTrophies()) {
        trophies->FinishedBonusSale(Takings);
        if (trophies->checkNewTrophies) gotNewTrophy = 1;
    }
    if (TGameProgress* progress = TGameProgress::Running()) {
        progress->BonusGameStock.fill(0);
        if (progress->ScreenListIndex < INT_MAX) ++progress->ScreenListIndex;
    }
    if (TSaveData* record = CurrentRecord()) record->hasUnsavedGameplay = 1;
    if (Game) Game->MusicFadeOutSet(FADE_SPEED);
    // The room reveals the trophies and its way back opens the next entry; the index was
    // raised above, so a game saved in the room resumes past this sale.
    const auto room = gotNewTrophy && TGameGUI::FrontEnd.trophyRoomScreen
                          ? TGameGUI::FrontEnd.trophyRoomScreen(3)
                          : nullptr;
    // Without a trophy, or when no room is made, the campaign goes straight on to its next screen.
    if (room) return room;
    SetNextCampaignScreen();
    return GameScreen;
}
