// The game file with a real player and the short test campaign: its bytes, the markers,
// the all-or-nothing load of a damaged file, the new game, and a scripted session whose
// every file loads and saves back the same.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "campaign/play_shell_hook.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/item.h"
#include "dize/objects/cat.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/rodent.h"
#include "dize/side_quest.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/io/bank.h"
#include "studio/player_chooser.h"
#include "tests/campaign/game_file_fixture.h"

namespace camptest {
namespace {

// The byte offsets of the campaign state inside a game file (after the frame's 10).
constexpr size_t kIndexAt = 10, kChapterAt = 18, kScoreAt = 22, kCatAt = 26, kWaterAt = 30,
                 kShownAt = 34, kSeedsAt = 38, kCropsAt = 66, kMakersAt = 70, kAnimalsAt = 74,
                 kMagicAt = 78, kYearAt = 82, kMonthAt = 86, kStockAt = 90, kFirstMarkerAt = 122;

std::string Put(std::string bytes, size_t offset, int32_t value) {
    bytes.replace(offset, 4, Le32(value));
    return bytes;
}

// The offset just after the section marker n (1 to 7).
size_t AfterMarker(const std::string& bytes, int n) {
    const size_t at = bytes.find(Le32(TSaveGame::kMarkers[size_t(n - 1)]), kFirstMarkerAt);
    EXPECT_NE(at, std::string::npos) << "marker " << n;
    return at + 4;
}

class GameFile : public GameFileTest {
protected:
    // Everything a load could replace, to tell that a refused file changed nothing.
    struct Kept {
        std::shared_ptr<TSaveGame> game;
        std::shared_ptr<TFarmplay> farm;
        std::shared_ptr<TTutorial> tutorial;
        std::shared_ptr<TLevelMessages> messages;
        TCurrentScreenRef current;
        int gameType, unsaved, loadingOldGame;
    };
    static Kept Keep() {
        return {Record().savegame,
                gameplay->farmplay,
                Tutorial,
                LevelMessages,
                gameplay->ScreenList->CurrentScreen,
                Record().gameType,
                Record().hasUnsavedGameplay,
                isLoadingOldGame};
    }
    static void ExpectKept(const Kept& k) {
        EXPECT_EQ(Record().savegame, k.game);
        EXPECT_EQ(gameplay->farmplay, k.farm);
        EXPECT_EQ(Tutorial, k.tutorial);
        EXPECT_EQ(LevelMessages, k.messages);
        EXPECT_EQ(gameplay->ScreenList->CurrentScreen, k.current);
        EXPECT_EQ(Record().gameType, k.gameType);
        EXPECT_EQ(Record().hasUnsavedGameplay, k.unsaved);
        EXPECT_EQ(isLoadingOldGame, k.loadingOldGame);
    }
    // A normal game saved by the start window of 2.3.
    std::string NormalTwoThree() {
        NewGame(1);
        StartEntry(tc::kLevel23);
        return Read("Ada_n.sav");
    }
};

TEST_F(GameFile, ACampaignGameBeforeItsFirstEntryIs126Bytes) {
    for (const int mode : {0, 1, 2, 4}) {
        SCOPED_TRACE(mode);
        NewGame(mode);
        Progress().Score = 4321;
        SaveProfile();
        const std::string bytes = Read(ModeFile(mode));
        ASSERT_EQ(bytes.size(), size_t(TSaveGame::kBareFileSize));
        ASSERT_EQ(bytes.size(), 126u);
        EXPECT_EQ(bytes.substr(0, 10), Le32(1) + "1.10\r\n");
        EXPECT_EQ(IntAt(bytes, kScoreAt), 4321);
        EXPECT_EQ(IntAt(bytes, 122), 2);
        // It loads the campaign state and no more; the farm is the controller's new one.
        ASSERT_EQ(Continue(mode), TGameFileLoad::Loaded);
        EXPECT_EQ(Progress().Score, 4321);
        EXPECT_EQ(isLoadingOldGame, 1);
        EXPECT_EQ(Farm().map->mapCount, 6) << "the starting farm, no entry being current";
        SaveProfile();
        EXPECT_EQ(Read(ModeFile(mode)), bytes);
    }
}

TEST_F(GameFile, ANewFreeModeGameHoldsEveryMarker) {
    NewGame(3);
    gameplay->LogicSetNextScreen();
    SaveProfile();  // the title's save of unsaved play
    const std::string bytes = Read("Ada_f.sav");
    EXPECT_EQ(bytes.substr(kScoreAt, 4), std::string("\x88\x13\x00\x00", 4));
    EXPECT_EQ(IntAt(bytes, kIndexAt), 0);
    EXPECT_EQ(IntAt(bytes, kCatAt), 1);
    EXPECT_EQ(IntAt(bytes, kWaterAt), 0);
    EXPECT_EQ(IntAt(bytes, kShownAt), 1);
    EXPECT_EQ(IntAt(bytes, kCropsAt), 6);
    EXPECT_EQ(IntAt(bytes, kMakersAt), 7);
    EXPECT_EQ(IntAt(bytes, kAnimalsAt), 4);
    EXPECT_EQ(IntAt(bytes, kMagicAt), 6);
    EXPECT_EQ(bytes.substr(kFirstMarkerAt, 4), std::string("\xC7\x8A\xA9\x00", 4));
    size_t from = kFirstMarkerAt;
    for (const int32_t marker : TSaveGame::kMarkers) {
        const size_t at = bytes.find(Le32(marker), from);
        ASSERT_NE(at, std::string::npos) << marker;
        from = at + 4;
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x71\xCB\xA2\x04\x02\x00\x00\x00", 8));

    // Loaded, its level data is empty (entry 0 is the version entry), and it saves the
    // same bytes back.
    ASSERT_EQ(Continue(3), TGameFileLoad::Loaded);
    EXPECT_EQ(Save().LevelData->CustomerList->Count(), 0u);
    EXPECT_TRUE(Farm().sideQuest);
    SaveProfile();
    EXPECT_EQ(Read("Ada_f.sav"), bytes);
}

// The side quest's placeholder wrote its presence flag and nothing behind it: such a
// free-mode file reads the wave timer's flag as the side quest's record and ends early,
// so it is refused whole and the player starts the mode afresh.
TEST_F(GameFile, AFreeModeFileWithTheSideQuestsFlagAloneIsCorrupt) {
    NewGame(3);
    gameplay->LogicSetNextScreen();
    SaveProfile();
    const std::string bytes = Read("Ada_f.sav");
    auto bank = plat::New<plat::Bank>();
    Farm().sideQuest->Save(plat::OpenBankStream(bank));
    const std::string record(bank->Bytes().begin(), bank->Bytes().end());
    const size_t at = bytes.find(Le32(1) + record + Le32(0) + Le32(TSaveGame::kMarkers[4]));
    ASSERT_NE(at, std::string::npos) << "flag, record, no wave timer, marker";
    std::string flagAlone = bytes;
    flagAlone.erase(at + 4, record.size());
    Write("Ada_f.sav", flagAlone);
    const size_t shown = Messages().size();
    EXPECT_EQ(Continue(3), TGameFileLoad::Corrupt);
    ASSERT_EQ(Messages().size(), shown + 1);
    EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
    EXPECT_EQ(Read("Ada_f.sav"), flagAlone) << "the file is left alone";
}

// A free-mode game saved while an order of flowers, oranges, wheat and corn runs, 3
// flowers in,
// and the side quest's record in it field by field. Each field set to what the game's
// writer never makes is a damaged file: Continue refuses it, leaves the file and the
// running game alone, and pays no order; the finished flag above all, which paid the
// order at once with nothing delivered.
TEST_F(GameFile, ASideQuestRecordOutsideWhatTheGameWritesIsRefusedAndPaysNothing) {
    NewGame(3);
    gameplay->LogicSetNextScreen();
    TSideQuest& side = *Farm().sideQuest;
    auto order = TQuest::Create();
    for (TQuestCount& goods : order->numGoods) goods.count = 0;
    // 10 flowers, 7 oranges, 7 wheat and 5 corn: a short order of 1:10.
    for (const auto& [line, count] : {std::pair{0, 10}, {1, 7}, {2, 7}, {3, 5}})
        order->numGoods[size_t(line)].count = count;
    order->personID = 2;
    order->time = TQuest::CalculateTime(*order);
    order->payment = TQuest::CalculatePayment(*order);
    ASSERT_EQ(order->time, 70000);
    order->numGoods[0].count = 7;  // 3 flowers delivered
    order->currTime->Init(order->time, 0, 0, 0, 0);
    order->currTime->Reset();
    side.quest = order;
    side.questState = TSideQuest::questStatePlayingQuest;
    side.firstQuest = 0;
    SaveProfile();
    const std::string good = Read("Ada_f.sav");
    auto bank = plat::New<plat::Bank>();
    side.Save(plat::OpenBankStream(bank));
    const std::string record(bank->Bytes().begin(), bank->Bytes().end());
    const size_t at = good.find(record);
    ASSERT_NE(at, std::string::npos);

    // The record's layout: seven integers, the countdown, the order, the ranking.
    auto timelineSize = [](const TAnimation* timeline) {
        return timeline ? 36 + 4 * size_t(timeline->TotalPhases) : 4;
    };
    const size_t orderAt = at + 28 + timelineSize(side.countdownToNextQuest.get());
    ASSERT_EQ(IntAt(good, orderAt), 1) << "the order's presence";
    const size_t textsAt = orderAt + 16;
    const size_t finishedAt =
        textsAt + order->paymentText.size() + order->timeText.size() + order->text.size() + 6;
    const size_t linesAt = finishedAt + 4 + timelineSize(order->currTime.get());
    auto countAt = [&](int line) { return linesAt + 8 * size_t(line); };
    const size_t ranksAt = linesAt + 8 * TQuest::kGoods;
    // Entry n of the ranking: its portrait, its two lines, the heroine flag and the worth.
    auto rankAt = [&](int n) {
        size_t p = ranksAt;
        for (int i = 0; i < n; ++i) {
            const TRank& r = *side.rankings[size_t(i)];
            p += 12 + r.name.size() + 2 + r.text.size() + 2;
        }
        return p;
    };
    const TRank& fifth = *side.rankings[4];
    const size_t heroineFlagAt = rankAt(4) + 4 + fifth.name.size() + 2 + fifth.text.size() + 2;
    ASSERT_EQ(IntAt(good, heroineFlagAt), 1) << "the heroine is fifth";
    ASSERT_EQ(IntAt(good, finishedAt), 0);
    ASSERT_EQ(IntAt(good, countAt(0)), 7);
    ASSERT_EQ(IntAt(good, countAt(0) + 4), 1) << "the flowers' product code";

    const struct {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"finished flag 2^31-1", finishedAt, INT32_MAX},
        {"finished flag 1 with goods wanted", finishedAt, 1},
        {"finished flag -1", finishedAt, -1},
        {"count INT_MIN", countAt(0), INT32_MIN},
        {"count INT_MAX", countAt(0), INT32_MAX},
        {"count past the line's most", countAt(0), 41},
        {"count on an unused line", countAt(26), 1},
        {"goods index 2^31-1", countAt(0) + 4, INT32_MAX},
        {"goods index of another line", countAt(2) + 4, 1},
        {"person 2^31-1", orderAt + 8, INT32_MAX},
        {"person 0", orderAt + 8, 0},
        {"order presence 2", orderAt, 2},
        {"state 7", at, 7},
        {"state -1", at, -1},
        {"completed orders 1", at + 4, 1},
        {"won orders -1", at + 8, -1},
        {"extra-wait flag 2", at + 12, 2},
        {"farm worth -1", at + 16, -1},
        {"first-letter flag 2", at + 20, 2},
        {"place 5", at + 24, 5},
        {"rival portrait 8", rankAt(0), 8},
        {"rival portrait of the heroine", rankAt(1), 0},
        {"rival's worth not a rival's", rankAt(1) - 4, 1},
        {"two heroines", rankAt(1) - 8, 1},
        {"heroine flag 2", heroineFlagAt, 2},
        {"heroine worth past the farm's", heroineFlagAt + 4, 1},
    };
    const int32_t money = Progress().Score;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Put(good, c.offset, c.value);
        ASSERT_NE(bytes, good);
        Write("Ada_f.sav", bytes);
        const Kept kept = Keep();
        const size_t shown = Messages().size();
        EXPECT_EQ(Continue(3), TGameFileLoad::Corrupt);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
        ExpectKept(kept);
        EXPECT_EQ(Read("Ada_f.sav"), bytes) << "the file is left alone";
        // The running order goes on unpaid.
        Farm().sideQuest->Logic();
        EXPECT_EQ(Farm().sideQuest->questState, TSideQuest::questStatePlayingQuest);
        EXPECT_EQ(Progress().Score, money) << "no order paid";
    }
    // The file as the game wrote it loads, and its order runs on unpaid.
    Write("Ada_f.sav", good);
    ASSERT_EQ(Continue(3), TGameFileLoad::Loaded);
    Farm().sideQuest->Logic();
    EXPECT_EQ(Farm().sideQuest->questState, TSideQuest::questStatePlayingQuest);
    EXPECT_EQ(Farm().sideQuest->quest->numGoods[0].count, 7);
    EXPECT_EQ(Progress().Score, money);
}

TEST_F(GameFile, TheNormalTwoThreeSaveAndItsPlayerFile) {
    const std::string bytes = NormalTwoThree();
    EXPECT_EQ(IntAt(bytes, kIndexAt), tc::kLevel23);
    EXPECT_EQ(IntAt(bytes, kChapterAt), 2);
    EXPECT_EQ(IntAt(bytes, kWaterAt), 1);
    EXPECT_EQ(IntAt(bytes, kShownAt), 0) << "saved as the start window opened";
    const std::string player = Read("Ada.dat");
    ASSERT_EQ(player.size(), 206u);
    EXPECT_EQ(IntAt(player, 90), 1);
    EXPECT_EQ(IntAt(player, 94), 1);
    EXPECT_EQ(IntAt(player, 98), 0);
}

// The first rodent of a relaxed level shows its hint in the small window and sets its flag
// (id 14, offset 56 of the level messages' 156-byte record between the markers 66666666 and
// 77777777); the second shows nothing. In expert mode nothing shows and the record stays 0.
TEST_F(GameFile, TheFirstRodentsHintIsOneFlagInTheLevelMessagesRecord) {
    TipsText = TextTable("[TEXT]\nIngame #15\nA rodent!\nChase it off.\n");
    for (const int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        LevelMessages = std::make_shared<TLevelMessages>();  // flags as a new run has them
        LevelMessages->Init();
        NewGame(mode);
        StartEntry(tc::kLevel23);
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        // 2.3's start message, closed as the player does.
        ASSERT_TRUE(LevelMessages->MessageWindow);
        ASSERT_EQ(LevelMessages->MessageWindow->Active, 1);
        LevelMessages->MessageWindow->Hide();
        ASSERT_EQ(Farm().rodents->Count(), 2u);
        // Every field sown, so each rodent finds one of its own.
        int fields = 0;
        for (const auto& [key, object] : *Farm().map->mapObjects) {
            if (const auto soil = std::dynamic_pointer_cast<TSoil>(object)) {
                soil->AddSpecial(1);
                ++fields;
            }
        }
        ASSERT_GE(fields, 2);
        // The rodents that have set off so far (one back at its wait still counts).
        std::set<const TRodent*> setOff;
        auto running = [&] {
            for (const auto& rodent : *Farm().rodents)
                if (rodent->rodentState != 0) setOff.insert(rodent.get());
            return int(setOff.size());
        };
        TMessageWindow& window = *LevelMessages->MessageWindow;
        int ticks = 0;
        while (running() == 0 && ticks++ < 1000) Farm().LogicRodents();
        ASSERT_EQ(running(), 1);
        EXPECT_EQ(window.Active, mode == 0 ? 1 : 0);
        if (mode == 0) {
            EXPECT_EQ(window.MessageType, 1);
            EXPECT_EQ(window.MessageIndex, TLevelMessages::CHECK_RODENT_ARRIVES);
            EXPECT_EQ(window.MessageHeader, u"A rodent!");
            EXPECT_EQ(window.MessagePositionY, 317);
            EXPECT_EQ(window.Menu->FindButton(u"ok")->y, TMessageWindow::kSmallButtonTop);
            window.Hide();
        }
        while (running() == 1 && ticks++ < 2000) Farm().LogicRodents();
        ASSERT_EQ(running(), 2);
        EXPECT_EQ(window.Active, 0) << "the next rodent shows nothing";

        SaveProfile();
        const std::string bytes = Read(ModeFile(mode));
        const size_t record = AfterMarker(bytes, 6);
        EXPECT_EQ(bytes.substr(record - 4, 4), std::string("\xaa\x40\xf9\x03", 4));
        ASSERT_LE(record + 160, bytes.size());
        EXPECT_EQ(bytes.substr(record + 156, 4), std::string("\x71\xcb\xa2\x04", 4));
        for (size_t at = 0; at < 156; at += 4) {
            EXPECT_EQ(IntAt(bytes, record + at), at == 56 && mode == 0 ? 1 : 0) << "offset " << at;
        }
    }
    TipsText.reset();
}

TEST_F(GameFile, AWrongFourthMarkerIsPrintedAndTheRestLoads) {
    const std::string good = NormalTwoThree();
    const size_t fourth = AfterMarker(good, 4) - 4;
    Write("Ada_n.sav", Put(good, fourth, 12345));
    const size_t printed = Console().size();
    ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
    const std::vector<String> console = Console();
    EXPECT_EQ(std::vector<String>(console.begin() + long(printed), console.end()),
              std::vector<String>{u"f4"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Farm().rodents->Count(), 2u) << "the play controller's record was read";
    EXPECT_EQ(Farm().dizeState, TFarmplay::dizeStateBeforeLevel);
    SaveProfile();
    EXPECT_EQ(Read("Ada_n.sav"), good) << "the rest read as written";
}

// The farm's records name their partners by key, and a load resolves them against the
// farm being read: not the one running when Continue was pressed, whose keys may be the
// very same, and also when there is none.
TEST_F(GameFile, AContinuedFarmsLinksNameItsOwnObjects) {
    using Soil = std::shared_ptr<TSoil>;
    // The cloud's and the waiting cat's strips, which the test campaign leaves out.
    for (const char* name : {"magicCloudIdle.png", "magicCloudRain1.png", "magicCloudRain2.png",
                             "catidle", "catanimmeow1.png", "catanimmeow2.png"}) {
        auto pixmap = plat::CreatePixmap(2, 2);
        imdb->AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), plat::FromUtf8(name), 0, 1);
    }
    const struct {
        const char* running;
        std::function<void()> before;
    } cases[] = {
        {"the saved farm itself", [] {}},
        {"another level's farm",
         [this] {
             NewGame(1);
             StartEntry(tc::kLevel12);
         }},
        {"no farm", [] { gameplay->farmplay.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.running);
        NewGame(1);
        StartEntry(tc::kLevel41);
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        TDizeMap& map = *Farm().map;
        std::vector<Soil> fields;
        TMapObjectRef barn;
        for (const auto& obj : map.StoreSnapshot()) {
            if (obj->objType == TMapObject::objTypeSoil)
                fields.push_back(std::static_pointer_cast<TSoil>(obj));
            if (obj->objType == TMapObject::objTypeBarn) barn = obj;
        }
        ASSERT_GE(fields.size(), 2u);
        ASSERT_TRUE(barn);
        // A cloud over the first field, an eating rodent on the second, a box on its way
        // from the barn to the first, and the cat waiting for milk with its eye on the rodent.
        Farm().mouseMapX = int(fields[0]->mx);
        Farm().mouseMapY = int(fields[0]->my);
        const auto cloud = std::static_pointer_cast<TMagicCloud>(
            map.AddObject(TMapObject::objTypeMagicCloud, fields[0]->mx, fields[0]->my, 0));
        ASSERT_EQ(cloud->associatedSoil.lock(), fields[0]);
        auto rodent = std::make_shared<TRodent>();
        rodent->Init(1000, 2000);
        rodent->rodentState = TRodent::rodentStateIdle;
        rodent->targetSoil = fields[1];
        fields[1]->rodent = rodent;
        Farm().rodents->Clear();
        Farm().rodents->AddLast(rodent);
        TItem& box = *Farm().container->items[0];
        box.itemState = TItem::itemStateInContainer;
        box.contents = TItem::contentsBox;
        box.contents2 = TItem::contents2Empty;
        box.goalObj = fields[0];
        box.sourceObj = barn;
        ASSERT_TRUE(Farm().cat);
        Farm().cat->rodentTarget = rodent;
        Farm().cat->catState = TCat::catStateWantsMilk;
        map.AddObject(TMapObject::objTypeCatObject, 18, 5, 0);
        SaveProfile();
        const std::string saved = Read("Ada_n.sav");
        const String cloudKey = cloud->key, eatenKey = fields[1]->key, wateredKey = fields[0]->key,
                     barnKey = barn->key;

        // The other farm's level start saves over the file; the player's file is put back.
        c.before();
        Write("Ada_n.sav", saved);
        const auto other = gameplay->farmplay;
        ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
        ASSERT_NE(gameplay->farmplay, other);
        TDizeMap& again = *Farm().map;
        const auto find = [&again](const String& key) {
            return again.mapObjects->ValueForKey(key);
        };
        const auto loadedCloud = std::static_pointer_cast<TMagicCloud>(find(cloudKey));
        ASSERT_TRUE(loadedCloud);
        EXPECT_EQ(loadedCloud->associatedSoil.lock(), find(wateredKey));
        TItem& loadedBox = *Farm().container->items[0];
        EXPECT_EQ(loadedBox.goalObj, find(wateredKey));
        EXPECT_EQ(loadedBox.sourceObj, find(barnKey));
        ASSERT_EQ(Farm().rodents->Count(), 1u);
        const auto loadedRodent = Farm().rodents->First();
        EXPECT_EQ(loadedRodent->TargetSoil(), find(eatenKey));
        EXPECT_EQ(std::static_pointer_cast<TSoil>(find(eatenKey))->Rodent(), loadedRodent);
        ASSERT_TRUE(Farm().cat);
        EXPECT_EQ(Farm().cat->rodentTarget.lock(), loadedRodent);
        EXPECT_EQ(Farm().cat->catState, TCat::catStateWantsMilk) << "its waiting cat was found";
    }
}

TEST_F(GameFile, EachSaveInExtraModeKeepsThePreviousFileAsItsBackup) {
    NewGame(4);
    StartEntry(tc::kLevel11);
    const std::string first = Read("Ada_x.sav");
    Progress().Score = 999;
    SaveProfile();
    EXPECT_EQ(Read("Ada_x.bak"), first);
    const std::string second = Read("Ada_x.sav");
    SaveProfile();
    EXPECT_EQ(Read("Ada_x.bak"), second);
}

// Every damage the writer never produces: "Corrupt Save Game", nothing taken over, the
// file left alone, and the next save writes what it would have written before.
TEST_F(GameFile, ADamagedGameFileIsReportedAndChangesNothing) {
    const std::string good = NormalTwoThree();
    const size_t count = gameplay->ScreenList->List->Count();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut before its end integer", good.substr(0, good.size() - 4)},
        {"cut in its sections", good.substr(0, good.size() / 2)},
        {"end integer not 2", Put(good, good.size() - 4, 3)},
        {"campaign index below 0", Put(good, kIndexAt, -1)},
        {"campaign index at the list's count", Put(good, kIndexAt, int32_t(count))},
        {"month 0", Put(good, kMonthAt, 0)},
        {"month 6", Put(good, kMonthAt, 6)},
        {"year 0", Put(good, kYearAt, 0)},
        {"seed bag 16", Put(good, kSeedsAt + 4, 16)},
        {"seed bag -1", Put(good, kSeedsAt + 24, -1)},
        {"stock -1", Put(good, kStockAt + 28, -1)},
        {"crops 7", Put(good, kCropsAt, 7)},
        {"makers 8", Put(good, kMakersAt, 8)},
        {"animals 5", Put(good, kAnimalsAt, 5)},
        {"magic 7", Put(good, kMagicAt, 7)},
        {"magic -1", Put(good, kMagicAt, -1)},
        {"cat flag 2", Put(good, kCatAt, 2)},
        {"watering flag -1", Put(good, kWaterAt, -1)},
        {"start-window flag 2", Put(good, kShownAt, 2)},
        {"running level's time -1", Put(good, AfterMarker(good, 1), -1)},
        {"farm map's count off by one",
         Put(good, AfterMarker(good, 3), IntAt(good, AfterMarker(good, 3)) + 1)},
        {"play state 99", Put(good, AfterMarker(good, 4), 99)},
        {"hint flag 2", Put(good, AfterMarker(good, 6), 2)},
        {"level 6", Put(good, kChapterAt - 4, 6)},
        {"chapter 9", Put(good, kChapterAt, 9)},
        {"chapter -1", Put(good, kChapterAt, -1)},
        {"heroine presence 2", Put(good, AfterMarker(good, 2), 2)},
        {"tutorial step -2", Put(good, AfterMarker(good, 5), -2)},
        {"tutorial step past the no-tutorial mark", Put(good, AfterMarker(good, 5), 1000)},
        {"no first integer", std::string()},
        {"first integer not 1", Put(good, 0, 7)},
    };
    // A game in progress elsewhere: 1.2 of a normal game, its start window open.
    NewGame(1);
    StartEntry(tc::kLevel12);
    const std::string before = Read("Ada_n.sav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Ada_n.sav", c.bytes);
        const Kept kept = Keep();
        const size_t shown = Messages().size();
        const std::string backup = Read("Ada_n.bak");
        EXPECT_EQ(Continue(1), TGameFileLoad::Corrupt);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
        ExpectKept(kept);
        EXPECT_EQ(Read("Ada_n.sav"), c.bytes) << "the file is left alone";
        EXPECT_EQ(Read("Ada_n.bak"), backup) << "and so is its backup";
        SaveProfile();
        EXPECT_EQ(Read("Ada_n.sav"), before) << "the next save is the one before";
    }
}

// Nothing the writer produces fails: a heroine presence of 0 keeps the controller's
// heroine, and a file whose play state held a window reopens it.
TEST_F(GameFile, AHeroinePresenceOfZeroKeepsTheNewHeroine) {
    std::string bytes = NormalTwoThree();
    const size_t presence = AfterMarker(bytes, 2);
    ASSERT_EQ(IntAt(bytes, presence), 1);
    // The heroine's record is her state alone while she is not busy with an object.
    bytes.erase(presence, 8);
    bytes.insert(presence, Le32(0));
    Write("Ada_n.sav", bytes);
    ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
    ASSERT_TRUE(Farm().player);
    EXPECT_EQ(Farm().player->playerState, TPlayer::playerStateEntrance);
}

TEST_F(GameFile, ANewGameStartsAfreshAndLeavesTheOldFileUntilTheFirstSave) {
    NormalTwoThree();
    ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
    ASSERT_EQ(isLoadingOldGame, 1);
    gameplay->LogicSetNextScreen();
    ASSERT_TRUE(gameplay->ScreenList->CurrentScreen);
    const std::string old = Read("Ada_n.sav");
    const auto farm = gameplay->farmplay;
    const auto game = Record().savegame;

    ClearForNewGame();
    EXPECT_EQ(Progress().ScreenListIndex, 0);
    EXPECT_FALSE(gameplay->ScreenList->CurrentScreen);
    EXPECT_EQ(isLoadingOldGame, 0);
    EXPECT_NE(gameplay->farmplay, farm);
    EXPECT_NE(Record().savegame, game);
    EXPECT_EQ(Progress().Score, 10000);
    EXPECT_EQ(Record().hasUnsavedGameplay, 1);
    EXPECT_EQ(gameplay->JustStartedNewGame, 1);
    EXPECT_EQ(Farm().map->mapCount, 6) << "the starting farm";
    EXPECT_EQ(Read("Ada_n.sav"), old);
    SaveProfile();
    EXPECT_EQ(Read("Ada_n.sav").size(), 126u);
}

// Continue that cannot load keeps the mode the title had.
TEST_F(GameFile, AContinueThatCannotLoadKeepsTheMode) {
    SaveProfile();
    Record().gameType = 3;
    EXPECT_EQ(LoadGameOfMode(1), TGameFileLoad::Missing);
    EXPECT_EQ(Record().gameType, 3);
    Write("Ada_n.sav", Le32(5));
    EXPECT_EQ(LoadGameOfMode(1), TGameFileLoad::Corrupt);
    EXPECT_EQ(Record().gameType, 3);
    Write("Ada.dat", Le32(5));
    EXPECT_EQ(LoadGameOfMode(1), TGameFileLoad::PlayerFileDamaged);
    EXPECT_EQ(Record().gameType, 3);
}

// Switching to a player whose file is damaged starts that player from a fresh record:
// the last player's progress is not saved under the new name.
TEST_F(GameFile, ASwitchToAPlayerWithADamagedFileSavesThatPlayersFreshProgress) {
    NormalTwoThree();
    Record().unlockedFreeMode = 1;
    SaveProfile();
    Write("Bob.dat", "damaged");
    Game->ProfileName = u"Ada";
    QMPlayerList list;
    list.Strings = {u"Ada", u"Bob"};
    list.Index = 1;
    ASSERT_EQ(list.OKClick(), 1);
    EXPECT_EQ(currentProfile->Name, u"Bob");
    EXPECT_EQ(Messages().back(), u"The player file is damaged.");
    EXPECT_EQ(Record().unlockedFreeMode, 0);
    EXPECT_EQ(Record().gameType, -1);
    EXPECT_EQ(Record().UnlockedComicStrips[0], 0);
    currentProfile->Save();
    const std::string bob = Read("Bob.dat");
    ASSERT_EQ(bob.size(), 206u);
    EXPECT_EQ(IntAt(bob, 14), 0);
    EXPECT_EQ(IntAt(bob, 90), 0);
    EXPECT_FALSE(fs::exists(Profiles() / "Bob_n.sav"));
}

// A session as a player plays it, saving where the game saves; every file it writes
// loads and saves back the same bytes. With BWD_GAME_FILE_SEEDS set to a folder, the
// files also go there as seeds of the game-file fuzz target (the mode's byte first).
TEST_F(GameFile, EveryFileASessionWritesLoadsAndSavesBackTheSame) {
    std::vector<std::pair<int, std::string>> written;
    const auto saved = [&](int mode) {
        SaveProfile();
        written.emplace_back(mode, Read(ModeFile(mode)));
    };
    const auto next = [this](int entry) {
        Progress().hasShownLevelStartWindow = 0;
        StartEntry(entry);
    };
    for (const int mode : {0, 1, 2, 4}) {
        SCOPED_TRACE(mode);
        NewGame(mode);
        saved(mode);         // the new game at index 0
        next(tc::kLevel11);  // the start window's save (1.1 starts at once)
        written.emplace_back(mode, Read(ModeFile(mode)));
        saved(mode);  // the title's save in the middle of 1.1
        next(tc::kLevel12);
        written.emplace_back(mode, Read(ModeFile(mode)));
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        saved(mode);  // under way
        gameplay->RoundEndWindow->Show();
        saved(mode);  // the level-complete window open
        Progress().ScreenListIndex = tc::kComic2;
        saved(mode);  // between two levels
        next(tc::kLevel23);
        written.emplace_back(mode, Read(ModeFile(mode)));
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        gameplay->RoundFailedWindow->Show();
        saved(mode);  // the failed window open
        next(tc::kLevel41);
        written.emplace_back(mode, Read(ModeFile(mode)));
        gameplay->RoundStartWindow->Hide();
        Farm().ShownRoundStart();
        gameplay->CustomerListWindow->Show();
        saved(mode);  // the customer list open, the cat on the farm
    }
    NewGame(3);
    gameplay->LogicSetNextScreen();
    saved(3);
    Progress().Score = 1234;
    Progress().currentMonth = 3;
    saved(3);

    const char* seeds = std::getenv("BWD_GAME_FILE_SEEDS");
    int n = 0;
    for (const auto& [mode, bytes] : written) {
        SCOPED_TRACE(std::to_string(mode) + " file " + std::to_string(n));
        Write(ModeFile(mode), bytes);
        MakeCurrent(u"Ada");
        ASSERT_EQ(Continue(mode), TGameFileLoad::Loaded);
        SaveProfile();
        EXPECT_EQ(Read(ModeFile(mode)), bytes);
        if (seeds) {
            std::ofstream(fs::path(seeds) / ("session_" + std::to_string(n) + ".sav"),
                          std::ios::binary)
                << char(mode) << bytes;
        }
        ++n;
    }
}

std::string PutFloat(std::string bytes, size_t offset, float value) {
    return Put(std::move(bytes), offset, std::bit_cast<int32_t>(value));
}

// A fresh relaxed save of 1.1, the starting farm just laid out.
class RelaxedStart : public GameFile {
protected:
    std::string RelaxedOneOne() {
        NewGame(0);
        StartEntry(tc::kLevel11);
        return Read("Ada_r.sav");
    }
};

// A timeline that is not a finite count of 0 or more is a damaged record (here the
// play state's spell-point timer): the file is refused as a whole, left as it was.
TEST_F(RelaxedStart, ATimelineOfNaNInfinityOrBelowZeroIsACorruptSaveGame) {
    const std::string good = NormalTwoThree();
    // The spell points' timer, after the play state's five values: its counter at 8,
    // its first phase length at 36.
    const size_t timer = AfterMarker(good, 4) + 20;
    ASSERT_EQ(IntAt(good, timer), 1) << "present";
    ASSERT_GE(IntAt(good, timer + 32), 1) << "with a phase";
    const size_t counter = timer + 8, length = timer + 36;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length NaN (00 00 c0 7f)", Put(good, length, int32_t(0x7fc00000))},
        {"length -NaN", PutFloat(good, length, -nan)},
        {"length -1", PutFloat(good, length, -1.0f)},
        {"length -infinite", PutFloat(good, length, -inf)},
        {"counter infinite", PutFloat(good, counter, inf)},
        {"counter -0.5", PutFloat(good, counter, -0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Ada_n.sav", c.bytes);
        const size_t shown = Messages().size();
        EXPECT_EQ(Continue(1), TGameFileLoad::Corrupt);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
        EXPECT_EQ(Read("Ada_n.sav"), c.bytes) << "the file is left as it was";
    }
    // The same bytes as the game wrote them load.
    Write("Ada_n.sav", good);
    EXPECT_EQ(Continue(1), TGameFileLoad::Loaded);
}

// The campaign state's bounds, each at what a game can reach and just past it.
TEST_F(GameFile, MoneyYearAndBonusStockLoadUpToWhatAGameReaches) {
    const std::string good = NormalTwoThree();
    const struct {
        const char* what;
        size_t at;
        int32_t inside, outside;
    } bounds[] = {
        {"money", kScoreAt, 0, -1},
        {"money at the lowest integer", kScoreAt, 2'000'000'000, INT32_MIN},
        {"year", kYearAt, TSaveGame::kMaxYear, TSaveGame::kMaxYear + 1},
        {"year at the highest integer", kYearAt, 1, INT32_MAX},
        {"milk stock", kStockAt, TSaveGame::kMaxBonusStock, TSaveGame::kMaxBonusStock + 1},
        {"crop stock at the highest integer", kStockAt + 28, 0, INT32_MAX},
    };
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.what);
        const std::string inside = Put(good, b.at, b.inside);
        Write("Ada_n.sav", inside);
        ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
        SaveProfile();
        EXPECT_EQ(IntAt(Read("Ada_n.sav"), b.at), b.inside) << "kept as it was";
        const std::string outside = Put(good, b.at, b.outside);
        Write("Ada_n.sav", outside);
        const size_t shown = Messages().size();
        EXPECT_EQ(Continue(1), TGameFileLoad::Corrupt);
        EXPECT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Read("Ada_n.sav"), outside);
    }
}

// A player with expert and free mode unlocked, trophies 1 to 3 won, a relaxed game
// saved, and then the player file damaged (trophy 16's flag 7). The load refuses it;
// New game's first save keeps it beside itself, starts a new one and leaves a notice
// once; every other file of the profile stays as it was.
TEST_F(RelaxedStart, ARefusedPlayerFileIsKeptBesideItselfBeforeTheFirstSaveOverIt) {
    Record().unlockedExpertMode = Record().unlockedFreeMode = 1;
    for (int trophy = 1; trophy <= 3; ++trophy) Record().TrophiesList[size_t(trophy)] = 1;
    RelaxedOneOne();
    Write("Bob.dat", Read("Ada.dat"));
    const std::string damaged = Put(Read("Ada.dat"), 86, 7);
    Write("Ada.dat", damaged);
    // A file kept from an earlier damage is never written over.
    Write("Ada.dat.damaged", "kept before");
    const auto profile = [this] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(Profiles()))
            files[e.path().filename().string()] = Read(e.path().filename().string());
        return files;
    };
    const auto before = profile();

    MakeCurrent(u"Ada");
    EXPECT_EQ(LoadProfile(), 0);
    EXPECT_EQ(Messages().back(), u"The player file is damaged.");
    EXPECT_EQ(Read("Ada.dat"), damaged) << "the load leaves it alone";
    EXPECT_EQ(TakeSaveNotice(), String()) << "nothing is written over yet";

    NewGame(0);
    StartEntry(tc::kLevel11);
    EXPECT_EQ(TakeSaveNotice(), u"The damaged file is kept as:\nAda.dat.damaged.2");
    EXPECT_EQ(TakeSaveNotice(), String()) << "told once";
    EXPECT_EQ(Read("Ada.dat.damaged.2"), damaged) << "kept byte for byte";
    const std::string fresh = Read("Ada.dat");
    ASSERT_EQ(fresh.size(), 206u);
    EXPECT_EQ(IntAt(fresh, 10), 0) << "the record as it was before the refused load";
    auto after = profile();
    for (const char* written : {"Ada.dat", "Ada.dat.damaged.2", "Ada_r.sav", "Ada_r.bak"})
        after.erase(written);
    auto unchanged = before;
    for (const char* written : {"Ada.dat", "Ada_r.sav", "Ada_r.bak"}) unchanged.erase(written);
    EXPECT_EQ(after, unchanged) << "the rest of the profile byte for byte";

    // The next saves write the new file and keep nothing more.
    StartEntry(tc::kLevel12);
    EXPECT_EQ(TakeSaveNotice(), String());
    EXPECT_FALSE(fs::exists(Profiles() / "Ada.dat.damaged.3"));
}

TEST_F(GameFile, TheTutorialsRecordRestartsItsStepOrLeavesTheTutorialOff) {
    std::string script;
    for (int i = 1; i <= 43; ++i)
        script += "OBJECT=s" + std::to_string(i) + ",,10,20,Tutorial,20,0,0,1,2,,end\n";
    Tutorial->ReadScript(*StreamOf(script));
    Delta = 1.0f;
    NewGame(1);
    StartEntry(tc::kLevel11);
    ASSERT_EQ(Tutorial->CurrentMessageIndex, 1);
    while (Tutorial->CurrentMessageIndex < 12) Tutorial->NextBubble();
    // Step 12's bubble has been shown and has faded out again.
    const auto bubble = Tutorial->CurrentMessage->Bubble;
    for (int i = 0; i < 100; ++i) Tutorial->Logic();
    bubble->FadeOut();
    for (int i = 0; i < 100; ++i) Tutorial->Logic();
    ASSERT_EQ(bubble->HasFadedOut, 1);
    SaveProfile();
    const std::string bytes = Read("Ada_n.sav");
    const size_t at = AfterMarker(bytes, 5);
    EXPECT_EQ(bytes.substr(at - 4, 8), std::string("\xE3\xB5\x4F\x03\x0B\x00\x00\x00", 8));

    Tutorial->Init(0);
    ASSERT_EQ(Continue(1), TGameFileLoad::Loaded);
    EXPECT_EQ(Tutorial->CurrentMessageIndex, 12);
    EXPECT_EQ(Tutorial->Active, 1);
    EXPECT_EQ(Tutorial->CurrentMessage->Bubble, bubble);
    EXPECT_EQ(bubble->HasFadedOut, 0) << "from its beginning";
    EXPECT_EQ(bubble->FadeType, 0);
    ASSERT_TRUE(bubble->FadeAnimation) << "fading in again";

    const auto saved = TPlayShell::Current;
    TPlayShell::Current.reset();
    InstallPlayShellHook();
    for (const int32_t stored : {0x2B, -1}) {
        Write("Ada_n.sav", Put(bytes, at, stored));
        ASSERT_EQ(Continue(1), TGameFileLoad::Loaded) << stored;
        EXPECT_EQ(Tutorial->Active, 0) << stored;
        EXPECT_FALSE(Tutorial->CurrentMessage) << stored;
        EXPECT_EQ(TPlayShell::Current->TutorialLetsClickPass(), 1) << "every click works";
    }
    TPlayShell::Current = saved;
}

}  // namespace
}  // namespace camptest
