// The free mode's side quests. Now and then a letter brings an order of goods to deliver
// to the barn within a time limit, for a payment and a bonus for the time left; what the
// farm earns moves the heroine up a ranking of five farms. `TSideQuest` runs it all: the
// wait for the next letter, the envelope, the letter, the running order, the result
// windows, the ranking and its announcement. While one of its windows is up the farm
// stands still.
#pragma once

#include <array>
#include <memory>

#include "framework/animation.h"
#include "framework/widgets/button.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

// One line of an order: how many units of its product are still wanted.
class TQuestCount {
public:
    virtual ~TQuestCount() = default;
    int count = 0;
    // The product code of the line (1-13, 101-113 for a big good), 0 for the unused ones.
    int itemIndex = 0;
};

// One order: 28 lines (26 goods, two never used), a time limit, a payment and a clock.
class TQuest;
using TQuestRef = std::shared_ptr<TQuest>;

class TQuest {
public:
    static constexpr int kGoods = 28;
    // Lines from here on are the cauldron's big goods; 26 and 27 are never chosen.
    static constexpr int kFirstBigLine = 13;
    static constexpr int kChosenLines = 26;
    static constexpr int kMostBigLines = 2;
    // What Create can make: positions 0 to 7 choose at most eight lines; the time limit
    // is whole ten seconds from the quickest four lines' to the slowest eight's.
    static constexpr int kMostLines = 8;
    static constexpr int kTimeStep = 10000;
    static constexpr int kLeastTime = 60000;
    static constexpr int kMostTime = 2310000;

    virtual ~TQuest() = default;

    int personID = 0;
    String text;
    int time = 0;  // milliseconds, a whole multiple of 10 000
    int payment = 0;
    String paymentText;
    String timeText;
    int finished = 0;
    std::shared_ptr<TAnimation> currTime;
    std::array<TQuestCount, kGoods> numGoods{};

    // A new order from what the running farm can make now, its clock started (it runs
    // only while the side quest plays the order).
    static TQuestRef Create();
    // Adds one line at this position to the chosen set and returns the new set, or 0
    // when the choosing ends here. `target` starts as the number of positions drawn.
    static int GetProdsToUse(int chosen, int& bigLines, int& target, int position);
    // Non-zero when the running farm holds what the line needs.
    static int IsThisItemAvailable(int line);
    // Fills the line: its product code always, a count only when the line is chosen.
    static int GetNumProducts(TQuestCount& goods, int most, int line, int product, int chosen);
    static int CalculateTime(const TQuest& quest);
    // The work time of that many units, in seconds; 0 for a code outside the table.
    static float GetTimeForItems(int product, int count);
    static int CalculatePayment(const TQuest& quest);
    // The line of a product code (big goods included), -1 for none.
    static int GetQuestItemID(int product);
    // 100 for every whole 10 seconds left on the order's clock.
    virtual int GetTimeBonus();

    // The largest payment an order can hold: twice the prices of the eight lines (at most
    // two of them big) worth the most at their most counts.
    static int MostPayment();
    // The payment, the time limit, the person, the lines, the finished flag and the clock
    // are ones Create and the deliveries can make: a record with others was not written
    // by the game.
    bool HoldsWhatOrdersMake() const;
};

// One farm of the competition ranking.
class TRank {
public:
    virtual ~TRank() = default;
    int imageid = 0;  // 0 the heroine's portrait, 1-7 the rivals'
    String name;
    String text;
    int isMiravel = 0;
    int score = 0;
    // The portrait of the entry; the heroine's for a number outside 0-7.
    virtual QMImageRef GetImage();
};
using TRankRef = std::shared_ptr<TRank>;

class TSideQuest {
public:
    static constexpr int questStateWaitForNewQuest = 0;
    static constexpr int questStateWaitForPlayerToAnswerQuest = 1;
    static constexpr int questStateShowQuestDetails = 2;
    static constexpr int questStatePlayingQuest = 3;
    static constexpr int questStateQuestOverMessage = 4;
    static constexpr int questStateQuestFailedMessage = 5;
    static constexpr int questStateReachedNewRank = 6;

    static constexpr int FIRST_WAIT_TIME = 480000;
    static constexpr int MIN_WAIT_TIME = 120000;
    static constexpr int MAX_WAIT_TIME = 240000;
    static constexpr int ENVELOPE_X = 21;
    static constexpr int ENVELOPE_Y = 702;
    static constexpr int ENVELOPE_WIDTH = 40;

    static constexpr int START_WINDOW_GOODS_X = 387;
    static constexpr int START_WINDOW_GOODS_Y = 320;
    static constexpr int START_WINDOW_GOODS_WIDTH = 75;
    static constexpr int START_WINDOW_GOODS_HEIGHT = 50;
    static constexpr int START_WINDOW_GOODS_COLUMNS = 4;
    static constexpr int START_WINDOW_GOODS_TEXTOFFSET_X = 15;
    static constexpr int START_WINDOW_GOODS_TEXTOFFSET_Y = 0;

    static constexpr int kRankings = 5;
    // The rivals' fixed worths, first place first.
    static constexpr std::array<int, 4> kRivalScores = {500000, 300000, 150000, 50000};
    // A saved text line longer than this is a damaged record.
    static constexpr int kMaxRecordLine = 1024;

    virtual ~TSideQuest() = default;

    std::shared_ptr<TAnimation> countdownToNextQuest;
    int questState = 0;
    // Kept in the record; nothing counts them.
    int numCompletedQuests = 0;
    int numWonQuests = 0;
    TButtonRef btnX;
    float envelopeCounter = 0.0f;
    int shouldEnvelopeFall = 0;
    std::shared_ptr<TAnimation> ShowAnimation;
    TQuestRef quest;
    TButtonRef btnYes;
    TButtonRef btnNo;
    TButtonRef btnOK;
    int waitExtraTime = 0;
    std::array<TRankRef, kRankings> rankings{};
    int dizeWorth = 0;
    int questRank = 0;
    int previousQuestState = 0;
    int firstQuest = 1;

    // The record inside the play controller's; a damaged one throws DamagedRecordError.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int Clear();
    virtual int MakeRankings();
    // 1 while the farm may run: the states 0, 1 and 3.
    virtual int IsInPlayableState();
    virtual int Logic();
    virtual int LogicReachedNewRank();
    virtual int LogicWaitForNewQuest();
    virtual int LogicWaitForPlayerToAnswerQuest();
    virtual int LogicShowQuestDetails();
    virtual int LogicPlayingQuest();
    virtual int LogicQuestOverMessage();
    virtual int LogicQuestFailedMessage();
    virtual int MakeNewQuest();
    virtual String GetRandomThanksText();
    virtual String GetRandomFailText();
    virtual int Draw();
    virtual int DrawReachedNewRank();
    virtual int DrawWaitForPlayerToAnswerQuest();
    virtual int DrawShowQuestDetails();
    // One cell of the letter's goods grid; moves the running position on when drawn.
    virtual int DrawContainer(const QMImageRef& icon, int count, float& x, float& y);
    virtual int DrawPlayingQuest();
    // flag 1 the thanks window, 0 the failure window.
    virtual int DrawQuestOverMessage(int flag);
    virtual int DrawQuestFailedMessage();
    // A good delivered at the barn: counted while the running order wants it, else paid
    // at its price.
    virtual int HarvestedItem(int product);
    // The heroine's entry takes the farm's worth and passes at most one place-holder.
    virtual int CheckMiravelRanking();

    // A state the record may hold: 0-6, an order in 1-5, an order with a clock in 3.
    bool StateIsConsistent() const;
    // The controller's fields and ranking as Save writes them (the order checks its own):
    // the state above, the two never-counted counters 0, the flags 0 or 1, a place 0-4,
    // a worth of 0 or more, a countdown within its length, and a ranking of four rivals of
    // their fixed worths and the heroine, no better off than the farm's worth.
    bool RecordIsWhatSaveWrites() const;

    // The four buttons at their places, unless they are made already.
    void MakeButtons();

private:
    // The opening animation and the yes and no buttons, a tick on.
    void StepYesOrNo();
    // The money and the farm's worth both grow by the amount.
    void Earn(int amount);
    // The letter's paper and the result windows' paper, faded in while opening.
    void DrawPaper();
};
using TSideQuestRef = std::shared_ptr<TSideQuest>;

// Each character above U+00FF, and every CR or LF, as "?": the record keeps one byte a
// character and ends a text at its line break.
String SideQuestRecordText(const String& text);
