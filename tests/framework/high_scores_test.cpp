/*
 * Exercises THighScoreList against real files in a temporary folder: Create sets the base name,
 * Load fills the list, Insert ranks an entry, and Save or Zero writes the file. Where a result
 * must be shown to be on disk, a second list with the same base name loads it back.
 */
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "framework/high_scores.h"
#include "platform/core/errors.h"
#include "temp_dir.h"

namespace {

class HighScoreTest : public fwtest::FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        ccGraphicalErrors = 0;
        list.Create(dir.P("scores"), 12);
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        FileTest::TearDown();
    }
    THighScoreList list;
};

TEST_F(HighScoreTest, MissingFileGivesTheDefaultTableAndWritesIt) {
    EXPECT_EQ(list.MaxNameLength, 12);
    list.Load();
    ASSERT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.First()->score, 10000);
    EXPECT_EQ(list.First()->level, 10);
    EXPECT_EQ(list.Last()->score, 1000);
    EXPECT_TRUE(dir.Exists("scores.dat"));
}

TEST_F(HighScoreTest, InsertRanksNewestFirstAmongEqualScores) {
    list.Load();
    list.Insert(u"Ann", 5000, 3);
    ASSERT_EQ(list.Count(), 11u);
    // The default table already holds 5000 at index 5; the new entry takes that place and pushes
    // the old one to 6.
    EXPECT_EQ(list.ValueAtIndex(5)->name, u"Ann");
    EXPECT_EQ(list.ValueAtIndex(6)->score, 5000);
    list.Insert(u"Low", 1, 1);
    EXPECT_EQ(list.Last()->name, u"Low");
    list.Save();

    THighScoreList again;
    again.Create(dir.P("scores"), 10);
    again.Load();
    // The list is not cut back to ten: both inserted entries survive the save.
    ASSERT_EQ(again.Count(), 12u);
    EXPECT_EQ(again.ValueAtIndex(5)->name, u"Ann");
    EXPECT_EQ(again.ValueAtIndex(5)->level, 3);
}

TEST_F(HighScoreTest, RecordLayoutAndTruncatedFiles) {
    list.Add(u"AB", 0x01020304, -1);
    list.Save();
    // Name bytes ending in zero, then two 32-bit little-endian numbers, so 0x01020304 is stored as
    // 04 03 02 01. The explicit length 11 is needed because the text contains a zero byte.
    const std::string expected = std::string("\x3a\x3b\x00\x04\x03\x02\x01\xff\xff\xff\xff", 11);
    EXPECT_EQ(dir.Read("scores.dat"), expected);

    // The three extra bytes are an incomplete record; Load drops it and keeps the whole one before
    // it.
    dir.Write("scores.dat", expected + std::string("\x3a\x00\x01", 3));
    list.Load();
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.First()->name, u"AB");
}

TEST_F(HighScoreTest, ZeroAndUnwritableFiles) {
    list.Zero(10);
    THighScoreList again;
    again.Create(dir.P("scores"), 10);
    again.Load();
    ASSERT_EQ(again.Count(), 10u);
    EXPECT_EQ(again.First()->name, u"Empty");
    EXPECT_EQ(again.First()->score, 0);

    list.Create(dir.P("missing/scores"), 10);
    try {
        list.Zero(1);
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Failed to save file " + dir.P("missing/scores.dat"));
    }
}

}  // namespace
