// The bonus sale between two chapters: the goods no customer wanted are put out at a
// market stall in a few timed rounds, buyers come to the counter wanting one good at a
// time, and a click on a buyer's ball sells it one unit. The takings reach the money and
// the points over all games only when the sale closes, so a game quit during the sale
// resumes at the sale with its stock untouched and counts nothing twice.
// docs/bonus-game.md holds the design and the numbers.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/widgets/menu.h"
#include "platform/core/string.h"
#include "platform/particles/particle_manager.h"

class TGameChannel;
class TScreen;

// One row of the rounds table: what a sale of that number plays.
struct TBonusRounds {
    int rounds;
    int seconds;
    int buyers;
    int patienceMs;
};

inline constexpr std::array<TBonusRounds, 7> kBonusRounds = {{
    {3, 50, 3, 7000},
    {3, 50, 3, 6500},
    {3, 45, 4, 6000},
    {3, 45, 4, 5500},
    {3, 40, 4, 5000},
    {3, 40, 5, 4500},
    {3, 40, 5, 4000},
}};

// The row of sale n; a number outside the table plays its nearest row.
const TBonusRounds& BonusRoundsFor(int n);

// A buyer at one place of the counter.
struct TBonusBuyer {
    static constexpr int Arriving = 0;
    static constexpr int Waiting = 1;
    static constexpr int Happy = 2;
    static constexpr int Leaving = 3;

    int character = 1;  // 1 to 13
    int kind = 0;       // the supply wanted
    int state = Arriving;
    // Ticks spent in the state.
    float counter = 0;
    // The line said on leaving, 1-based (happy or not as the state says).
    int line = 1;
};

// A sale's price rising from where it was made.
struct TBonusPriceText {
    float x = 0, y = 0;
    String text;
    float counter = 0;
};

class TBonusGame {
public:
    // The supplies, in the order of the campaign's bonus stock: milk, eggs, wool,
    // sweaters, ice creams, pies, feathers, crops.
    static constexpr int kKinds = 8;
    static constexpr int kSupplyMax = 10;
    static constexpr int kPlaces = 5;
    static constexpr int kCropPrice = 150;
    static constexpr int kQuickSaleMs = 1500;
    static constexpr int kQuickSalePercent = 25;
    static constexpr int kArriveMs = 400;
    static constexpr int kHappyLeaveMs = 700;
    static constexpr int kSadLeaveMs = 500;
    static constexpr int kPauseMinMs = 300;
    static constexpr int kPauseMaxMs = 900;
    // The banner that ends a round stands this long before the result window; over a
    // stall that had nothing to sell it stands, with a line saying why, until the sale
    // closes.
    static constexpr int kBannerMs = 2000;
    static constexpr int kNothingToSellMs = 5000;
    // The banner's centre: below the stall's shelves, clear of their labels.
    static constexpr float kBannerY = 498.0f;
    // The line under it over a stall that had nothing to sell.
    static constexpr float kNothingToSellY = 597.0f;
    // A row of the result window counts up in about this many ticks.
    static constexpr int kCountTicks = 120;
    // The ball's radius around its centre, in pixels.
    static constexpr float kBallRadius = 31.0f;
    static constexpr int kCharacters = 13;
    static constexpr int kHappyLines = 4;
    static constexpr int kGoneLines = 3;
    // The trophy banner drops in over the first span and is gone after the second.
    static constexpr int kTrophyDropMs = 600;
    static constexpr int kTrophyShowMs = 3000;
    // The windows wait above the screen, and their button stands this far below their
    // centre; the result rows and their figures, relative to the centre and from x.
    static constexpr float kWindowHiddenY = -260.0f;
    static constexpr float kButtonTop = 150.0f;
    static constexpr std::array<float, 3> kRowY = {-30.0f, 5.0f, 55.0f};
    static constexpr float kValueX = 690.0f;

    static constexpr int StateRoundStart = 0;
    static constexpr int StatePlaying = 1;
    static constexpr int StateRoundOver = 2;
    static constexpr int StateResult = 3;
    static constexpr int StateClosed = 4;

    // The result window's rows.
    static constexpr int kSoldRow = 0;
    static constexpr int kQuickRow = 1;
    static constexpr int kTotalRow = 2;
    static constexpr int kRows = 3;

    TBonusGame();

    int GameNumber = 0;
    TBonusRounds Table{};
    // 0-based; the round under way or about to start.
    int RoundIndex = 0;
    int state = StateRoundStart;
    // What the campaign kept and has not been put out yet.
    std::array<int, kKinds> Stock{};
    std::array<int, kKinds> Supplies{};
    // 1 when the eight supplies all started the round at kSupplyMax.
    int allSuppliesAreFull = 0;
    std::array<TBonusBuyer, kPlaces> Buyers{};
    // 1 where a buyer stands; where none does, PlaceWait ticks until the next comes.
    std::array<int, kPlaces> PlaceTaken{};
    std::array<float, kPlaces> PlaceWait{};
    float RoundTicksLeft = 0;
    int UnitsSold = 0;
    int QuickBonus = 0;
    int RoundScoreSum = 0;
    int Takings = 0;
    // 1 once a round of this sale won a trophy: the close goes through the trophy room.
    int gotNewTrophy = 0;
    // 1 when the round ended on an empty stall.
    int SoldOut = 0;
    // 1 once a round has begun: a sale with nothing to sell closes after its banner.
    int RoundPlayed = 0;
    float StateCounter = 0;
    // The whole seconds left that the clock last showed.
    int LastTimerSecond = 0;

    // The windows drop in from above and bounce once.
    float WindowY = 0;
    float WindowSpeed = 0;
    int WindowBounced = 0;
    int WindowAtRest = 0;
    TMenuRef Menu;
    String WindowButton;
    // The result window's count-up: the row counting and the figures shown.
    int CountRow = 0;
    std::array<int, kRows> Shown{};
    int CountedUp = 0;

    std::shared_ptr<plat::ParticleManager> ParticleManager;
    plat::EffectPtr TrophyParticleEffect;
    std::shared_ptr<TGameChannel> CrowdChannel;
    std::shared_ptr<TGameChannel> PrintSoundChannel;
    std::vector<TBonusPriceText> PriceTexts;
    // The trophy banner's ticks since it came, below 0 while none shows.
    float TrophyCounter = -1;

    // A new sale of number n, with nothing taken from the stock yet.
    int Init(int n);
    // The stock taken, the crowd's loop started, and the first round's window opened (or,
    // with nothing to sell, the stall sold out at once).
    int Begin(const std::array<int, kKinds>& stock);
    int Logic();
    int Draw();
    // The round's clock, its end and the windows' timelines; at a round's end the
    // current player's trophies hear of it.
    int LogicTimers();
    int LogicBuyers();
    // Shows a new trophy's banner when the trophies' flag is up, and lowers the flag.
    int ProcessTrophy();
    // One unit sold to the buyer at the place, when one waits there.
    int Sell(int place);
    // The round under way ended now: its score to the takings, the round's trophies.
    void EndRound(int soldOut);
    // Ends the sale: the takings to the money and to the points over all games, the stock
    // emptied, the campaign moved on, every sound stopped. Returns where to go (the level
    // screen, or the trophy room after a new trophy); nothing after the first call.
    std::shared_ptr<TScreen> Close();

    // The unit price of a supply, and the quick-sale bonus on it.
    static int UnitPrice(int kind);
    static int QuickSaleBonus(int kind);
    // The middle of a place at the counter, and the centre of its buyer's ball; the
    // places stand centred on the screen, as many as the table's buyers.
    float PlaceX(int place) const;
    void BallCentre(int place, float& x, float& y) const;
    // The figure a row of the result window counts up to.
    int RowTarget(int row) const;
    // Where the trophy banner stands as it drops in.
    float TrophyBannerY() const;
    // Milliseconds as logic ticks.
    static float MsTicks(int ms);
    // The takings at the top of the screen: during a round its sales so far count too.
    int TakingsShown() const;
    // 1 when nothing is on the stall nor left in the stock.
    int NothingLeft() const;

private:
    void OpenRoundStart();
    void OpenWindow(const char16_t* button);
    void StepWindow();
    // The window's button placed and its menu run; 1 when it was pressed at rest.
    int WindowButtonClicked();
    void StartRound();
    void StepCount();
    void NextRoundOrClose();
    int ChooseKind() const;
    int ChooseCharacter() const;
    void StopPrintSound();
    void DrawStall();
    void DrawBuyers();
    void DrawRoundStart();
    void DrawResult();
    void DrawBanner();
    void DrawTrophy();
    void DrawTop();
};
