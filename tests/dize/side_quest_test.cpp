// The free mode's side quests: the orders drawn from what the farm holds, the letter's
// waits and envelope, deliveries counted against the order or paid, completion and
// failure, the ranking and its announcement, and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dize/farmplay.h"
#include "dize/side_quest.h"
#include "framework/channels.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "framework/sound_bank.h"
#include "platform/graphics/graphics.h"
#include "platform/io/bank.h"
#include "platform/io/data_path.h"
#include "platform/system/random.h"
#include "resources/quest_lines_data.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "studio/studio_funcs.h"
#include "tests/dize/carry_bar_fixture.h"
#include "tests/dize/farm_fixture.h"
#include "tests/support/temp_home.h"

namespace sidequesttest {

using Bytes = std::vector<std::uint8_t>;

// Memory bank with a stream opened over it, for building expected bytes by hand. The stream's
// initializer uses the bank, so bank has to stay declared first. Get copies the bytes, so its
// result outlives the record.
struct Record {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    Bytes Get() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
};

// A farm map that only answers how many objects of each type it holds.
class CountMap : public TDizeMap {
public:
    // Looks the type up with find instead of operator[], so asking about an absent type answers 0
    // without adding an entry to counts.
    int GetObjectCount(int type) override {
        const auto found = counts.find(type);
        return found == counts.end() ? 0 : found->second;
    }
    std::map<int, int> counts;
};

// An interface that notes what the side quest asks of it.
class QuestInterface : public farmtest::TestInterface {
public:
    // These overrides do nothing but count. A test compares the counters before and after an
    // answer to learn which part of the interface was called.
    int DoJustMadeSelectionCode() override { return ++selections; }
    int UpdateFreeModeHudDropPosition() override { return ++hudDrops; }
    int FadeToCompetition() override { return ++fades; }
    int selections = 0, hudDrops = 0, fades = 0;
};

// A shell that notes the orders paid for the trophies.
class QuestShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    // Keeps each payment in call order, so a test can tell both the amount reported and that a
    // failed order reported none.
    int SideQuestOrderPaid(int payment) override {
        paid.push_back(payment);
        return 0;
    }
    std::vector<int> paid;
};

// Object type numbers, used as the keys of CountMap::counts. They are not product codes: 8 is the
// pie maker here, while product 8 is what the delivery tests count as milk.
constexpr int kCow = 3, kSheep = 4, kChicken = 5, kSweaterMaker = 6, kIceCreamMaker = 7,
              kPieMaker = 8, kPeacock = 11, kCauldron = 14, kLyingFeather = 18;

class SideQuestTest : public farmtest::FarmTest {
protected:
    // The base fixture goes first, because the shell is built on its log. The farm is installed
    // once the shell and interface are current, and its map is then swapped for the counting one.
    // Pictures, sounds, text and random seed are all in place before the side quest is created and
    // cleared.
    void SetUp() override {
        FarmTest::SetUp();
        gameType = 3;
        questShell = std::make_shared<QuestShell>(log);
        shell = questShell;
        TPlayShell::Current = shell;
        questGui = std::make_shared<QuestInterface>();
        gui = questGui;
        TGameInterface::Current = gui;
        farm = Install();
        map = std::make_shared<CountMap>();
        farm->map = map;
        pointer = std::make_shared<TMousePointer>();
        Game->Mouse = pointer;
        Game->MenuPath = plat::FromUtf8(menus.path().string() + "/");
        // The sizes matter to ClickButton, which presses five pixels in from a button's corner.
        // Even the smallest picture, 16 by 16, has to contain that point.
        const struct {
            const char* name;
            int w, h;
        } buttons[] = {{"questX", 16, 16}, {"questXMO", 16, 16}, {"OK", 120, 54},
                       {"OKMO", 120, 54},  {"yes", 130, 54},     {"yesMO", 130, 54},
                       {"no", 130, 54},    {"noMO", 130, 54}};
        for (const auto& b : buttons) {
            // The files go under the names LowerForData gives, so the mixed-case button names are
            // not used on disk as written here.
            ASSERT_TRUE(plat::SavePixmapPNG(
                plat::CreatePixmap(b.w, b.h),
                plat::LowerForData(Game->MenuPath + plat::FromUtf8(b.name) + u".png")));
        }
        sounds = std::make_shared<TSoundBank>();
        // Keys are upper-cased while the sound's own name keeps its case. The tests later compare
        // the played names in their original spelling.
        for (const char* name : {"rounddone", "roundfailed", "buttonMO", "buttonclick"}) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(plat::Upper(s->name), s);
        }
        channels = std::make_shared<bartest::RecordingChannels>();
        Game->Channels = channels;
        // The rivals' names and mottos must be readable before Clear, since the ranking test finds
        // them filled in right after setup. Each rival's number appears in both the name and the
        // motto, so a mismatched pair shows up. Victory has three lines to draw from and failure
        // has one.
        GameText = std::make_shared<QMGameText>();
        GameText->ReadText(
            u"[TEXT]\nQuest Text\nPlease send goods.\n"
            u"[TEXT]\nFree Mode Victory\nThanks A\nThanks B\nThanks C\n"
            u"[TEXT]\nFree Mode Failure\nToo late\n"
            u"[TEXT]\nCompetition Rank Name Miravel\nMiravel\n"
            u"[TEXT]\nCompetition Rank Text Miravel\nHer motto\n"
            u"[TEXT]\nCompetition Rank Name 1\nRival 1\n[TEXT]\nCompetition Rank Text 1\nMotto 1\n"
            u"[TEXT]\nCompetition Rank Name 2\nRival 2\n[TEXT]\nCompetition Rank Text 2\nMotto 2\n"
            u"[TEXT]\nCompetition Rank Name 3\nRival 3\n[TEXT]\nCompetition Rank Text 3\nMotto 3\n"
            u"[TEXT]\nCompetition Rank Name 4\nRival 4\n[TEXT]\nCompetition Rank Text 4\nMotto 4\n"
            u"[TEXT]\nCompetition Rank Name 5\nRival 5\n[TEXT]\nCompetition Rank Text 5\nMotto 5\n"
            u"[TEXT]\nCompetition Rank Name 6\nRival 6\n[TEXT]\nCompetition Rank Text 6\nMotto 6\n"
            u"[TEXT]\nCompetition Rank Name 7\nRival 7\n[TEXT]\nCompetition Rank Text 7\nMotto "
            u"7\n");
        // A fixed seed makes the rivals, orders and waits drawn in a test repeat from run to run.
        // It is set before Clear so that the ranking's draw is covered too.
        plat::SeedRnd(11);
        side = std::make_shared<TSideQuest>();
        side->Clear();
        farm->sideQuest = side;
    }
    // The text and sounds are let go before the base fixture takes down its own part, so nothing
    // installed here carries over into the next test.
    void TearDown() override {
        GameText.reset();
        sounds.reset();
        FarmTest::TearDown();
    }

    // Steps the side quest directly, bypassing the farm's own Logic and therefore its check of the
    // farm's state. A tick is worth 5 ms, so 200 ticks are one second.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) side->Logic();
    }
    // A letter resting in its corner.
    void LetterWaits() {
        // MakeNewQuest skips the long wait for a letter. The loop then runs the slide to its end,
        // because a press on an envelope still moving is ignored.
        side->MakeNewQuest();
        while (side->shouldEnvelopeFall) side->Logic();
    }
    // One press of the left button at (x, y) for the next tick, on both pointers.
    void Press(int x, int y) {
        // Sets the button down without running a tick, and it stays down until Release. Use Click
        // for a press lasting exactly one tick.
        pointer->x = x;
        pointer->y = y;
        pointer->mh = 1;
        pointer->b1 = 1;
        kmouse->x = x;
        kmouse->y = y;
        kmouse->MBL = 1;
    }
    // UsedButtons is cleared along with the button itself, so the next Press starts from an
    // untouched pointer.
    void Release() {
        pointer->mh = 0;
        pointer->b1 = 0;
        pointer->UsedButtons = 0;
        kmouse->MBL = 0;
    }
    void Click(int x, int y) {
        Press(x, y);
        side->Logic();
        Release();
    }
    // Both coordinates are read before the tick runs, so it does no harm if the click makes the
    // side quest drop the button. A failed ASSERT here leaves this helper but not the calling
    // test.
    void ClickButton(const TButtonRef& button) {
        ASSERT_TRUE(button);
        Click(int(button->x) + 5, int(button->y) + 5);
    }
    // The key is down for a single tick. Left set, it would also answer whatever opens next.
    void Escape() {
        Keys[KEY_ESCAPE] = 1;
        side->Logic();
        Keys[KEY_ESCAPE] = 0;
    }
    // The letter open, then accepted: the order runs.
    void Accept() {
        // Walks states 1, 2 and 3 by real clicks instead of setting questState, so whatever
        // accepting sets up has happened too. Yes is pressed on the tick right after the opening
        // press, while the letter's 450 ms opening has barely begun. The order is a random one, so
        // most callers replace it with OrderOf.
        LetterWaits();
        Click(20, 700);
        ASSERT_EQ(side->questState, TSideQuest::questStateShowQuestDetails);
        ClickButton(side->btnYes);
        ASSERT_EQ(side->questState, TSideQuest::questStatePlayingQuest);
    }
    // The wait just drawn, in milliseconds.
    int WaitMs() const { return int(side->countdownToNextQuest->Length[0] * 5.0f + 0.5f); }
    // An order of these lines and nothing else, its time limit and clock set as a new
    // order's are.
    static TQuestRef OrderOf(std::initializer_list<std::pair<int, int>> lines) {
        // Starting from a drawn order keeps each line's product code, the letter's text and a
        // clock object, so that just the counts need replacing. The products passed in must be
        // known codes: GetQuestItemID gives -1 for others, which would index far outside numGoods.
        auto quest = TQuest::Create();
        for (TQuestCount& goods : quest->numGoods) goods.count = 0;
        for (const auto& [product, count] : lines)
            quest->numGoods[size_t(TQuest::GetQuestItemID(product))].count = count;
        // Time and payment are worked out after the counts are set, and the clock is initialised
        // from the new time, so this order matters. The strings timeText and paymentText are not
        // refreshed and still describe the drawn order.
        quest->time = TQuest::CalculateTime(*quest);
        quest->payment = TQuest::CalculatePayment(*quest);
        quest->currTime->Init(quest->time, 0, 0, 0, 0);
        quest->currTime->Reset();
        return quest;
    }
    // Returns a copy of the saved bytes, which tests may compare, cut short or edit before handing
    // them to LoadOf.
    static Bytes SaveOf(TSideQuest& quest) {
        auto bank = plat::New<plat::Bank>();
        auto stream = plat::OpenBankStream(bank);
        quest.Save(stream);
        return {bank->Bytes().begin(), bank->Bytes().end()};
    }
    // Loads into a new object that is never cleared, so values found afterwards were not left over
    // from the test's own side quest. A DamagedRecordError passes through to the caller.
    static std::shared_ptr<TSideQuest> LoadOf(const Bytes& bytes) {
        auto quest = std::make_shared<TSideQuest>();
        quest->Load(plat::OpenBankStream(plat::New<plat::Bank>(bytes)));
        return quest;
    }

    // Declared first and therefore destroyed last, after the objects below that were set up with
    // its path.
    bwdtest::TempFolder menus{"bwd-side-quest-"};
    std::shared_ptr<QuestShell> questShell;
    std::shared_ptr<QuestInterface> questGui;
    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<CountMap> map;
    std::shared_ptr<TMousePointer> pointer;
    std::shared_ptr<bartest::RecordingChannels> channels;
    std::shared_ptr<TSideQuest> side;
};

// --- orders ---

std::vector<int> ChosenLines(const TQuest& quest) {
    // Gives line indices in rising order, not product codes. Its size is the number of different
    // goods ordered.
    std::vector<int> out;
    for (int line = 0; line < TQuest::kGoods; ++line)
        if (quest.numGoods[size_t(line)].count > 0) out.push_back(line);
    return out;
}

// Draws 600 orders for each kind of farm and checks every one against the limits, then checks that
// the extremes really came up. The expected time and payment are computed again here from the
// single lines.
TEST_F(SideQuestTest, OrdersDrawnOverManySeedsKeepTheirBoundsOnEveryFarm) {
    const struct {
        const char* farm;
        std::map<int, int> holds;
        std::set<int> allowed;  // the lines it may get
    } farms[] = {
        {"crop fields alone", {}, {0, 1, 2, 3, 4, 5}},
        {"a cauldron alone",
         {{kCauldron, 1}},
         {0, 1, 2, 3, 4, 5, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {"peacocks, no feather lying", {{kPeacock, 2}}, {0, 1, 2, 3, 4, 5}},
        {"a feather lying", {{kLyingFeather, 1}}, {0, 1, 2, 3, 4, 5, 9}},
        {"everything",
         {{kCow, 1},
          {kSheep, 1},
          {kChicken, 1},
          {kSweaterMaker, 1},
          {kIceCreamMaker, 1},
          {kPieMaker, 1},
          {kCauldron, 1},
          {kLyingFeather, 1}},
         {}},
    };
    for (const auto& f : farms) {
        map->counts = f.holds;
        std::set<int> seen, sizes;
        // The generator is seeded once for each farm, so the loop variable seed merely numbers the
        // draws of one running sequence. To repeat a failure at number 300, the 299 draws before
        // it have to run as well.
        plat::SeedRnd(int(map->counts.size()) + 5);
        for (int seed = 1; seed <= 600; ++seed) {
            const TQuestRef quest = TQuest::Create();
            const std::vector<int> lines = ChosenLines(*quest);
            sizes.insert(int(lines.size()));
            ASSERT_GE(lines.size(), 4u) << f.farm << " seed " << seed;
            ASSERT_LE(lines.size(), 8u) << f.farm << " seed " << seed;
            // Lines from 13 on are the big goods, and an order may hold at most two of them.
            EXPECT_LE(std::count_if(lines.begin(), lines.end(), [](int l) { return l >= 13; }), 2)
                << f.farm;
            int work = 0, price = 0;
            for (int line = 0; line < TQuest::kGoods; ++line) {
                const TQuestCount& goods = quest->numGoods[size_t(line)];
                // The table has more lines than orders use. Those from 26 on must stay blank, and
                // they are skipped before anything looks them up in kQuestLines.
                if (line >= 26) {
                    EXPECT_EQ(goods.count, 0);
                    EXPECT_EQ(goods.itemIndex, 0);
                    continue;
                }
                // Checked before the lines with no count are skipped, so unwanted lines must carry
                // their right code too. OrderOf and the delivery count depend on that.
                EXPECT_EQ(TQuest::GetQuestItemID(goods.itemIndex), line) << "every line's code";
                if (goods.count == 0) continue;
                seen.insert(line);
                if (!f.allowed.empty()) {
                    EXPECT_TRUE(f.allowed.count(line)) << f.farm << " line " << line;
                }
                // The count lies between a quarter of the line's most, rounded down, and the most
                // itself. A line with a most of 10 may ask for 2 to 10, one with a most of 4 for 1
                // to 4.
                const int most = res::kQuestLines[size_t(line)].most;
                EXPECT_GE(goods.count, most / 4) << line;
                EXPECT_LE(goods.count, most) << line;
                work += int(TQuest::GetTimeForItems(goods.itemIndex, goods.count));
                price += farm->GetScoreForItem(goods.itemIndex, 1, 1) * goods.count;
            }
            EXPECT_EQ(quest->time % 10000, 0);
            EXPECT_GE(quest->time, 60000);
            EXPECT_LE(quest->time, 2310000);
            // Work is in seconds and the limit in milliseconds, at 550 ms for each second of work,
            // cut down to whole ten seconds. The integer steps must stay in this order: dividing
            // by 10000 before multiplying back is what does the rounding.
            EXPECT_EQ(quest->time, work * 1100 / 2 / 10000 * 10000);
            EXPECT_EQ(quest->payment, 2 * price) << "even, from the plain prices";
            EXPECT_EQ(quest->paymentText, zqGetMoneyString(quest->payment));
            EXPECT_EQ(quest->timeText, zqTimeGetString(quest->time));
            EXPECT_EQ(quest->text, u"Please send goods.");
            EXPECT_TRUE(quest->personID == 1 || quest->personID == 2);
            EXPECT_EQ(quest->finished, 0);
            ASSERT_TRUE(quest->currTime);
            EXPECT_EQ(quest->currTime->Active, 1);
            // A new order's clock is already active but still full, since it must not run before
            // the letter is accepted.
            EXPECT_FLOAT_EQ(quest->currTime->GetRatio(), 1.0f);
            // Ties the drawing to the loading: should orders ever be drawn with wider limits than
            // this check allows, a saved game holding one would be refused.
            EXPECT_TRUE(quest->HoldsWhatOrdersMake()) << "a record of it loads";
        }
        // Compares the whole set of sizes, so it fails both when a size outside the range appears
        // and when one inside it never does.
        if (f.holds.empty()) {
            EXPECT_EQ(sizes, (std::set<int>{4, 5, 6})) << "crop fields give 4 to 6 lines";
        }
        if (std::string(f.farm) == "a cauldron alone") {
            for (int big : {19, 20, 21, 22, 23, 24, 25}) EXPECT_TRUE(seen.count(big)) << big;
        }
        // With everything available the smallest order has five lines, not four as on a farm of
        // crop fields.
        if (std::string(f.farm) == "everything") {
            EXPECT_EQ(sizes, (std::set<int>{5, 6, 7, 8}));
        }
    }
}

TEST_F(SideQuestTest, TimeLimitsRoundDownToTenSecondsAndTheBonusPaysEachTenLeft) {
    const struct {
        std::vector<std::pair<int, int>> lines;
        int ms;
        const char* text;
    } orders[] = {
        {{{1, 20}, {5, 10}, {8, 4}, {11, 3}}, 260000, "04:20"},  // 480 s of work
        {{{4, 4}, {6, 5}, {3, 5}, {2, 7}}, 60000, "01:00"},      // 114 s: not 62 700
        {{{1, 50}}, 110000, "01:50"},                            // 200 s
        {{{1, 31}, {5, 15}}, 100000, "01:40"},                   // 199 s: not 110 000
    };
    for (const auto& o : orders) {
        // A bare order has no product codes yet, so each line needs its itemIndex as well as its
        // count before the time can be summed.
        TQuest quest;
        for (const auto& [product, count] : o.lines) {
            TQuestCount& goods = quest.numGoods[size_t(TQuest::GetQuestItemID(product))];
            goods.itemIndex = product;
            goods.count = count;
        }
        // 480 s of work give 264000 ms and so 260000. 199 s give 109450, which becomes 100000;
        // rounding the work or the result upwards would wrongly reach 110000.
        EXPECT_EQ(TQuest::CalculateTime(quest), o.ms) << o.text;
        EXPECT_EQ(zqTimeGetString(TQuest::CalculateTime(quest)), plat::FromUtf8(o.text));
    }
    // Time is in seconds for the whole amount, so one unit of product 113 takes 140 s.
    EXPECT_EQ(TQuest::GetTimeForItems(113, 2), 280.0f);
    EXPECT_EQ(TQuest::GetTimeForItems(14, 5), 0.0f) << "a code outside the table";

    const struct {
        int time;
        float left;  // ms left on the clock
        int bonus;
    } bonuses[] = {
        {260000, 122200, 1200}, {60000, 60000, 600}, {60000, 9000, 0},
        {60000, 19900, 100},    {60000, 0, 0},
    };
    // The bonus is 100 for each full ten seconds left. With 122200 ms left there are twelve of
    // them, so 1200; 19900 ms hold one, and 9000 ms none.
    for (const auto& b : bonuses) {
        TQuest quest;
        quest.time = b.time;
        quest.currTime = TAnimation::Create(b.time, 0, 0, 0, 0);
        quest.currTime->Reset();
        // The clock counts in its own units, not in milliseconds, so the time left is set as a
        // share of its length. At 5 ms a tick, 122200 of 260000 ms is about 24440 of 52000.
        quest.currTime->Counter = quest.currTime->Length[0] * (b.left / float(b.time));
        EXPECT_EQ(quest.GetTimeBonus(), b.bonus) << b.time << " " << b.left;
    }
    EXPECT_EQ(TQuest().GetTimeBonus(), 0) << "no clock, no bonus";

    const std::pair<int, int> ids[] = {{1, 0},  {7, 9},   {107, 22}, {13, 12},  {113, 25},
                                       {0, -1}, {14, -1}, {100, -1}, {114, -1}, {-3, -1}};
    for (const auto& [product, line] : ids)
        EXPECT_EQ(TQuest::GetQuestItemID(product), line) << product;
}

// --- the letter ---

TEST_F(SideQuestTest, ANewGameRanksFourRivalsAboveTheHeroineAndWaitsEightMinutesOfPlay) {
    // A set, so that a rival drawn twice leaves fewer than four entries at the end.
    std::set<int> rivals;
    const int scores[] = {500000, 300000, 150000, 50000, 0};
    for (int i = 0; i < 5; ++i) {
        const TRank& r = *side->rankings[size_t(i)];
        EXPECT_EQ(r.score, scores[i]);
        EXPECT_EQ(r.isMiravel, i == 4 ? 1 : 0);
        if (i < 4) {
            EXPECT_GE(r.imageid, 1);
            EXPECT_LE(r.imageid, 7);
            rivals.insert(r.imageid);
            const String n = plat::IntToString(r.imageid);
            EXPECT_EQ(r.name, u"Rival " + n) << "portrait, name and motto belong together";
            EXPECT_EQ(r.text, u"Motto " + n);
        }
    }
    EXPECT_EQ(rivals.size(), 4u);
    EXPECT_EQ(side->rankings[4]->name, u"Miravel");

    // 480 s are 96 000 ticks; the shop's ticks do not count.
    Ticks(50000);
    // The farm's Logic is stepped here because it is the farm that holds the side quest back while
    // the shop is open. Calling the side quest directly would count regardless.
    farm->dizeState = TFarmplay::dizeStateShop;
    const float left = side->countdownToNextQuest->Counter;
    for (int i = 0; i < 100; ++i) farm->Logic();
    EXPECT_EQ(side->countdownToNextQuest->Counter, left);
    // With the 50000 ticks from before the shop this makes 95999, one short of the full wait. The
    // single tick after it has to bring the letter.
    Ticks(45999);
    EXPECT_EQ(side->questState, 0);
    Ticks(1);
    EXPECT_EQ(side->questState, TSideQuest::questStateWaitForPlayerToAnswerQuest);
    ASSERT_TRUE(side->quest);
    // The envelope starts at -50 and rests at 21, so its slide has 71 steps of one still ahead.
    EXPECT_EQ(side->envelopeCounter, -50.0f);
    EXPECT_EQ(side->quest->currTime->GetRatio(), 1.0f) << "its clock waits for the answer";
}

TEST_F(SideQuestTest, TheEnvelopeSlidesInThenOpensOnlyInsideItsBounds) {
    side->MakeNewQuest();
    // A press while it slides does nothing.
    Press(20, 700);
    // The button is held for the whole slide, 71 ticks from -50 to 21. The envelope has then
    // arrived but the falling flag is still set, so the letter must stay shut.
    for (int i = 0; i < 71; ++i) side->Logic();
    Release();
    EXPECT_EQ(side->questState, 1);
    EXPECT_EQ(side->shouldEnvelopeFall, 1);
    EXPECT_FLOAT_EQ(side->envelopeCounter, 21.0f);
    // Further ticks clear the flag and must not push the envelope past its resting place.
    side->Logic();
    side->Logic();
    EXPECT_EQ(side->shouldEnvelopeFall, 0);
    EXPECT_EQ(side->envelopeCounter, 21.0f);

    // The bounds include their edges, x from 2 to 40 and y from 688 to 717. Each press that misses
    // is one pixel outside one edge, and each that opens lies on an edge.
    const struct {
        int x, y;
        bool opens;
    } presses[] = {{1, 700, false}, {41, 700, false}, {20, 687, false}, {20, 718, false},
                   {2, 700, true},  {40, 700, true},  {20, 688, true},  {20, 717, true}};
    for (const auto& p : presses) {
        // Put back before each press, because one that opens the letter leaves state 2 and an
        // animation behind. The checks after the loop rely on the last press in the table being
        // one that opens.
        side->questState = 1;
        side->ShowAnimation.reset();
        Click(p.x, p.y);
        EXPECT_EQ(side->questState, p.opens ? 2 : 1) << p.x << "," << p.y;
        EXPECT_EQ(bool(side->ShowAnimation), p.opens);
    }
    ASSERT_TRUE(side->ShowAnimation);
    EXPECT_EQ(side->ShowAnimation->TotalPhases, 3);
    EXPECT_EQ(side->IsInPlayableState(), 0);
    EXPECT_EQ(states->disableButtons, 1) << "the tool bar is off under the letter";
    // 450 ms of opening, then the animation is let go.
    Ticks(95);
    // The 450 ms take 90 ticks, so 95 leave a small margin.
    EXPECT_FALSE(side->ShowAnimation);
}

TEST_F(SideQuestTest, ThrowingTheLetterAwayWaitsLongerThanDecliningIt) {
    struct Answer {
        const char* how;
        int extra;  // the wait after it is the long one
    };
    // X is pressed on the closed envelope, while no and Escape need the letter opened first.
    // firstQuest is set again each round so that each answer is seen to clear it.
    for (const Answer a : {Answer{"X", 1}, Answer{"no", 0}, Answer{"Escape", 0}}) {
        side->firstQuest = 1;
        LetterWaits();
        const int selections = questGui->selections;
        if (a.extra) {
            ClickButton(side->btnX);
        } else {
            Click(20, 700);
            if (std::string(a.how) == "no") {
                ClickButton(side->btnNo);
            } else {
                Escape();
            }
        }
        EXPECT_EQ(side->questState, 0) << a.how;
        EXPECT_EQ(side->firstQuest, 0) << a.how;
        EXPECT_GT(questGui->selections, selections) << a.how;
        EXPECT_EQ(side->waitExtraTime, a.extra) << a.how;
        EXPECT_TRUE(side->quest) << "the order stays, never played";
        // The wait is not drawn by the answer itself but on the next tick, which reads
        // waitExtraTime and clears it. The long wait is 240 to 480 s and the short one 120 to 240
        // s.
        side->Logic();
        const int wait = WaitMs();
        EXPECT_GE(wait, a.extra ? 240000 : 120000) << a.how;
        EXPECT_LE(wait, a.extra ? 480000 : 240000) << a.how;
        EXPECT_EQ(side->waitExtraTime, 0) << "cleared when drawn";
        side->countdownToNextQuest->Active = 0;
    }
    // Three refusals must not have touched the HUD, so the count of one after Accept comes from
    // accepting alone.
    EXPECT_EQ(questGui->hudDrops, 0);
    Accept();
    EXPECT_EQ(questGui->hudDrops, 1) << "accepting drops the HUD in with the order";
}

// --- deliveries, completion and failure ---

TEST_F(SideQuestTest, TheOrderTakesWhatItWantsAndTheRestIsPaidAtItsPrice) {
    // Covers both sides of the split: goods the order still wants lower its line and earn nothing,
    // the rest are paid. The farmer's worth has to rise by the same sum as the score.
    const int money = progress->Score;
    // Before an order runs every good earns its price.
    side->HarvestedItem(8);
    EXPECT_EQ(progress->Score, money + 130);
    EXPECT_EQ(side->dizeWorth, 130);

    Accept();
    side->quest = OrderOf({{8, 2}, {111, 1}});
    // The rows build on each other. The first milk takes its line from 2 to 1 and the fourth row
    // takes it to 0, so the next milk earns 130. Reordering them changes what is expected.
    const struct {
        int product;
        int paid;  // what the barn's delivery earns
        int milkLeft, bigPieLeft;
    } deliveries[] = {
        {8, 0, 1, 1},      // wanted: its line goes down, nothing paid
        {108, 290, 1, 1},  // big milk counts only on the big line, which is not wanted
        {11, 460, 1, 1},   // a plain pie is not the big one
        {8, 0, 0, 1},     {8, 130, 0, 1},  // its line is full: paid
        {0, 0, 0, 1},                      // no product at all
    };
    for (const auto& d : deliveries) {
        const int before = progress->Score, worth = side->dizeWorth;
        // Must be asked before HarvestedItem, which lowers the line. For the delivery that fills
        // the milk line the price is 0 beforehand, but afterwards it would already be 130.
        EXPECT_EQ(farm->GetScoreForItem(d.product, 1, 0), d.paid) << "the barn's sum";
        side->HarvestedItem(d.product);
        EXPECT_EQ(progress->Score - before, d.paid) << d.product;
        EXPECT_EQ(side->dizeWorth - worth, d.paid) << d.product;
        EXPECT_EQ(side->quest->numGoods[7].count, d.milkLeft);
        EXPECT_EQ(side->quest->numGoods[24].count, d.bigPieLeft);
        EXPECT_EQ(side->quest->finished, 0);
    }
    // The last wanted unit sets finished at once, but the state stays at playing until Logic runs,
    // and the payment waits with it.
    side->HarvestedItem(111);
    EXPECT_EQ(side->quest->finished, 1);
    EXPECT_EQ(side->questState, 3) << "noticed at the next step";
}

TEST_F(SideQuestTest, ACompletedOrderPaysWithItsBonusAndAFailedOneNothing) {
    Accept();
    // A fixed order replaces the drawn one so that its limit of 260 s is known. At 0.47 of that
    // about 122.2 s are left, which makes twelve full tens and a bonus of 1200.
    side->quest = OrderOf({{1, 20}, {5, 10}, {8, 4}, {11, 3}});
    ASSERT_EQ(side->quest->time, 260000);
    TAnimation& clock = *side->quest->currTime;
    // 122.x seconds left, then the last unit in: completed in the same tick the clock
    // would run out counts as completed too.
    clock.Counter = clock.Length[0] * 0.47f;
    // Emptied by hand and not through HarvestedItem, so the score read just below can change only
    // through the settling tick.
    for (TQuestCount& g : side->quest->numGoods) g.count = 0;
    side->quest->finished = 1;
    const int money = progress->Score, worth = side->dizeWorth;
    const int payment = side->quest->payment;
    side->Logic();
    EXPECT_EQ(side->questState, TSideQuest::questStateQuestOverMessage);
    EXPECT_EQ(progress->Score, money + payment + 1200);
    EXPECT_EQ(side->dizeWorth, worth + payment + 1200);
    // Score and worth receive the payment plus the bonus, while the shell is told the payment
    // without it.
    EXPECT_EQ(questShell->paid, std::vector<int>{payment}) << "the trophies see the payment";
    EXPECT_EQ(channels->played.back(), "rounddone");
    EXPECT_TRUE(side->quest->text == u"Thanks A" || side->quest->text == u"Thanks B" ||
                side->quest->text == u"Thanks C");
    EXPECT_EQ(states->disableButtons, 1);
    ClickButton(side->btnOK);
    EXPECT_EQ(side->questState, 0);

    // The clock runs out: nothing paid, "roundfailed", the bonus shown is 0.
    Accept();
    side->quest = OrderOf({{1, 20}});
    // One unit is left on the clock and the order is unfinished, so the next tick runs it out.
    side->quest->currTime->Counter = 1;
    const int before = progress->Score;
    side->Logic();
    EXPECT_EQ(side->questState, TSideQuest::questStateQuestFailedMessage);
    EXPECT_EQ(progress->Score, before);
    // Still the single entry from the completed order, so the failure was not reported as a
    // payment.
    EXPECT_EQ(questShell->paid.size(), 1u);
    EXPECT_EQ(channels->played.back(), "roundfailed");
    EXPECT_EQ(side->quest->text, u"Too late");
    EXPECT_EQ(side->quest->GetTimeBonus(), 0);
    Escape();
    EXPECT_EQ(side->questState, 0);
}

TEST_F(SideQuestTest, ThanksLinesComeUpAlikeAndAnEmptyTextGivesAnEmptyLine) {
    std::map<std::u16string, int> seen;
    // Each of the three lines is expected about 1000 times in 3000 draws. The limits lie 150 to
    // either side, more than five standard deviations, so an even draw passes comfortably while a
    // neglected first or last line fails.
    for (int i = 0; i < 3000; ++i) ++seen[side->GetRandomThanksText()];
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [line, n] : seen) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
    // A text store with nothing read into it must give an empty string instead of failing.
    GameText = std::make_shared<QMGameText>();
    EXPECT_EQ(side->GetRandomFailText(), u"");
}

// --- the ranking ---

TEST_F(SideQuestTest, TheHeroinePassesRivalsOnlyWithMoreAndJumpsToTheBestPlacePassed) {
    // The rivals were drawn at random, so they get fixed numbers and names here to make it visible
    // who moves where. Their scores stay at 500000, 300000, 150000 and 50000.
    for (int i = 0; i < 4; ++i) {
        side->rankings[size_t(i)]->imageid = i + 1;
        side->rankings[size_t(i)]->name = u"Rival " + plat::IntToString(i + 1);
    }
    side->questState = 0;
    side->dizeWorth = 50000;
    side->CheckMiravelRanking();
    EXPECT_EQ(side->questState, 0) << "an equal worth does not pass";
    side->dizeWorth = 40000;
    side->CheckMiravelRanking();
    // Beats both 50000 and 150000 in one check. She takes the best place passed, index 2, which is
    // rank 3.
    side->dizeWorth = 160000;
    side->CheckMiravelRanking();
    EXPECT_EQ(side->questState, TSideQuest::questStateReachedNewRank);
    EXPECT_EQ(side->previousQuestState, 0);
    EXPECT_EQ(side->questRank, 3);
    // She swaps with the rival of 150000, who drops to the last place, below the one with 50000.
    // After a promotion the list is therefore no longer in falling order, and code reading it must
    // not assume so.
    const int order[] = {500000, 300000, 160000, 50000, 150000};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(side->rankings[size_t(i)]->score, order[i]) << "not re-sorted";
        EXPECT_EQ(side->rankings[size_t(i)]->isMiravel, i == 2 ? 1 : 0);
    }
    EXPECT_EQ(side->rankings[2]->name, u"Miravel");
    EXPECT_EQ(side->rankings[4]->name, u"Rival 3") << "the passed rival takes her old place";
    EXPECT_EQ(side->rankings[4]->imageid, 3);
    // Escape closes it like no.
    Escape();
    EXPECT_EQ(side->questState, 0);
    // A check without more worth promotes no further; one more unit passes the next.
    side->CheckMiravelRanking();
    EXPECT_EQ(side->questState, 0);
    // One more than the second rival's 300000, since an equal score would not pass.
    side->dizeWorth = 300001;
    side->CheckMiravelRanking();
    EXPECT_EQ(side->questRank, 2);
    // Yes fades to the ranking and comes back to the interrupted state.
    side->previousQuestState = TSideQuest::questStateQuestOverMessage;
    // The interrupted state is a result message, which needs an order behind it, so one is
    // supplied before the next tick.
    side->quest = OrderOf({{1, 20}});
    side->Logic();
    ClickButton(side->btnYes);
    EXPECT_EQ(questGui->fades, 1);
    EXPECT_EQ(side->questState, TSideQuest::questStateQuestOverMessage);

    // No heroine entry (only a damaged record has none): nothing moves.
    for (auto& r : side->rankings) r->isMiravel = 0;
    // Enough to pass everybody, so it is the absence of her entry that keeps the ranking as it
    // was.
    side->dizeWorth = 900000;
    side->questState = 0;
    side->CheckMiravelRanking();
    EXPECT_EQ(side->questState, 0);
    EXPECT_EQ(side->rankings[0]->score, 500000);
}

TEST_F(SideQuestTest, APortraitByNumberAndTheHeroinesOutsideTheRange) {
    imgs = plat::New<TImages>();
    // Numbers 1 to 7 do not map evenly: after character5 come character8, 11 and 12. Numbers
    // outside that range fall back to character1.
    const std::pair<int, QMImageRef TImages::*> portraits[] = {
        {0, &TImages::character1},  {1, &TImages::character2},  {2, &TImages::character3},
        {3, &TImages::character4},  {4, &TImages::character5},  {5, &TImages::character8},
        {6, &TImages::character11}, {7, &TImages::character12}, {8, &TImages::character1},
        {-1, &TImages::character1},
    };
    // All slots are filled first with separate images. Left empty, a wrong slot would compare
    // equal to the right one as null.
    for (const auto& [id, slot] : portraits) {
        (*imgs).*slot = plat::New<QMImage>();
    }
    for (const auto& [id, slot] : portraits) {
        TRank rank;
        rank.imageid = id;
        EXPECT_EQ(rank.GetImage(), (*imgs).*slot) << id;
    }
    // The images are shared beyond this test, so they are released before the next one runs.
    imgs.reset();
}

// --- the record ---

TEST_F(SideQuestTest, EveryStatesRecordLoadsAndSavesBackByteForByte) {
    side->dizeWorth = 1234;
    side->questRank = 3;
    // Without this tick there would be no countdown to save, and the offsets checked below count
    // on one.
    side->Logic();  // the first wait drawn
    Ticks(10);
    Bytes head = SaveOf(*side);
    // Seven numbers, the one-phase countdown, no order.
    ASSERT_GE(head.size(), 72u);
    // The layout is seven numbers of four bytes, 28 in all, then 40 bytes of countdown up to 68,
    // then four zero bytes for the missing order. The first number is the state, which a later
    // test overwrites in place.
    EXPECT_EQ(Bytes(head.begin(), head.begin() + 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
    Record countdown;
    // Saves the same countdown by itself, so that the middle of the record can be compared without
    // spelling out its fields here.
    zqSaveTAnimation(countdown.stream.get(), side->countdownToNextQuest.get());
    EXPECT_EQ(countdown.Get().size(), 40u);
    EXPECT_EQ(Bytes(head.begin() + 28, head.begin() + 68), countdown.Get());
    EXPECT_EQ(Bytes(head.begin() + 68, head.begin() + 72), (Bytes{0, 0, 0, 0}));

    side->quest = OrderOf({{8, 3}, {107, 2}});
    side->quest->text = u"Odalie's goods";
    side->previousQuestState = 4;
    // Each state is saved, loaded and saved again. Equal bytes mean that loading neither loses nor
    // adjusts a saved field, and the single checks after that catch fields that saving and loading
    // might mix up alike.
    for (int state = 0; state <= 6; ++state) {
        side->questState = state;
        const Bytes bytes = SaveOf(*side);
        const auto back = LoadOf(bytes);
        EXPECT_EQ(back->questState, state);
        EXPECT_EQ(SaveOf(*back), bytes) << state;
        ASSERT_TRUE(back->quest);
        EXPECT_EQ(back->quest->numGoods[7].count, 3);
        EXPECT_EQ(back->quest->numGoods[22].count, 2);
        EXPECT_EQ(back->quest->numGoods[22].itemIndex, 107);
        EXPECT_EQ(back->quest->time, side->quest->time);
        EXPECT_EQ(back->rankings[4]->name, u"Miravel");
        EXPECT_EQ(back->dizeWorth, 1234);
        EXPECT_FALSE(back->ShowAnimation) << "a letter restored opens without its fade";
        EXPECT_EQ(back->shouldEnvelopeFall, 0) << "a waiting envelope rests at once";
        EXPECT_EQ(back->envelopeCounter, 21.0f);
    }
    // Saved during the announcement, closed: back to the wait, not the saved state.
    side->questState = 6;
    // previousQuestState was 4 when this was saved, yet closing the announcement leads to 0, so
    // that field does not survive in the record. The farm must be given the restored object too,
    // as it still holds the old one.
    side = LoadOf(SaveOf(*side));
    farm->sideQuest = side;
    Escape();
    EXPECT_EQ(side->questState, 0);
}

TEST_F(SideQuestTest, ARunningOrderResumesWithItsTimeAndCounts) {
    Accept();
    side->quest = OrderOf({{1, 12}, {9, 3}});
    Ticks(2000);  // 10 s of the order's clock
    side->HarvestedItem(1);
    // Taken after the ticks and the delivery, and compared exactly: the clock has to resume from
    // the same count, not from a rounded time.
    const float left = side->quest->currTime->Counter;
    const auto back = LoadOf(SaveOf(*side));
    EXPECT_EQ(back->questState, 3);
    EXPECT_EQ(back->quest->currTime->Counter, left);
    EXPECT_EQ(back->quest->numGoods[0].count, 11);
    EXPECT_EQ(back->quest->numGoods[6].count, 3);
    EXPECT_EQ(back->IsInPlayableState(), 1);
}

TEST_F(SideQuestTest, TextsKeepOneByteACharacterAndImpossibleStatesAreDamagedRecords) {
    // "č" (U+010D) would end its line early; CR and LF would too.
    side->quest = OrderOf({{1, 40}});
    // Characters above U+00FF do not fit in one byte and become a question mark. The low byte of
    // U+010D is 0x0D, a carriage return, so simply cutting it down would break the line. CR and LF
    // each become one mark, while U+00E9 fits and stays.
    side->quest->text = u"Dra\u010Dena\r\nsays \u00E9t\u00E9";
    side->rankings[1]->name = u"Ji\u0159\u00ED";
    side->questState = 2;
    const auto back = LoadOf(SaveOf(*side));
    EXPECT_EQ(back->quest->text, u"Dra?ena??says \u00E9t\u00E9");
    EXPECT_EQ(back->rankings[1]->name, u"Ji?\u00ED");
    EXPECT_EQ(back->rankings[2]->name, side->rankings[2]->name) << "the rest stays aligned";

    // States play cannot reach are never written, and a record made by hand with one
    // is a damaged record.
    const struct {
        const char* what;
        int state;
        bool order, clock;
    } impossible[] = {
        {"state 7", 7, true, true},
        {"state -1", -1, true, true},
        {"letter without order", 2, false, false},
        {"result without order", 4, false, false},
        {"running order without clock", 3, true, false},
    };
    for (const auto& c : impossible) {
        side->questState = c.state;
        side->quest = c.order ? OrderOf({{1, 40}}) : nullptr;
        if (c.order && !c.clock) side->quest->currTime.reset();
        Bytes bytes = SaveOf(*side);
        // Saving such a state writes 0 in its place, so the game itself cannot produce a record
        // that it would later refuse.
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 0, 0})) << c.what;
        // The same record as state 0 (which may hold any order), then edited.
        side->questState = 0;
        bytes = SaveOf(*side);
        const std::int32_t state = c.state;
        // The state is the first four bytes, so overwriting them gives an impossible record whose
        // other bytes are all well formed. The refusal can then come only from the state and what
        // it requires.
        std::memcpy(bytes.data(), &state, 4);
        EXPECT_THROW(LoadOf(bytes), DamagedRecordError) << c.what;
    }

    // Cut short anywhere, or a text line beyond any the game writes: a damaged record.
    side->questState = 3;
    side->quest = OrderOf({{1, 40}});
    const Bytes good = SaveOf(*side);
    // The cuts range from inside the very first number to one missing final byte, so a short read
    // must be noticed wherever it happens.
    for (size_t cut : {size_t(3), size_t(40), good.size() / 2, good.size() - 1}) {
        EXPECT_THROW(LoadOf(Bytes(good.begin(), good.begin() + long(cut))), DamagedRecordError)
            << cut;
    }
    side->quest->text = String(2000, u'a');
    EXPECT_THROW(LoadOf(SaveOf(*side)), DamagedRecordError);
}

TEST_F(SideQuestTest, AnOrderBeyondWhatOrdersMakeIsADamagedRecord) {
    // The largest payment: twice the worth of the big pie and big eggs lines and of the
    // six plain lines worth the most (pie, ice cream, sweater, wool, eggs, milk), each at
    // its most count.
    EXPECT_EQ(TQuest::MostPayment(), 2 * (4 * 1000 + 6 * 450 + 8 * 460 + 8 * 240 + 8 * 220 +
                                          10 * 170 + 8 * 200 + 10 * 130));
    // Refused rows aim at one limit where they can. Adding 2 to the largest payment keeps it even,
    // and adding 10000 to the longest time keeps it on whole tens, so the upper bound alone must
    // catch them. The largest payment itself comes to 37320.
    const struct {
        const char* what;
        int payment, time;
        float counter;  // the clock's count as a share of its length
        int phases;
        bool loads;
    } cases[] = {
        {"an order as drawn", 1200, 80000, 0.5f, 1, true},
        {"the largest payment", TQuest::MostPayment(), 80000, 1.0f, 1, true},
        {"the shortest time", 1200, TQuest::kLeastTime, 1.0f, 1, true},
        {"the longest time", 1200, TQuest::kMostTime, 0.0f, 1, true},
        {"a payment past the largest", TQuest::MostPayment() + 2, 80000, 0.5f, 1, false},
        {"the largest int as payment", 2147483647, 80000, 0.5f, 1, false},
        {"a negative payment", -2, 80000, 0.5f, 1, false},
        {"an odd payment", 1201, 80000, 0.5f, 1, false},
        {"a time below a minute", 1200, 50000, 0.5f, 1, false},
        {"a time past the longest", 1200, TQuest::kMostTime + 10000, 0.5f, 1, false},
        {"a time off the ten seconds", 1200, 80001, 0.5f, 1, false},
        {"the largest int as time", 1200, 2147483647, 0.5f, 1, false},
        {"a clock past its length", 1200, 80000, 1.5f, 1, false},
        {"a clock of no phase", 1200, 80000, 0.0f, 0, false},
    };
    // The waiting state is included because a refused order stays in memory and is saved along, so
    // its numbers are checked although nobody is playing it.
    for (int state :
         {TSideQuest::questStatePlayingQuest, TSideQuest::questStateQuestOverMessage,
          TSideQuest::questStateQuestFailedMessage, TSideQuest::questStateWaitForNewQuest}) {
        for (const auto& c : cases) {
            side->questState = state;
            // A new order for each case, so that the damage done by one row cannot reach the next.
            side->quest = OrderOf({{1, 12}, {9, 3}});
            TQuest& order = *side->quest;
            order.payment = c.payment;
            order.time = c.time;
            // The share is taken of the clock's own length, which OrderOf set, and not of the time
            // in the table. Rows with quite different times load with the same clock, so the two
            // are not compared with each other.
            order.currTime->Counter = order.currTime->Length[0] * c.counter;
            order.currTime->TotalPhases = c.phases;
            const Bytes bytes = SaveOf(*side);
            if (c.loads) {
                const auto back = LoadOf(bytes);
                ASSERT_TRUE(back->quest) << c.what;
                EXPECT_EQ(back->quest->payment, c.payment) << c.what;
                EXPECT_EQ(SaveOf(*back), bytes) << c.what;
            } else {
                EXPECT_THROW(LoadOf(bytes), DamagedRecordError) << c.what << " in state " << state;
            }
        }
    }
}

}  // namespace sidequesttest
