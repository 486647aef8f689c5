#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/play_shell_hook.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/play_shell.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "platform/core/errors.h"
#include "platform/services.h"
#include "platform/system/recording_system.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"
#include "tests/campaign/campaign_fixture.h"
#include "tests/campaign/player_files.h"
#include "tests/framework/temp_dir.h"
#include "tests/support/damaged_files.h"
#include "tests/support/heroine_pictures.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

class PlainGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

// Counts the play shell's set-ups that loading a player runs.
class CountingShell : public TGamePlay {
public:
    int inits = 0;
    int Init() override { return ++inits; }
};

using camptest::IntAt;
using camptest::Le32;

class PlayerFileTest : public ::testing::Test, public camptest::PlayerFiles {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        ccGraphicalErrors = 0;
        Game = std::make_shared<PlainGame>();
        Game->ProfilePath = dir.P("profiles/");
        fs::create_directories(Profiles());
        GameText = std::make_shared<QMGameText>();
        GameText->ReadText(
            u"[TEXT]\nError loading save game\nThe player file is damaged.\n"
            u"[TEXT]\nCorrupt Save Game\nThe saved game is damaged.\n"
            u"[TEXT]\nCould Not Create File\nCannot write '\n"
            u"[TEXT]\nProgress Not Saved\nNot saved:\n");
        InstallPlayerFileHooks();
        // Reading a game file sets the farm up afresh, the heroine with her pictures.
        imdb = plat::New<QMImageDB>();
        bwdtest::RegisterHeroinePictures(*imdb);
        shell = std::make_shared<CountingShell>();
        gameplay = shell;
        MakeCurrent(u"Abc");
    }
    void TearDown() override {
        currentProfile.reset();
        gameplay.reset();
        QMProfile::PlayerFileSave = nullptr;
        QMProfile::PlayerFileLoad = nullptr;
        QMProfile::NewSaveData = nullptr;
        TGameProgress::Current = nullptr;
        TGameProgress::CurrentGameType = nullptr;
        TLevelMessages::PlayerUnlocks = nullptr;
        TScreenList::Screens = CampaignScreens{};
        GameText.reset();
        imdb.reset();
        Game.reset();
        ccGraphicalErrors = 1;
        plat::ShutdownPlatform();
    }
    fs::path Profiles() const override { return dir.path() / "profiles"; }
    TSaveData& Record() const { return *currentProfile->savedata; }
    // Every field the player file holds set to a value of its own.
    void FillRecord() const {
        TSaveData& r = Record();
        r.unlockedExpertMode = 1;
        r.unlockedFreeMode = 0;
        r.unlockedExtraMode = 1;
        for (int i = 0; i < TSaveData::kTrophySlots; ++i) r.TrophiesList[size_t(i)] = (i + 1) % 3;
        for (int i = 0; i < TSaveData::kComicStrips; ++i) r.UnlockedComicStrips[size_t(i)] = i % 2;
        r.trophies->lastItem = 300;
        r.trophies->numMilkStoredForAuction = 307;
        r.trophies->checkNewTrophies = -317;
    }

    fwtest::TempDir dir;
    std::shared_ptr<CountingShell> shell;
};

TEST_F(PlayerFileTest, ThePlayerFileIs206BytesWithEachFieldAtItsOffset) {
    FillRecord();
    Record().gameType = 3;  // a new player file is never accompanied by a game file
    EXPECT_EQ(SaveProfile(), 1);
    const std::string bytes = Read("Abc.dat");
    ASSERT_EQ(bytes.size(), 206u);
    EXPECT_EQ(bytes.substr(0, 10), Le32(1) + "1.10\r\n");
    EXPECT_EQ(IntAt(bytes, 10), 1);
    EXPECT_EQ(IntAt(bytes, 14), 0);
    EXPECT_EQ(IntAt(bytes, 18), 1);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(IntAt(bytes, 22 + 4 * size_t(i)), (i + 1) % 3) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(IntAt(bytes, 90 + 4 * size_t(i)), i % 2) << i;
    EXPECT_EQ(IntAt(bytes, 130), 300);
    EXPECT_EQ(IntAt(bytes, 130 + 4 * 7), 307) << "numMilkStoredForAuction is the eighth";
    EXPECT_EQ(IntAt(bytes, 130 + 4 * 17), -317) << "checkNewTrophies is the last";
    EXPECT_EQ(IntAt(bytes, 202), 2);
    EXPECT_EQ(Record().gameType, -1);
    EXPECT_FALSE(fs::exists(Profiles() / "Abc_f.sav"));
    EXPECT_EQ(Record().hasUnsavedGameplay, 0);

    // Loaded into a fresh record, everything comes back.
    MakeCurrent(u"Abc");
    EXPECT_EQ(LoadProfile(), 1);
    EXPECT_EQ(Record().unlockedExpertMode, 1);
    EXPECT_EQ(Record().unlockedExtraMode, 1);
    EXPECT_EQ(Record().TrophiesList[16], 2);
    EXPECT_EQ(Record().TrophiesList[15], 1);
    EXPECT_EQ(Record().UnlockedComicStrips[9], 1);
    EXPECT_EQ(Record().UnlockedComicStrips[8], 0);
    EXPECT_EQ(Record().trophies->numMilkStoredForAuction, 307);
    EXPECT_EQ(Record().trophies->checkNewTrophies, -317);
    EXPECT_EQ(shell->inits, 1);
}

TEST_F(PlayerFileTest, AMissingPlayerFileIsCreatedAtOnce) {
    Record().gameType = 2;
    EXPECT_EQ(currentProfile->Load(), 0);
    EXPECT_EQ(Read("Abc.dat").size(), 206u);
    EXPECT_EQ(Record().gameType, -1);
    EXPECT_EQ(shell->inits, 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlayerFileTest, ADamagedPlayerFileIsReportedAndTakesNothingOver) {
    SaveProfile();
    const std::string good = Read("Abc.dat");
    // An earned flag beyond 0 (not won), 1 (won) and 2 (revealed).
    const auto flag = [&good](int trophy, int32_t value) {
        return good.substr(0, 22 + 4 * size_t(trophy)) + Le32(value) +
               good.substr(26 + 4 * size_t(trophy));
    };
    const std::string cases[] = {
        Le32(0) + good.substr(4),                       // wrong marker
        Le32(2) + good.substr(4), good.substr(0, 205),  // one byte short
        good.substr(0, 3),        std::string(),       flag(5, 3), flag(16, -1), flag(0, 1000),
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const std::string& damaged = cases[k];
        SCOPED_TRACE(k);
        MakeCurrent(u"Abc");
        FillRecord();
        Write("Abc.dat", damaged);
        const size_t before = Messages().size();
        EXPECT_EQ(LoadProfile(), 0);
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(), u"The player file is damaged.");
        EXPECT_EQ(Record().unlockedExpertMode, 1) << "the record keeps what it held";
        EXPECT_EQ(Record().TrophiesList[3], 1);
        EXPECT_EQ(Record().trophies->lastItem, 300);
        EXPECT_EQ(Read("Abc.dat"), damaged) << "the file is left alone";
    }
}

// Every damage a player file may come to, as loading the player meets it and as the
// play that follows saves: only a missing file is made afresh; a damaged one is
// reported; one that is there but cannot be read is reported with its path and held,
// so that nothing is written over it in this run. None of them is read whole.
TEST_F(PlayerFileTest, EachDamageToThePlayerFileIsCreatedReportedOrHeld) {
    using bwdtest::Damage;
    FillRecord();
    SaveProfile();
    const std::string good = Read("Abc.dat");
    const fs::path file = Profiles() / "Abc.dat";
    const String path = Game->ProfilePath + u"Abc.dat";
    for (const Damage damage : bwdtest::AllDamage()) {
        SCOPED_TRACE(bwdtest::Describe(damage));
        if (bwdtest::CannotMake(damage, "player file")) continue;
        bwdtest::PutDamage(file, damage, good);
        const std::string before = bwdtest::Fingerprint(file);
        const uint64_t memory = bwdtest::PeakMemory();
        MakeCurrent(u"Abc");
        Record().gameType = 1;
        const size_t shown = Messages().size();
        EXPECT_EQ(LoadProfile(), 0);
        EXPECT_LT(bwdtest::PeakMemory() - memory, uint64_t(16) << 20) << "read whole";
        const bool unreadable = bwdtest::IsUnreadable(damage);
        if (damage == Damage::Missing) {
            EXPECT_EQ(Messages().size(), shown);
            EXPECT_EQ(Read("Abc.dat").size(), 206u) << "created at once";
            EXPECT_EQ(Record().gameType, -1);
            continue;
        }
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back(), unreadable ? u"The player file is damaged.\n" + path
                                                : String(u"The player file is damaged."));
        EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the load left it alone";
        if (!unreadable) continue;  // a damaged file is the player's to mend or delete

        // The play goes on, and its saves write nothing over the file, nor a game file:
        // the play stays unsaved.
        Record().unlockedFreeMode = 1;
        Record().hasUnsavedGameplay = 1;
        EXPECT_EQ(currentProfile->Save(), 0);
        EXPECT_EQ(Record().hasUnsavedGameplay, 1);
        EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the save left it alone";
        EXPECT_FALSE(fs::exists(Profiles() / "Abc_n.sav"));
        EXPECT_EQ(std::distance(fs::directory_iterator(Profiles()), {}), 1) << "nothing beside it";

        // Once it reads again, it is the player's file as before.
        bwdtest::PutDamage(file, Damage::Missing, good);
        std::ofstream(file, std::ios::binary) << good;
        MakeCurrent(u"Abc");
        EXPECT_EQ(LoadProfile(), 1);
        EXPECT_EQ(Record().unlockedFreeMode, 0);
        SaveProfile();
        EXPECT_EQ(Read("Abc.dat"), good);
    }
}

// The flags a player file holds, each at a value the game writes and one it never does:
// the whole file is refused for the one, and loads for the other.
TEST_F(PlayerFileTest, UnlockAndEarnedFlagsLoadOnlyWithTheValuesTheGameWrites) {
    SaveProfile();
    const std::string good = Read("Abc.dat");
    const struct {
        const char* what;
        size_t at;
        int32_t inside, outside;
    } flags[] = {
        {"expert mode", 10, 1, 2},
        {"free mode", 14, 1, -1},
        {"extra mode", 18, 1, 7},
        {"trophy 1 revealed", 26, 2, 3},
        {"trophy 16", 86, 1, 7},
        {"comic strip 1", 90, 1, 2},
        {"comic strip 10", 126, 1, INT32_MIN},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.what);
        std::string bytes = good;
        bytes.replace(f.at, 4, Le32(f.inside));
        Write("Abc.dat", bytes);
        MakeCurrent(u"Abc");
        const size_t shown = Messages().size();
        EXPECT_EQ(LoadProfile(), 1);
        EXPECT_EQ(Messages().size(), shown);
        SaveProfile();
        EXPECT_EQ(Read("Abc.dat"), bytes) << "written back as it was";
        bytes.replace(f.at, 4, Le32(f.outside));
        Write("Abc.dat", bytes);
        MakeCurrent(u"Abc");
        EXPECT_EQ(LoadProfile(), 0);
        EXPECT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Record().lastLoad, TGameFileLoad::PlayerFileDamaged);
    }
}

// A player file this user may not read (mode 000, the game's own file): it stays as it
// is, the first save tells the player once that the play is not saved and where the
// file is, play goes on and stays unsaved, and once the file is readable again the next
// save writes it, with what the file had earned and what this run earned. The totals
// over all games add the run's count to the file's, also when a later load held the
// file again, and a record that had read the file before it was held counts nothing
// twice.
TEST_F(PlayerFileTest, AnUnreadablePlayerFileIsToldOnceAndSavedOnceItReadsAgain) {
    Record().unlockedExpertMode = 1;
    Record().TrophiesList[2] = 1;
    Record().trophies->numBigItemsMade = 7;
    Record().trophies->totalPointsEarned = 1000;
    SaveProfile();
    const fs::path file = Profiles() / "Abc.dat";
    const String path = Game->ProfilePath + u"Abc.dat";
    constexpr size_t kBigItemsAt = 130 + 4 * 3, kPointsAt = 130 + 4 * 5;
    const bool ran = bwdtest::AsOrdinaryUser([&] {
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        ASSERT_EQ(::access(file.c_str(), R_OK), -1) << "the file must be unreadable";
        MakeCurrent(u"Abc");
        Record().gameType = 0;
        EXPECT_EQ(LoadProfile(), 0);
        ASSERT_EQ(Messages().size(), 1u);
        const std::string untouched = bwdtest::Fingerprint(file);

        // New game and its saves: one message, with the path, and nothing written.
        ClearForNewGame();
        Record().gameType = 0;
        Record().unlockedFreeMode = 1;
        Record().TrophiesList[5] = 1;
        Record().trophies->numBigItemsMade = 2;
        Record().trophies->totalPointsEarned = 250;
        for (int save = 0; save < 3; ++save) SaveProfile();
        ASSERT_EQ(Messages().size(), 2u);
        EXPECT_EQ(Messages().back(), u"Not saved:\n" + path);
        EXPECT_EQ(bwdtest::Fingerprint(file), untouched);
        EXPECT_FALSE(fs::exists(Profiles() / "Abc_r.sav"));
        EXPECT_EQ(Record().hasUnsavedGameplay, 1) << "the play is still to be saved";
        // Continue, tried while the file is still held, reports it again and changes
        // nothing of the record.
        EXPECT_EQ(LoadProfile(), 0);
        ASSERT_EQ(Messages().size(), 3u);
        SaveProfile();

        // The player mends the mode: the next save writes both files.
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        SaveProfile();
        EXPECT_EQ(Messages().size(), 3u);
        EXPECT_EQ(Record().hasUnsavedGameplay, 0);
        const std::string saved = Read("Abc.dat");
        ASSERT_EQ(saved.size(), 206u);
        EXPECT_EQ(IntAt(saved, 10), 1) << "the file's expert mode";
        EXPECT_EQ(IntAt(saved, 14), 1) << "this run's free mode";
        EXPECT_EQ(IntAt(saved, 22 + 4 * 2), 1) << "the file's trophy";
        EXPECT_EQ(IntAt(saved, 22 + 4 * 5), 1) << "this run's trophy";
        EXPECT_EQ(IntAt(saved, kBigItemsAt), 7 + 2);
        EXPECT_EQ(IntAt(saved, kPointsAt), 1000 + 250);
        EXPECT_EQ(Read("Abc_r.sav").size(), 126u);

        // Held again by a later load of the same record, which holds the file's totals;
        // mended, and read by the next load (Continue) before any save: the run's play
        // since is kept, and nothing counts twice.
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        EXPECT_EQ(LoadProfile(), 0);
        Record().trophies->totalPointsEarned += 50;
        Record().TrophiesList[9] = 1;
        Record().trophies->numMagicSpellsUsed = 4;
        SaveProfile();
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        Record().gameType = -1;
        EXPECT_EQ(LoadProfile(), 1);
        EXPECT_EQ(Record().trophies->totalPointsEarned, 1000 + 250 + 50);
        EXPECT_EQ(Record().trophies->numBigItemsMade, 7 + 2);
        EXPECT_EQ(Record().TrophiesList[9], 1) << "this run's trophy";
        EXPECT_EQ(Record().TrophiesList[2], 1) << "the file's trophy";
        EXPECT_EQ(Record().trophies->numMagicSpellsUsed, 0) << "the file's game's counter";
        SaveProfile();
        EXPECT_EQ(IntAt(Read("Abc.dat"), kPointsAt), 1000 + 250 + 50);
    });
    if (!ran) GTEST_SKIP() << "running as root without a way to become an ordinary user";
}

// A refused player file that the player mends before the first save over it (a copy
// put back): it is no longer damaged, so nothing is kept beside it and nobody is told;
// found by the save or read by Continue's load, it joins what the run earned.
TEST_F(PlayerFileTest, ARefusedPlayerFileMendedBeforeTheFirstSaveJoinsTheRecord) {
    Record().unlockedExpertMode = 1;
    Record().trophies->totalPointsEarned = 1000;
    SaveProfile();
    const std::string good = Read("Abc.dat");
    for (const bool load : {false, true}) {
        SCOPED_TRACE(load ? "read by Continue's load" : "found by the next save");
        Write("Abc.dat", "damaged");
        MakeCurrent(u"Abc");
        EXPECT_EQ(LoadProfile(), 0);
        Record().TrophiesList[4] = 1;
        Record().trophies->totalPointsEarned = 30;
        Write("Abc.dat", good);
        if (load) {
            EXPECT_EQ(LoadProfile(), 1);
        }
        SaveProfile();
        const std::string saved = Read("Abc.dat");
        EXPECT_EQ(IntAt(saved, 10), 1) << "the file's expert mode";
        EXPECT_EQ(IntAt(saved, 22 + 4 * 4), 1) << "the run's trophy";
        EXPECT_EQ(IntAt(saved, 130 + 4 * 5), 1000 + 30);
        EXPECT_FALSE(fs::exists(Profiles() / "Abc.dat.damaged"));
        EXPECT_EQ(TakeSaveNotice(), String());
    }
}

// A player file that the load refused or held and that the player deletes to mend it:
// the next save writes a new one from the record and the run's game with it, in the
// mode being played (no new player's file, which comes without a game).
TEST_F(PlayerFileTest, APlayerFileDeletedAfterTheLoadFoundItDamagedOrHeldSavesTheRunsGame) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> put;
    } cases[] = {
        {"refused", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "damaged"; }},
        {"held (a folder in its place)", [](const fs::path& f) { fs::create_directory(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Profiles() / "Abc.dat";
        fs::remove(file);
        fs::remove(Profiles() / "Abc_r.sav");
        c.put(file);
        MakeCurrent(u"Abc");
        EXPECT_EQ(LoadProfile(), 0);
        ClearForNewGame();
        Record().gameType = 0;
        Record().unlockedFreeMode = 1;
        fs::remove(file);
        SaveProfile();
        EXPECT_EQ(Record().gameType, 0) << "the mode being played stays";
        EXPECT_EQ(IntAt(Read("Abc.dat"), 14), 1);
        EXPECT_EQ(Read("Abc_r.sav").size(), 126u) << "the run's game";
    }
}

// A game file that cannot be read is reported with its path and held likewise, while
// the player file goes on being saved.
TEST_F(PlayerFileTest, AnUnreadableGameFileIsReportedAndHeld) {
    FillRecord();
    SaveProfile();
    fs::create_directories(Profiles() / "Abc_x.sav");
    Record().gameType = 4;
    EXPECT_EQ(LoadProfile(), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              u"The saved game is damaged.\n" + Game->ProfilePath + u"Abc_x.sav");
    EXPECT_EQ(Record().gameType, 4);
    Record().unlockedFreeMode = 1;
    SaveProfile();
    EXPECT_TRUE(fs::is_directory(Profiles() / "Abc_x.sav"));
    EXPECT_FALSE(fs::exists(Profiles() / "Abc_x.bak"));
    EXPECT_EQ(IntAt(Read("Abc.dat"), 14), 1) << "the player file is saved";

    // A game file bigger than any the game writes is damaged, and is not read.
    fs::remove(Profiles() / "Abc_x.sav");
    std::ofstream(Profiles() / "Abc_x.sav", std::ios::binary) << Le32(1) << "1.10\r\n";
    fs::resize_file(Profiles() / "Abc_x.sav", bwdtest::kHugeFileSize);
    const uint64_t memory = bwdtest::PeakMemory();
    EXPECT_EQ(LoadProfile(), 0);
    EXPECT_LT(bwdtest::PeakMemory() - memory, uint64_t(16) << 20) << "read whole";
    EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
}

TEST_F(PlayerFileTest, TheGameFileOfTheCurrentMode) {
    SaveProfile();
    // No game file of the mode: the mode is dropped.
    Record().gameType = 2;
    EXPECT_EQ(LoadProfile(), 0);
    EXPECT_EQ(Record().gameType, -1);

    // Saving in extra mode writes "_x.sav", and from the second save on its backup. A
    // game before its first campaign entry is the frame around the campaign state.
    Record().gameType = 4;
    Record().savegame->GameProgress->Score = 4321;
    SaveProfile();
    const std::string game = Read("Abc_x.sav");
    ASSERT_EQ(game.size(), 126u);
    EXPECT_EQ(game.substr(0, 10), Le32(1) + "1.10\r\n");
    EXPECT_EQ(IntAt(game, 122), 2);
    EXPECT_FALSE(fs::exists(Profiles() / "Abc_x.bak"));
    SaveProfile();
    EXPECT_EQ(Read("Abc_x.bak"), Read("Abc_x.sav"));
    EXPECT_EQ(Record().HaveGameplaySaves(), 1) << "only the extra-mode file exists";

    // Loading it keeps the campaign state object and fills it from the file.
    const TGameProgress* progress = Record().savegame->GameProgress.get();
    Record().savegame->GameProgress->Score = 0;
    EXPECT_EQ(LoadProfile(), 1);
    EXPECT_EQ(Record().hasUnsavedGameplay, 1);
    EXPECT_EQ(Record().savegame->GameProgress.get(), progress);
    EXPECT_EQ(progress->Score, 4321);

    // A game file with the wrong marker: reported, mode kept.
    Write("Abc_x.sav", Le32(7) + "1.10\r\n");
    EXPECT_EQ(LoadProfile(), 0);
    EXPECT_EQ(Messages().back(), u"The saved game is damaged.");
    EXPECT_EQ(Record().gameType, 4);
}

TEST_F(PlayerFileTest, HaveGameplaySavesLooksAtTheFiveGameFiles) {
    EXPECT_EQ(Record().HaveGameplaySaves(), 0);
    Write("Abc.sav", "x");  // no mode's suffix
    Write("Abc_r.bak", "x");
    Write("Other_n.sav", "x");
    EXPECT_EQ(Record().HaveGameplaySaves(), 0);
    for (const char* suffix : {"_r", "_n", "_e", "_f", "_x"}) {
        SCOPED_TRACE(suffix);
        Write(std::string("Abc") + suffix + ".sav", "x");
        EXPECT_EQ(Record().HaveGameplaySaves(), 1);
        fs::remove(Profiles() / (std::string("Abc") + suffix + ".sav"));
    }
}

TEST_F(PlayerFileTest, DeletingAPlayerRemovesOnlyThatPlayersGameFiles) {
    const char* suffixes[] = {"_r", "_n", "_e", "_f", "_x"};
    for (const char* s : suffixes) {
        for (const char* ext : {".sav", ".bak"}) {
            Write(std::string("Bob") + s + ext, "x");
            Write(std::string("Bobby") + s + ext, "x");
        }
    }
    Write("Bob.dat", "x");
    auto chooser = std::make_shared<QBPlayerManager>();
    chooser->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    chooser->ListBox->Strings = {u"Bob"};
    chooser->ListBox->SetIndex(0);
    CustomDeleteProfile(*chooser);
    for (const char* s : suffixes) {
        for (const char* ext : {".sav", ".bak"}) {
            EXPECT_FALSE(fs::exists(Profiles() / (std::string("Bob") + s + ext))) << s << ext;
            EXPECT_TRUE(fs::exists(Profiles() / (std::string("Bobby") + s + ext))) << s << ext;
        }
    }
    EXPECT_TRUE(fs::exists(Profiles() / "Bob.dat")) << "the chooser deletes the player file";
}

TEST_F(PlayerFileTest, AnUnwritablePlayerFileIsFatalWithItsPath) {
    fs::create_directories(Profiles() / "Abc.dat");  // a folder stands in the way
    try {
        SaveProfile();
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(error.Message(), u"Cannot write '" + Game->ProfilePath + u"Abc.dat'");
    }
}

// The campaign reaches the player's unlocks and trophy counters only through the hooks
// the record's owner installs.
TEST_F(PlayerFileTest, TheCampaignReachesTheCurrentPlayersUnlocksAndCounters) {
    ASSERT_TRUE(TLevelMessages::PlayerUnlocks);
    const auto [expert, freeMode] = TLevelMessages::PlayerUnlocks();
    EXPECT_EQ(expert, &Record().unlockedExpertMode);
    EXPECT_EQ(freeMode, &Record().unlockedFreeMode);

    struct Counter {
        const char* name;
        int32_t TTrophies::*field;
        bool map;   // reset when a chapter map below 3 opens
        bool game;  // reset at the end of a game
    };
    const Counter counters[] = {
        {"lastItem", &TTrophies::lastItem, false, true},
        {"lastItemCount", &TTrophies::lastItemCount, false, true},
        {"numIceCreamsInARow", &TTrophies::numIceCreamsInARow, false, true},
        {"numBigItemsMade", &TTrophies::numBigItemsMade, false, false},
        {"numEggsWithoutBeingPecked", &TTrophies::numEggsWithoutBeingPecked, false, true},
        {"totalPointsEarned", &TTrophies::totalPointsEarned, false, false},
        {"numCompletedOrdersInARow", &TTrophies::numCompletedOrdersInARow, false, true},
        {"numMilkStoredForAuction", &TTrophies::numMilkStoredForAuction, false, true},
        {"numEggsStoredForAuction", &TTrophies::numEggsStoredForAuction, false, true},
        {"numOrangesStoredForAuction", &TTrophies::numOrangesStoredForAuction, false, true},
        {"numIceCreamStoredForAuction", &TTrophies::numIceCreamStoredForAuction, false, true},
        {"numPiesStoredForAuction", &TTrophies::numPiesStoredForAuction, false, true},
        {"numSweatersStoredForAuction", &TTrophies::numSweatersStoredForAuction, false, true},
        {"numWoolStoredForAuction", &TTrophies::numWoolStoredForAuction, false, true},
        {"numFailedOrdersInThisGame", &TTrophies::numFailedOrdersInThisGame, true, true},
        {"numMagicSpellsUsed", &TTrophies::numMagicSpellsUsed, true, true},
        {"numPlantsDestroyedByRodents", &TTrophies::numPlantsDestroyedByRodents, true, true},
        {"checkNewTrophies", &TTrophies::checkNewTrophies, false, false},
    };
    ASSERT_EQ(std::size(counters), size_t(TTrophies::kCounters));
    ASSERT_TRUE(TScreenList::Screens.resetMapCounters);
    ASSERT_TRUE(TScreenList::Screens.resetGameCounters);
    for (const bool game : {false, true}) {
        TTrophies& t = *Record().trophies;
        int32_t value = 1;
        for (const Counter& c : counters) t.*c.field = value++;
        game ? TScreenList::Screens.resetGameCounters() : TScreenList::Screens.resetMapCounters();
        value = 1;
        for (const Counter& c : counters) {
            const bool reset = game ? c.game : c.map;
            EXPECT_EQ(t.*c.field, reset ? 0 : value) << c.name << (game ? " (game)" : " (map)");
            ++value;
        }
    }

    // A record without counters gets a cleared set; without a player nothing happens.
    Record().trophies.reset();
    TScreenList::Screens.resetMapCounters();
    ASSERT_TRUE(Record().trophies);
    currentProfile.reset();
    TScreenList::Screens.resetGameCounters();
    TScreenList::Screens.resetMapCounters();
    EXPECT_EQ(TLevelMessages::PlayerUnlocks(), (std::pair<int*, int*>{nullptr, nullptr}));
}

// The unlock word typed in play opens the three modes and comic strips 0 to 8 in the
// player's record, and the next player file written shows them; strip 9 stays for the
// story's end.
TEST_F(PlayerFileTest, TheUnlockWordTypedInPlayReachesTheNextPlayerFile) {
    TPlayShell::Current.reset();
    InstallPlayShellHook();
    TFarmplay farm;
    for (char ch : std::string("plivet")) {
        charQueue[size_t(charPut & 255)] = ch;
        ++charPut;
        farm.LogicCheats();
    }
    ASSERT_EQ(SaveProfile(), 1);
    const std::string bytes = Read("Abc.dat");
    ASSERT_EQ(bytes.size(), 206u);
    for (size_t at : {10u, 14u, 18u}) EXPECT_EQ(IntAt(bytes, at), 1) << "mode flag at " << at;
    for (int i = 0; i < TSaveData::kComicStrips; ++i)
        EXPECT_EQ(IntAt(bytes, 90 + 4 * size_t(i)), i <= 8 ? 1 : 0) << "comic strip " << i;
}

// A start message's unlocks reach the next player file: the expert flag at offset 10 and
// the free-mode flag at 14, each written 1 only by its own level while it is locked.
TEST_F(PlayerFileTest, AStartMessagesUnlockReachesTheNextPlayerFile) {
    struct Recorder : TLevelMessages {
        int ShowMessageWindow(int, const std::shared_ptr<QMImage>&, const String& text, int,
                              int) override {
            shown.push_back(plat::ToUtf8(text));
            return 0;
        }
        std::vector<std::string> shown;
    };
    TipsText = std::make_shared<QMGameText>();
    TipsText->ReadText(u"[TEXT]\nStartup #54\nExpert\n[TEXT]\nStartup #83\nFree\n");
    const struct {
        int chapter, level;
        int expertBefore, freeBefore;
        const char* shown;  // the text, or empty for no message
        int expertAfter, freeAfter;
    } cases[] = {
        {5, 4, 0, 0, "Expert", 1, 0},
        {5, 4, 1, 0, "", 1, 0},  // already unlocked: no message, no change
        {8, 3, 0, 0, "Free", 1, 1},
        {8, 3, 1, 1, "", 1, 1},
        {6, 2, 0, 0, "", 0, 0},  // no start message: nothing
    };
    for (int mode : {0, 2}) {  // the message follows the player's unlocks, not the mode
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.chapter) + "." + std::to_string(c.level) + " mode " +
                         std::to_string(mode));
            MakeCurrent(u"Abc");
            Record().gameType = mode;
            Record().unlockedExpertMode = c.expertBefore;
            Record().unlockedFreeMode = c.freeBefore;
            Record().savegame = std::make_shared<TSaveGame>();
            Record().savegame->GameProgress->CurrentChapter = c.chapter;
            Record().savegame->GameProgress->CurrentLevel = c.level;
            Recorder messages;
            messages.Init();
            messages.CheckStartupMessage();
            EXPECT_EQ(messages.shown.empty() ? "" : messages.shown[0], c.shown);
            Record().gameType = -1;  // the player file alone
            ASSERT_EQ(SaveProfile(), 1);
            const std::string bytes = Read("Abc.dat");
            ASSERT_EQ(bytes.size(), 206u);
            EXPECT_EQ(bytes.substr(10, 4), Le32(c.expertAfter));
            EXPECT_EQ(bytes.substr(14, 4), Le32(c.freeAfter));
        }
    }
    TipsText.reset();
}

// The running mode the campaign sees is the record's, and -1 (none) without a player.
TEST_F(PlayerFileTest, TheRunningModeIsTheRecordsAndNoneWithoutAPlayer) {
    EXPECT_EQ(TGameProgress::RunningGameType(), -1) << "a new record plays no mode";
    Record().gameType = 2;
    EXPECT_EQ(TGameProgress::RunningGameType(), 2);
    currentProfile.reset();
    EXPECT_EQ(TGameProgress::RunningGameType(), -1);
    EXPECT_EQ(TGameProgress::Running(), nullptr);
}

}  // namespace
