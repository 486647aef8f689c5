/*
 * Checks the campaign progress object: its defaults, what Clear resets and keeps, the exact bytes
 * of its saved record, and how AddMoney changes the score. Most tests start from Filled, whose
 * values differ from the defaults, so a reset field can be told from a kept one. Month names are
 * not in the record; Clear and Load fetch them from GameText, so a test installs its text table
 * before calling either.
 */
#include <gtest/gtest.h>
#include <limits>

#include "campaign_fixture.h"

namespace {

using camptest::BankStream;
using camptest::Le32;
using camptest::StreamOf;
using camptest::TextTable;

// Adds nothing to the campaign fixture but a suite name. The last test stands outside the unnamed
// namespace and can still use it, being in the same translation unit.
class GameProgressTest : public camptest::CampaignTest {};

// Every saved field set to a value of its own.
TGameProgressRef Filled() {
    auto p = TGameProgress::New();
    p->ScreenListIndex = 17;
    p->CurrentLevel = 3;
    p->CurrentChapter = 4;
    p->Score = 123456;
    p->HasCat = 1;
    p->soilNeedWater = 1;
    p->hasShownLevelStartWindow = 1;
    // Array values carry their index, so a shifted or swapped slot shows up: numCrops[6] is 106
    // and BonusGameStock[7] is 207.
    for (int i = 0; i < 7; ++i) p->numCrops[i] = 100 + i;
    p->availableCrops = 5;
    p->availableMakers = 6;
    p->availableAnimals = 7;
    p->availableMagic = 8;
    p->currentYear = 2;
    p->currentMonth = 5;
    for (int i = 0; i < 8; ++i) p->BonusGameStock[i] = 200 + i;
    return p;
}

TEST_F(GameProgressTest, NewHoldsTheDefaults) {
    auto p = TGameProgress::New();
    EXPECT_EQ(p->Score, 10000);
    EXPECT_EQ(p->currentYear, 1);
    EXPECT_EQ(p->currentMonth, 1);
    for (int v : {p->ScreenListIndex, p->CurrentLevel, p->CurrentChapter, p->HasCat,
                  p->soilNeedWater, p->hasShownLevelStartWindow, p->availableCrops,
                  p->availableMakers, p->availableAnimals, p->availableMagic})
        EXPECT_EQ(v, 0);
    for (int v : p->numCrops) EXPECT_EQ(v, 0);
    for (int v : p->BonusGameStock) EXPECT_EQ(v, 0);
    for (const String& name : p->monthNames) EXPECT_TRUE(name.empty());
    // An assertion that stops the test, because the next line dereferences the counter.
    ASSERT_TRUE(p->yearCounter);
    EXPECT_EQ(p->yearCounter->Active, 0);
    EXPECT_EQ(TGameProgress::maxCrops, 15);
}

TEST_F(GameProgressTest, ClearResetsTheLevelMoneyUnlocksAndStockOnly) {
    auto p = Filled();
    // The table must be in place before Clear. It holds months 1 and 5 only, which land at indexes
    // 0 and 4 because the array counts from zero.
    GameText = TextTable("[TEXT]\nMonth 1\nBud\n[TEXT]\nMonth 5\nFrost\n");
    p->Clear();
    EXPECT_EQ(p->CurrentLevel, 0);
    EXPECT_EQ(p->CurrentChapter, 0);
    EXPECT_EQ(p->Score, 10000);
    EXPECT_EQ(p->availableCrops + p->availableMakers + p->availableAnimals + p->availableMagic, 0);
    for (int v : p->BonusGameStock) EXPECT_EQ(v, 0);
    // Kept.
    EXPECT_EQ(p->ScreenListIndex, 17);
    EXPECT_EQ(p->HasCat, 1);
    EXPECT_EQ(p->soilNeedWater, 1);
    EXPECT_EQ(p->hasShownLevelStartWindow, 1);
    EXPECT_EQ(p->numCrops[6], 106);
    EXPECT_EQ(p->currentYear, 2);
    EXPECT_EQ(p->currentMonth, 5);
    // Refilled; a key the table lacks gives an empty name.
    EXPECT_EQ(p->monthNames[0], u"Bud");
    EXPECT_EQ(p->monthNames[1], u"");
    EXPECT_EQ(p->monthNames[4], u"Frost");
}

TEST_F(GameProgressTest, TheRecordIs112BytesWithTheLevelStartFlagBeforeTheSeedBags) {
    BankStream out;
    Filled()->Save(out.stream);
    std::string expected;
    // The layout is 28 four-byte integers: 7 single values (28 bytes), 7 seed bags (28), 6 more
    // values (24) and 8 stock counts (32), 112 bytes in all.
    for (int v : {17, 3, 4, 123456, 1, 1, 1}) expected += Le32(v);
    for (int i = 0; i < 7; ++i) expected += Le32(100 + i);
    for (int v : {5, 6, 7, 8, 2, 5}) expected += Le32(v);
    for (int i = 0; i < 8; ++i) expected += Le32(200 + i);
    ASSERT_EQ(expected.size(), size_t(TGameProgress::kRecordSize));
    const std::vector<uint8_t> bytes = out.Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    // Integers are stored low byte first, so small values can be read at their starting offset: 6
    // * 4 = 24, 7 * 4 = 28 and (7 + 7 + 6) * 4 = 80.
    EXPECT_EQ(bytes[24], 1);    // hasShownLevelStartWindow
    EXPECT_EQ(bytes[28], 100);  // first seed bag
    EXPECT_EQ(bytes[80], 200);  // first bonus stock count
}

TEST_F(GameProgressTest, LoadReadsTheRecordBackAndRefillsTheMonths) {
    BankStream out;
    Filled()->Save(out.stream);
    // Installed after the save and before the load, so the name found below can only come from the
    // load.
    GameText = TextTable("[TEXT]\nMonth 3\nSun\n");
    auto p = TGameProgress::New();
    const std::vector<uint8_t> record = out.Bytes();
    p->Load(StreamOf(std::string(record.begin(), record.end())));
    // Saving again and comparing bytes covers every saved field at once, without a list of them
    // here that would have to be kept up to date.
    BankStream again;
    p->Save(again.stream);
    EXPECT_EQ(again.Bytes(), record);
    EXPECT_EQ(p->monthNames[2], u"Sun");
}

TEST_F(GameProgressTest, TheNullStreamWritesNothingAndLoadsOnlyTheClear) {
    auto p = Filled();
    p->Save(nullptr);
    // Load clears before it reads. With no stream only the clear takes effect: the score returns
    // to 10000 while ScreenListIndex keeps its 17.
    p->Load(nullptr);
    EXPECT_EQ(p->Score, 10000);
    EXPECT_EQ(p->availableMagic, 0);
    EXPECT_EQ(p->BonusGameStock[7], 0);
    EXPECT_EQ(p->ScreenListIndex, 17);
}

}  // namespace

TEST_F(GameProgressTest, AddMoneySaturatesAndNeedsARunningGame) {
    // Without a way to reach a current game, AddMoney returns 0 and has no score to change.
    TGameProgress::Current = nullptr;
    EXPECT_EQ(AddMoney(100), 0);

    auto progress = TGameProgress::New();
    // The hook refers to the local progress object above, so it is removed at the end of the test
    // before that object goes away.
    TGameProgress::Current = [&] { return progress.get(); };
    struct Case {
        int start, amount, expected;
    };
    // The last two cases pass the range of int by 95 each: max - 5 + 100 stays at max, and min + 5
    // - 100 stays at min.
    const Case cases[] = {
        {10000, 130, 10130},
        {10000, -2500, 7500},
        {std::numeric_limits<int>::max() - 5, 100, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min() + 5, -100, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        progress->Score = c.start;
        // The return value is the new score, not the amount added, and it must match what was
        // stored.
        EXPECT_EQ(AddMoney(c.amount), c.expected) << c.start << " + " << c.amount;
        EXPECT_EQ(progress->Score, c.expected);
    }
    TGameProgress::Current = nullptr;
}
