// A save cut off by the end of the process, at any step of any of the game's stores: the
// player file, the game file and its ".bak", the three high-score tables, the settings
// file and the config store. Each file is then the whole old or the whole new version,
// and the game loads them all without a message. The player file and the game file are
// two saves, not one: a cut between them leaves the new player file beside the previous
// game file, and both load.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "campaign/high_score_list.h"
#include "framework/ini_file.h"
#include "platform/io/save.h"
#include "resources/config_store.h"
#include "tests/campaign/game_file_fixture.h"

namespace camptest {
namespace {

using Snapshot = std::map<std::string, std::string>;  // file name -> bytes

// The versions each file may hold while the game saves A and B in turn; the backup is a
// copy of whichever game file was there.
std::map<std::string, std::set<std::string>> Versions(const std::vector<Snapshot>& shots) {
    std::map<std::string, std::set<std::string>> known;
    for (const Snapshot& shot : shots) {
        for (const auto& [name, bytes] : shot) known[name].insert(bytes);
        known["Ada_n.bak"].insert(shot.at("Ada_n.sav"));
    }
    return known;
}

class KillDuringSaveTest : public GameFileTest {
protected:
    void SetUp() override {
        GameFileTest::SetUp();
        static const char16_t* const kModes[] = {u"relaxed", u"normal", u"expert"};
        for (int i = 0; i < 3; ++i) {
            tables[i] = std::make_shared<TBramblewickDizeHighScoreList>();
            tables[i]->Create(kModes[i], 10);
            tables[i]->CreateDefault();
        }
        Game->Ini->FileName = dir.P("profiles/settings");
        ConfigIni = std::make_shared<TIniFile>();
        ConfigIni->FileName = dir.P("profiles/config");
        NewGame(1);
    }
    void TearDown() override {
        ConfigIni.reset();
        GameFileTest::TearDown();
    }

    // Version v of everything the stores keep.
    void Become(int v) {
        Progress().Score = 1000 + v;
        Record().unlockedFreeMode = v % 2;
        Record().hasUnsavedGameplay = 1;
        for (auto& table : tables) {
            table->Clear();
            for (int k = 0; k < 10; ++k) table->Add(u"Empty", 0);
            table->Insert(u"Ada", 500 + v);
        }
        Game->SoundVolume = 40 + v;
        ShowTimer = v % 2;
    }
    void SaveAll() {
        SaveProfile();
        for (auto& table : tables) table->Save();
        Game->IniUpdate(0);
        ConfigIniUpdate();
    }
    Snapshot Files() const {
        Snapshot files;
        for (const auto& entry : fs::directory_iterator(Profiles()))
            files[entry.path().filename().string()] = Read(entry.path().filename().string());
        return files;
    }

    // Every file is one of the known versions of that file; none is missing, none added
    // but the temporary files of a cut save, which the start-up sweep removes.
    // Gives how many temporary files it swept.
    int ExpectWholeVersions(const std::map<std::string, std::set<std::string>>& known) {
        const int swept = plat::RemoveSaveLeftovers(plat::FromUtf8(Profiles().string()));
        const Snapshot now = Files();
        for (const auto& [name, versions] : known) {
            const auto it = now.find(name);
            if (it == now.end()) {
                ADD_FAILURE() << name << " is gone";
                continue;
            }
            EXPECT_TRUE(versions.count(it->second))
                << name << " is torn (" << it->second.size() << " bytes)";
        }
        EXPECT_EQ(now.size(), known.size()) << "a file that belongs to no store";
        return swept;
    }
    // The game reads every store back without a message.
    void ExpectEveryStoreLoads() {
        auto& system = dynamic_cast<plat::RecordingSystemServices&>(*plat::Platform().system);
        system.ClearRecord();
        MakeCurrent(u"Ada");
        LoadProfile();
        EXPECT_EQ(Continue(1), TGameFileLoad::Loaded);
        for (auto& table : tables) {
            EXPECT_EQ(table->Load(), 0);
            EXPECT_EQ(table->Count(), 10);
        }
        EXPECT_GT(Game->Ini->Read(), 0);
        EXPECT_EQ(ConfigIni->Read(), 2);
        EXPECT_TRUE(Messages().empty()) << plat::ToUtf8(Messages().front());
    }

    // Saves versions A and B in turn, each twice to show a save of the same play gives
    // the same bytes, and gives what each file may then hold.
    std::map<std::string, std::set<std::string>> SavedInTurn() {
        Become(0);
        SaveAll();
        Become(1);
        SaveAll();
        Become(0);
        SaveAll();
        const Snapshot a = Files();
        Become(1);
        SaveAll();
        const Snapshot b = Files();
        Become(0);
        SaveAll();
        EXPECT_EQ(Files(), a) << "saving the same play twice gives other bytes";
        for (const char* name : {"Ada.dat", "Ada_n.sav", "Ada_n.bak", "relaxed.hsdat",
                                 "normal.hsdat", "expert.hsdat", "settings.ini", "config.ini"}) {
            EXPECT_TRUE(a.count(name) && a.at(name) != b.at(name)) << name << " is not told apart";
        }
        return Versions({a, b});
    }

    std::shared_ptr<TBramblewickDizeHighScoreList> tables[3];
};

pid_t SaveInChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

TEST_F(KillDuringSaveTest, ACutAtAnyStepOfAnyStoreLeavesWholeFilesThatLoad) {
    const auto known = SavedInTurn();
    ASSERT_FALSE(HasFatalFailure());

    // Count the saves of one SaveAll, then cut the n-th of them at each of its steps.
    int saves = 0;
    plat::Platform().saveFault = [&](plat::SaveStep step, uint64_t) {
        saves += step == plat::SaveStep::Open;
        return false;
    };
    Become(1);
    SaveAll();
    plat::Platform().saveFault = nullptr;
    ASSERT_EQ(saves, 8) << "player file, backup, game file, three tables, settings, config";

    const std::pair<plat::SaveStep, uint64_t> steps[] = {
        {plat::SaveStep::Open, 0},        {plat::SaveStep::Write, 0},  {plat::SaveStep::Write, 256},
        {plat::SaveStep::Written, 0},     {plat::SaveStep::Synced, 0}, {plat::SaveStep::Renamed, 0},
        {plat::SaveStep::FolderSynced, 0}};
    for (int n = 1; n <= saves; ++n) {
        for (const auto& [at, offset] : steps) {
            SCOPED_TRACE(testing::Message() << "save " << n << ", step " << int(at));
            Become(0);
            SaveAll();
            const pid_t pid = SaveInChild([&, at = at, offset = offset] {
                int opened = 0;
                plat::Platform().saveFault = [&](plat::SaveStep step, uint64_t written) {
                    opened += step == plat::SaveStep::Open;
                    // Written and Synced are asked with the whole length: any offset.
                    const bool here =
                        step == at && (step != plat::SaveStep::Write || written == offset);
                    if (opened == n && here) raise(SIGKILL);
                    return false;
                };
                Become(1);
                SaveAll();
            });
            ASSERT_GT(pid, 0);
            int status = 0;
            waitpid(pid, &status, 0);
            // A small file has no second piece: that save ends without the cut.
            ExpectWholeVersions(known);
            ExpectEveryStoreLoads();
        }
    }
}

// A failing write (a full disk, a folder turned read-only) leaves each store's old file
// and takes the store's own error path; the game goes on.
TEST_F(KillDuringSaveTest, AFailingSaveLeavesEveryOldFile) {
    Become(0);
    SaveAll();
    SaveAll();
    const Snapshot a = Files();
    for (const plat::SaveStep failing : {plat::SaveStep::Open, plat::SaveStep::Write,
                                         plat::SaveStep::Written, plat::SaveStep::Synced}) {
        SCOPED_TRACE(int(failing));
        plat::Platform().saveFault = [&](plat::SaveStep step, uint64_t) { return step == failing; };
        Become(1);
        ccGraphicalErrors = 0;
        try {
            SaveAll();
        } catch (...) {
            // A store whose save is fatal says so through the game's error; the files stay.
        }
        plat::Platform().saveFault = nullptr;
        plat::RemoveSaveLeftovers(plat::FromUtf8(Profiles().string()));
        EXPECT_EQ(Files(), a);
        ExpectEveryStoreLoads();
    }
}

// A thousand kills at random moments of a child that saves over and over.
TEST_F(KillDuringSaveTest, AThousandRandomKillsLeaveWholeFilesThatLoad) {
    const auto known = SavedInTurn();
    ASSERT_FALSE(HasFatalFailure());

    // How long one round of saves takes here, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        Become(i % 2);
        SaveAll();
    }
    const auto round = (std::chrono::steady_clock::now() - start) / 4;
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(round * 3).count();

    std::mt19937 random(20261219);
    std::uniform_int_distribution<long> wait(0, std::max<long>(spread, 50));
    int cutMidway = 0;  // kills that left a temporary file: a save was cut off
    for (int kill = 0; kill < 1000; ++kill) {
        const pid_t pid = SaveInChild([&] {
            for (int v = 1;; v = 1 - v) {
                Become(v);
                SaveAll();
            }
        });
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        cutMidway += ExpectWholeVersions(known) > 0;
        if (HasFailure()) {
            ADD_FAILURE() << "after kill " << kill;
            return;
        }
        // Loading is the slow part: check it on a sample, and always at the end.
        if (kill % 50 == 0 || kill == 999) ExpectEveryStoreLoads();
    }
    EXPECT_GT(cutMidway, 100) << "the kills came mostly between saves";
}

}  // namespace
}  // namespace camptest
