// The shipped campaign: the campaign list and every level file of the generated archive,
// read through the game's own readers in each mode, against the rules the campaign
// has to keep for the play, the tutorial and the trophies to work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/level_data.h"
#include "campaign/screen_list.h"
#include "dize/objects/rodent.h"
#include "framework/bitmap_font.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "resources/quest_lines_data.h"
#include "studio/image_db.h"
#include "tests/campaign/campaign_fixture.h"
#include "tools/levels/levels_table.h"

namespace {

using camptest::CampaignTest;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Levels in campaign order, 1 = 1.1 ... 40 = 8.5.
int Ordinal(int chapter, int level) {
    return (chapter - 1) * 5 + level;
}

// The first level at which each product can be made, from what the unlock schedule has
// brought by then (wool needs the sheep of 2.1, feathers the peacock of 2.3, sweaters the
// knitting machine of 3.1, milk the cow of 3.3, eggs the hen of 4.2, pies the pie maker of
// 5.1 with milk, eggs, wheat and strawberries, ice cream its maker of 6.1; big goods the
// cauldron of 7.1).
int FirstLevelOf(int product) {
    static const std::map<int, int> kFirst = {{1, 1},   {2, 1},  {5, 3},  {9, 6},   {7, 8},
                                              {12, 11}, {8, 13}, {6, 14}, {10, 17}, {3, 19},
                                              {11, 21}, {4, 23}, {13, 26}};
    if (product > 100) {
        const auto plain = kFirst.find(product - 100);
        return plain == kFirst.end() ? 99 : std::max(plain->second, 31);
    }
    const auto it = kFirst.find(product);
    return it == kFirst.end() ? 99 : it->second;
}

class CampaignContentTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        ResourcesPath = plat::FromUtf8(BWD_DATA_DIR "/resources/");
        LevelsPath = ResourcesPath;
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
        list = std::make_shared<TScreenList>();
        list->LoadList();
    }
    void TearDown() override {
        list.reset();
        imdb.reset();
        CampaignTest::TearDown();
    }

    std::vector<std::pair<int, std::string>> Entries() const {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& e : *list->List)
            out.push_back({e->ScreenType, plat::ToUtf8(e->ScreenValue)});
        return out;
    }
    std::vector<std::string> LevelNames() const {
        std::vector<std::string> out;
        for (const auto& [type, value] : Entries())
            if (type == TCurrentScreen::SCREENTYPE_LEVEL) out.push_back(value);
        return out;
    }
    // The level in the given mode with its rodents; the rodent list starts empty.
    TLevelDataRef Load(const std::string& name, int mode) {
        gameType = mode;
        gameplay->farmplay->rodents->Clear();
        auto data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(plat::FromUtf8(name), 1);
        return data;
    }
    int Rodents() const { return int(gameplay->farmplay->rodents->Count()); }

    std::shared_ptr<TScreenList> list;
};

constexpr int kModes[] = {0, 1, 2, 4};  // relaxed, normal, expert, extra

TEST_F(CampaignContentTest, TheListRunsThroughEightChaptersInTheStorysOrder) {
    using S = TCurrentScreen;
    const auto entries = Entries();
    ASSERT_GE(entries.size(), 7u) << "the start-up check wants at least seven entries";
    const std::vector<std::pair<int, std::string>> opening = {
        {S::SCREENTYPE_VERSION, "V1"}, {S::SCREENTYPE_COMIC, "1"},   {S::SCREENTYPE_MAP, "1"},
        {S::SCREENTYPE_LEVEL, "001"},  {S::SCREENTYPE_LEVEL, "002"}, {S::SCREENTYPE_COMIC, "2"},
        {S::SCREENTYPE_LEVEL, "003"}};
    EXPECT_EQ(std::vector(entries.begin(), entries.begin() + 7), opening)
        << "entry 6, where a finished campaign resumes, is 1.3 after the tutorial";

    // Level names 001-040 in list order, the last LEVEL before END being the real last one.
    const auto names = LevelNames();
    ASSERT_EQ(names.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        char want[4];
        std::snprintf(want, sizeof want, "%03d", i + 1);
        EXPECT_EQ(names[size_t(i)], want);
    }
    EXPECT_EQ(entries.back(), std::make_pair(S::SCREENTYPE_END, std::string()));
    EXPECT_EQ(entries[entries.size() - 2], std::make_pair(S::SCREENTYPE_COMIC, std::string("9")))
        << "comic 9 after 8.5 unlocks extra mode";
    EXPECT_EQ(entries[entries.size() - 3], std::make_pair(S::SCREENTYPE_LEVEL, std::string("040")));

    // Map c before each chapter c; comics 3-8 right before 3.1-8.1; a bonus game between
    // chapters, and nowhere else.
    int levelsSeen = 0, bonuses = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& [type, value] = entries[i];
        if (type == S::SCREENTYPE_LEVEL) ++levelsSeen;
        if (type == S::SCREENTYPE_BONUS) {
            ++bonuses;
            EXPECT_TRUE(levelsSeen > 0 && levelsSeen < 40 && levelsSeen % 5 == 0)
                << "bonus " << value << " after level " << levelsSeen;
        }
        if (type != S::SCREENTYPE_LEVEL || (levelsSeen - 1) % 5 != 0) continue;
        const int chapter = (levelsSeen - 1) / 5 + 1;
        size_t back = i;
        if (chapter >= 3) {
            ASSERT_GE(back, 1u);
            EXPECT_EQ(entries[--back],
                      std::make_pair(S::SCREENTYPE_COMIC, std::to_string(chapter)));
        }
        ASSERT_GE(back, 1u);
        EXPECT_EQ(entries[back - 1], std::make_pair(S::SCREENTYPE_MAP, std::to_string(chapter)));
    }
    EXPECT_EQ(bonuses, 7);
}

TEST_F(CampaignContentTest, EveryLevelFileLoadsInEachModeAtItsPlaceAndAsksOnlyForWhatCanBeMade) {
    const auto names = LevelNames();
    ASSERT_EQ(names.size(), 40u);
    for (int mode : kModes) {
        for (int i = 0; i < 40; ++i) {
            const std::string where = "mode " + std::to_string(mode) + " level " + names[size_t(i)];
            TLevelDataRef data;
            try {
                data = Load(names[size_t(i)], mode);
            } catch (const plat::RuntimeError& e) {
                ADD_FAILURE() << where << ": " << plat::ToUtf8(e.ToString());
                continue;
            }
            const int ordinal = i + 1;
            EXPECT_EQ(Ordinal(data->ChapterNumber, data->LevelNumber), ordinal) << where;
            EXPECT_EQ(data->LevelNumber, i % 5 + 1) << where;
            EXPECT_GT(data->TimeLimit, 0) << where;
            EXPECT_GT(data->PaymentScore, 0) << where;
            EXPECT_FALSE(data->DescriptionText.empty()) << where;
            const size_t customers = data->CustomerList->Count();
            EXPECT_TRUE(customers >= 1 && customers <= 16) << where;
            for (const auto& customer : *data->CustomerList) {
                EXPECT_TRUE(customer->CharacterImage >= 1 && customer->CharacterImage <= 13)
                    << where;
                const size_t lines = customer->ProductList->Count();
                EXPECT_TRUE(lines >= 1 && lines <= 4) << where << ": a plank holds four rows";
                for (const auto& line : *customer->ProductList) {
                    EXPECT_GT(line->Count, 0) << where;
                    EXPECT_LE(FirstLevelOf(line->ContentType), ordinal)
                        << where << ": product " << line->ContentType << " cannot be made yet";
                }
            }
            if (ordinal < Ordinal(2, 4)) {
                EXPECT_EQ(Rodents(), 0) << where << ": no rodents before the broom stand";
            }
            if (mode == 1 && data->ChapterNumber == 3) {
                EXPECT_GT(Rodents(), 0) << where << ": chapter 3 has rodents to guard against";
            }
        }
    }
}

// Every level file's clock, as the game reads it, is the pace's share of the work its own
// orders ask for plus its chapter's allowance; no timed level runs past 12 minutes, and
// no chapter's middle level is shorter than the chapter's before it.
TEST_F(CampaignContentTest, EveryLimitIsThePacesShareOfItsOwnWork) {
    const auto names = LevelNames();
    ASSERT_EQ(names.size(), 40u);
    for (size_t vi = 0; vi < levels::kVariantKeys.size(); ++vi) {
        const char key = levels::kVariantKeys[vi];
        const int mode = key == 'n' ? 1 : key == 'r' ? 0 : key == 'e' ? 2 : 4;
        int lastMedian = 0;
        for (int chapter = 1; chapter <= 8; ++chapter) {
            std::vector<int> limits;
            for (int level = 1; level <= 5; ++level) {
                const std::string name = names[size_t(Ordinal(chapter, level) - 1)];
                const std::string where = std::string(1, key) + " " + std::to_string(chapter) +
                                          "." + std::to_string(level);
                const auto data = Load(name, mode);
                int work = 0;
                for (const auto& customer : *data->CustomerList)
                    for (const auto& line : *customer->ProductList)
                        work += line->Count * res::QuestUnitSeconds(line->ContentType);
                const double want = levels::kPace.workShare[vi] * work +
                                    levels::kPace.startAllowance[size_t(chapter - 1)];
                EXPECT_EQ(data->TimeLimit, std::max(10, int(std::lround(want / 10)) * 10))
                    << where << ": work " << work << " s";
                EXPECT_LE(data->TimeLimit, 720) << where;
                limits.push_back(data->TimeLimit);
            }
            std::sort(limits.begin(), limits.end());
            EXPECT_GE(limits[2], lastMedian) << key << " chapter " << chapter;
            lastMedian = limits[2];
        }
    }
}

// The pace's formula at its edges: rounded to the nearest 10 s, big goods counted at
// their own unit time, and each variant's own share.
TEST(CampaignLevelTable, TheLimitFollowsTheWorkOfTheOrders) {
    const auto table = levels::ParseTable(
        "level 001 1.1 Hi\n"
        "n | 5 | - | 1: 2 FL\n"                 // 8 s of work
        "r | 5 | - | 1: 1 PI; 2: 1 BPI\n"       // 70 + 180
        "e | 5 | - | 1: 3 EG\n"                 // 165
        "x | 5 | - | 1: 1 OR, 1 WH; 2: 1 CO\n"  // 15
        "level 031 7.1 Hi\n"
        "n | 5 | - | 1: 3 MI; 2: 3 MI\n"
        "r | 5 | - | 1: 3 MI; 2: 3 MI\n"
        "e | 5 | - | 1: 3 MI; 2: 3 MI\n"
        "x | 5 | - | 1: 3 MI; 2: 3 MI\n");
    ASSERT_EQ(table.size(), 2u);
    const auto& first = table[0].variants;
    EXPECT_EQ(levels::Work(first[0]), 8);
    EXPECT_EQ(levels::Work(first[1]), 250);
    for (size_t vi = 0; vi < 4; ++vi) {
        for (const auto& level : table) {
            const auto& v = level.variants[vi];
            const double want = levels::kPace.workShare[vi] * levels::Work(v) +
                                levels::kPace.startAllowance[size_t(level.chapter - 1)];
            EXPECT_EQ(v.timeLimit, int(std::lround(want / 10)) * 10) << level.name << " " << v.key;
            EXPECT_EQ(v.timeLimit % 10, 0);
        }
    }
    // The tighter variants give less time for the same work.
    const auto& late = table[1].variants;
    EXPECT_GT(late[0].timeLimit, late[2].timeLimit);
    EXPECT_GT(late[2].timeLimit, late[3].timeLimit);
    EXPECT_EQ(late[0].timeLimit, late[1].timeLimit) << "relaxed keeps normal's pace";
}

TEST_F(CampaignContentTest, TheTutorialLevelsAskForWhatItsStepsCountOn) {
    for (const char* name : {"001", "002"}) {
        for (int mode : {0, 1}) {
            const auto data = Load(name, mode);
            const std::string where = std::string(mode == 0 ? "r" : "") + name;
            EXPECT_EQ(Rodents(), 0) << where;
            std::map<int, int> wanted;
            int lastProductOfLastCustomer = 0;
            for (const auto& customer : *data->CustomerList) {
                for (const auto& line : *customer->ProductList) {
                    wanted[line->ContentType] += line->Count;
                    lastProductOfLastCustomer = line->ContentType;
                }
            }
            for (const auto& [product, count] : wanted)
                EXPECT_TRUE(product == 1 || product == 2) << where << " wants " << product;
            if (std::string(name) == "001") {
                EXPECT_LE(data->CustomerList->Count(), 3u) << where;
                EXPECT_EQ(wanted[1], 4) << where << ": three still wanted after the first";
                EXPECT_EQ(wanted[2], 3) << where;
                // The flowers are served first, so the round ends only with the oranges.
                EXPECT_EQ(lastProductOfLastCustomer, 2) << where;
                const auto& first = *data->CustomerList->begin();
                for (const auto& line : *first->ProductList) EXPECT_EQ(line->ContentType, 1);
            }
        }
    }
    // Normal 1.2 leaves room for the 21 s in which the tutorial takes no click.
    EXPECT_GE(Load("002", 1)->TimeLimit, 21 + 120);
}

TEST_F(CampaignContentTest, EveryStartWindowLineFitsBetweenTheWindowsRules) {
    // The quote is centred at x 556 between the side rules at 347 and 670, one line per
    // 25 px from 121 px above the window's middle down to the first row rule 13 px above it.
    constexpr double kHalfWidth = 670 - 556 - 6;
    constexpr int kMaxLines = 4;
    const TBitmapFontRef font =
        TBitmapFont::Create(plat::FromUtf8(BWD_DATA_DIR "/resources/font16"), -1, 1, 0, u".bin");
    for (const auto& name : LevelNames()) {
        const auto data = Load(name, 1);
        const std::vector<String> lines = plat::Split(data->DescriptionText, u"\r\n");
        EXPECT_LE(lines.size(), size_t(kMaxLines)) << name;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The window puts the quote between double quotes.
            String shown = lines[i];
            if (i == 0) shown = u"\"" + shown;
            if (i + 1 == lines.size()) shown += u"\"";
            EXPECT_LE(font->StringWidth(shown) / 2, kHalfWidth)
                << name << ": '" << plat::ToUtf8(lines[i]) << "'";
        }
    }
}

TEST(CampaignDesignDocument, ItsTablesAreTheLevelTable) {
    const auto table = levels::ParseTable(ReadText(BWD_SOURCE_DIR "/content/levels.txt"));
    const std::string doc = ReadText(BWD_SOURCE_DIR "/docs/campaign.md");
    const std::string begin = "<!-- level tables: begin -->\n", end = "<!-- level tables: end -->";
    const size_t from = doc.find(begin), to = doc.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    const std::string tables = levels::DesignTables(table);
    if (std::getenv("BWD_UPDATE_GOLDEN")) {
        std::ofstream(BWD_SOURCE_DIR "/docs/campaign.md", std::ios::binary)
            << doc.substr(0, from + begin.size()) << tables << doc.substr(to);
        return;
    }
    EXPECT_EQ(doc.substr(from + begin.size(), to - from - begin.size()), tables)
        << "the level table changed: rerun with BWD_UPDATE_GOLDEN=1 to rewrite the tables";
}

TEST(CampaignLevelTable, AMalformedRowNamesItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"level 001 1.1 Hi\nn | 5 | - | 1: 2 FL\n", "lacks its 'r' line"},
        {"level 001 1.1 Hi\nn | five | - | 1: 2 FL\n", "line 2: bad payment"},
        {"level 001 1.1 Hi\nn | 5 | 9000 | 1: 2 FL\n", "line 2: a rodent is"},
        {"level 001 1.1 Hi\nn | 5 | - | 1 2 FL\n", "line 2: a customer is"},
        {"level 001 1.1 Hi\nn | 5 | - | 1: 2 XX\n", "line 2: no order asks for 'XX'"},
        {"level 001 1.1 Hi\nn | 5 | - | 1: 2 BXX\n", "line 2: no order asks for 'BXX'"},
        // A row that still types its limit has a field too many.
        {"level 001 1.1 Hi\nn | 150 | 5 | - | 1: 2 FL\n", "line 2: a variant line is"},
        {"n | 5 | - | 1: 2 FL\n", "line 1: a variant line is"},
    };
    for (const auto& [text, message] : cases) {
        try {
            levels::ParseTable(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const levels::TableError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
