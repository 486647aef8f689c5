/*
 * Checks the high score table both in memory and as a file. A record is a name of one shifted byte
 * per character, a 0 byte and a four-byte score; Record builds these bytes independently of the
 * class, so the tests can compare whole files. SetUp installs the platform, game and texts before
 * it creates the list, because the file path and the default names depend on them. The tests cover
 * ranking, round trips, names the file cannot hold, damaged files and failed saves.
 */
#include <gtest/gtest.h>

#include <string>

#include "campaign/high_score_list.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "platform/system/recording_system.h"
#include "studio/game_text.h"
#include "tests/campaign/campaign_fixture.h"
#include "tests/framework/temp_dir.h"
#include "tests/support/damaged_files.h"

namespace {

using List = TBramblewickDizeHighScoreList;

// The smallest game object the list can work with: it supplies the profile folder that the table's
// path is built from.
class PlainGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

using camptest::Le32;

// One record as the file holds it.
std::string Record(const std::string& latin1, int32_t score) {
    std::string r;
    // Reading the characters as unsigned keeps those above 127 from turning negative, and the mask
    // wraps the shifted value back into one byte.
    for (unsigned char c : latin1) r += char((c + List::kNameOffset) & 0xFF);
    // A record takes the name's length plus 5 bytes, so Record("Ana", 5000) is 3 + 1 + 4 = 8
    // bytes.
    return r + '\0' + Le32(score);
}

class HighScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        ccGraphicalErrors = 0;
        Game = std::make_shared<PlainGame>();
        Game->ProfilePath = dir.P("profiles/");
        // The folder is made here, since saving into a missing one fails, as the last test shows.
        std::filesystem::create_directories(dir.path() / "profiles");
        GameText = std::make_shared<QMGameText>();
        // Holds the start of the save error message and the ten names for the default entries, so
        // both can be checked word for word.
        std::string text = "[TEXT]\nFailed Save File\nCould not save: \n";
        for (int k = 1; k <= 10; ++k) {
            text +=
                "[TEXT]\nHighscore Name " + std::to_string(k) + "\nName" + std::to_string(k) + "\n";
        }
        GameText->ReadText(plat::FromLatin1(text));
        // Sets the table's name, path and size but adds no entries; the defaults come from Load or
        // CreateDefault.
        list.Create(u"normal", 10);
    }
    void TearDown() override {
        // The texts and the game are released while the platform still exists, in the reverse of
        // the order in SetUp.
        GameText.reset();
        Game.reset();
        ccGraphicalErrors = 1;
        plat::ShutdownPlatform();
    }
    // Copies names and scores out, so tables are compared by value and not by the pointers they
    // hold.
    std::vector<std::pair<String, int32_t>> Entries() const {
        std::vector<std::pair<String, int32_t>> out;
        for (const auto& e : list) out.emplace_back(e->Name, e->Score);
        return out;
    }
    fwtest::TempDir dir;
    List list;
};

TEST_F(HighScoreTest, FirstStartWritesTheTenDefaultEntries) {
    EXPECT_EQ(list.filepath, dir.P("profiles/normal.hsdat"));
    // No file exists yet, so this load fills in the defaults and writes them at once, without a
    // call to Save.
    list.Load();
    std::string expected;
    for (int k = 1; k <= 10; ++k) expected += Record("Name" + std::to_string(k), 0);
    EXPECT_EQ(dir.Read("profiles/normal.hsdat"), expected);
    ASSERT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.First()->Name, u"Name1");
    EXPECT_EQ(list.Last()->Name, u"Name10");
}

TEST_F(HighScoreTest, SavedLoadedAndSavedAgainIsByteForByteTheSame) {
    // Add appends in call order and does not rank: the scores stay 5000, -3, 0x7FFFFFFF, 12, as
    // the index checks below rely on.
    list.Add(u"Ana", 5000);
    list.Add(u"Jos\u00e9", -3);
    list.Add(u"", 0x7FFFFFFF);
    list.Add(u"{~} \u00ff\u00a0", 12);
    list.Save();
    const std::string first = dir.Read("profiles/normal.hsdat");
    EXPECT_EQ(first.substr(0, 8), Record("Ana", 5000));
    // A separate list starts with no entries, so what it holds afterwards comes from the file.
    List again;
    again.Create(u"normal", 10);
    again.Load();
    again.Save();
    EXPECT_EQ(dir.Read("profiles/normal.hsdat"), first);
    ASSERT_EQ(again.Count(), 4u);
    EXPECT_EQ(again.ValueAtIndex(1)->Name, u"Jos\u00e9");
    EXPECT_EQ(again.ValueAtIndex(1)->Score, -3);
    EXPECT_EQ(again.ValueAtIndex(2)->Score, 0x7FFFFFFF);
    EXPECT_EQ(again.ValueAtIndex(3)->Name, u"{~} \u00ff\u00a0");
}

TEST_F(HighScoreTest, EveryCharacterANameCanHoldComesBackAndNoneEndsTheName) {
    String all;
    // 224 characters, from 32 to 255. If one of them were encoded as 0, the search below would
    // find it before the terminator at position 224.
    for (char16_t c = 32; c <= 255; ++c) all += c;
    list.Add(all, 1);
    list.Add(u"after", 2);
    list.Save();
    const std::string bytes = dir.Read("profiles/normal.hsdat");
    EXPECT_EQ(bytes.find('\0'), all.size());  // the terminator is the first 0 byte
    List again;
    again.Create(u"normal", 10);
    again.Load();
    ASSERT_EQ(again.Count(), 2u);
    EXPECT_EQ(again.First()->Name, all);
    // The second record comes back only if the reader resumed at the right byte after the long
    // name and its score.
    EXPECT_EQ(again.Last()->Name, u"after");
    EXPECT_EQ(again.Last()->Score, 2);
}

TEST_F(HighScoreTest, CharactersTheFileCannotHoldAreReplacedAsTheNameEnters) {
    // Insert and Add are both used, because each must do the replacement by itself. One
    // unsupported character becomes one question mark, so the length is kept.
    list.Insert(u"\u0416enya", 10);               // above 255
    list.Add(String(u"tab\there") + u'\x17', 5);  // controls; 23 is the one that maps to 0
    EXPECT_EQ(list.First()->Name, u"?enya");
    EXPECT_EQ(list.Last()->Name, u"tab?here?");
    list.Save();
    List again;
    again.Create(u"normal", 10);
    again.Load();
    EXPECT_EQ(Entries(),
              (std::vector<std::pair<String, int32_t>>{{u"?enya", 10}, {u"tab?here?", 5}}));
}

TEST_F(HighScoreTest, InsertAndPosition) {
    // An empty table takes any score first.
    EXPECT_EQ(list.GetPosition(-100), 1);
    EXPECT_EQ(list.Insert(u"A", -100), 1);
    list.Clear();
    // Clear leaves the table empty; this fills it with ten entries that all score 0.
    list.CreateDefault();
    // Ten zeros: 0 does not enter, 1 takes place 1 and the tenth drops out.
    EXPECT_EQ(list.GetPosition(0), 0);
    // Places count from 1, and 0 means no place. A score equal to the last one in a full table
    // does not get in.
    EXPECT_EQ(list.Insert(u"Zero", 0), 0);
    EXPECT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.GetPosition(1), 1);
    EXPECT_EQ(list.Insert(u"One", 1), 1);
    EXPECT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.First()->Name, u"One");
    EXPECT_EQ(list.Last()->Name, u"Name9");
    // Equal scores: the later stands below the earlier.
    EXPECT_EQ(list.GetPosition(1), 2);
    // The result says only whether the entry got in: Two takes place 2, yet the return value is 1.
    EXPECT_EQ(list.Insert(u"Two", 1), 1);
    EXPECT_EQ(list.ValueAtIndex(1)->Name, u"Two");
    EXPECT_EQ(list.GetPosition(500), 1);
}

TEST_F(HighScoreTest, MoreThanTenRecordsAreKeptUntilTheNextInsert) {
    std::string bytes;
    // Scores run from 100 down to 89, so the file is already in ranking order.
    for (int i = 0; i < 12; ++i) bytes += Record("P" + std::to_string(i), 100 - i);
    dir.Write("profiles/normal.hsdat", bytes);
    list.Load();
    EXPECT_EQ(list.Count(), 12u);
    // The table briefly needs room for 13 entries and is then cut to its size of 10.
    EXPECT_EQ(list.Insert(u"New", 1000), 1);
    EXPECT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.First()->Name, u"New");
}

TEST_F(HighScoreTest, DamagedFilesAreReadUpToTheirLastWholeRecord) {
    // These two records take 8 + 7 = 15 bytes and are whole, so each case built on them must still
    // give both.
    const std::string good = Record("Ana", 7) + Record("Bo", 8);
    // The record for Cut is 8 bytes long. Its first 2 bytes end inside the name; its first 6 hold
    // the name, the 0 byte and half of the score.
    const struct {
        std::string bytes;
        size_t count;
    } cases[] = {
        {"", 0},  // empty: no default table
        {good, 2},
        {good + Record("Cut", 9).substr(0, 2), 2},  // name without its 0 byte
        {good + Record("Cut", 9).substr(0, 6), 2},  // score cut short
        {good + std::string(5000, '\x42'), 2},      // a runaway name
        {std::string(1, '\0') + Le32(3), 1},        // an empty name is a record
    };
    for (const auto& c : cases) {
        dir.Write("profiles/normal.hsdat", c.bytes);
        // The same list is loaded again each time, so the counts also show that a load replaces
        // the earlier entries.
        list.Load();
        EXPECT_EQ(list.Count(), c.count) << c.bytes.size();
    }
    std::string many;
    // All 3000 records are whole, so it is the limit that ends this read and not damage.
    for (int i = 0; i < 3000; ++i) many += Record("x", i);
    dir.Write("profiles/normal.hsdat", many);
    list.Load();
    EXPECT_EQ(list.Count(), size_t(List::kMaxRecords));
}

// Every damage a table's file may come to: a missing file is made with the defaults; a
// damaged one is read as far as it goes and left alone; one that cannot be read is
// reported with its path, the defaults are played with and nothing is written over
// it, not even by a new score.
TEST_F(HighScoreTest, EachDamageToATableFileIsCreatedReadOrHeld) {
    using bwdtest::Damage;
    const std::string good = Record("Ana", 7) + Record("Bo", 8) + Record("Cy", 9);
    const std::filesystem::path file = dir.path() / "profiles" / "normal.hsdat";
    // The cast is to a reference, so it throws if the installed system service is not the
    // recording one.
    auto& system = dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
    for (const Damage damage : bwdtest::AllDamage()) {
        SCOPED_TRACE(bwdtest::Describe(damage));
        if (bwdtest::CannotMake(damage, "table")) continue;
        bwdtest::PutDamage(file, damage, good);
        // Taken before the load, so any later change to the file can be noticed.
        const std::string before = bwdtest::Fingerprint(file);
        // Messages pile up over the loop, so each round compares with the number shown before it.
        const size_t shown = system.Messages().size();
        const uint64_t memory = bwdtest::PeakMemory();
        list.Create(u"normal", 10);
        EXPECT_EQ(list.Load(), 0);
        // Loading may raise the peak by less than 16 MiB (16 << 20 bytes), which a very large file
        // read in one piece would exceed.
        EXPECT_LT(bwdtest::PeakMemory() - memory, uint64_t(16) << 20) << "read whole";
        const bool unreadable = bwdtest::IsUnreadable(damage);
        if (damage == Damage::Missing) {
            EXPECT_EQ(list.Count(), 10u);
            // Name1 to Name9 take 5 + 1 + 4 = 10 bytes each and Name10 takes 11, so the file is
            // 101 bytes long.
            EXPECT_EQ(dir.Read("profiles/normal.hsdat").size(), 9u * 10u + 11u) << "written";
            continue;
        }
        EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the load left it alone";
        if (!unreadable) {
            EXPECT_EQ(system.Messages().size(), shown);
            EXPECT_LE(list.Count(), size_t(List::kMaxRecords));
            // The good file is 8 + 7 + 7 = 22 bytes. Half of it is 11, which holds Ana's 8 bytes
            // and only a part of Bo's record.
            if (damage == Damage::Half) {
                EXPECT_EQ(list.Count(), 1u);
            }
            continue;
        }
        // Stops the test if no message arrived, because the next line reads the last one.
        ASSERT_EQ(system.Messages().size(), shown + 1);
        EXPECT_EQ(system.Messages().back().text, u"Error loading file " + list.filepath);
        ASSERT_EQ(list.Count(), 10u) << "the defaults to play with";
        EXPECT_EQ(list.First()->Name, u"Name1");
        // The new score changes the table in memory, so the save that follows has something new to
        // write and must still hold back.
        EXPECT_EQ(list.Insert(u"New", 100), 1);
        EXPECT_EQ(list.Save(), 0);
        EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the save left it alone";
        // Only the damaged file may be in the folder, so no temporary or backup copy was left
        // beside it. The empty braces give the end iterator.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    }
}

TEST_F(HighScoreTest, ZeroAndSaveFailure) {
    // Fills the table with three entries and writes the file itself; no Save is called here.
    list.Zero(3);
    EXPECT_EQ(dir.Read("profiles/normal.hsdat"),
              Record("Empty", 0) + Record("Empty", 0) + Record("Empty", 0));
    list.Create(u"gone", 10);
    // Set after Create, which would put its own path there. The folder does not exist, so the file
    // cannot be written.
    list.filepath = dir.P("missing/folder/gone.hsdat");
    try {
        list.Save();
        // Reached only when Save returns without throwing, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Could not save: " + list.filepath);
    }
}

}  // namespace
