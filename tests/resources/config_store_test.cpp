/*
 * Checks how the two settings ShowTimer and FirstRun travel between their globals and config.ini.
 * ConfigIniRead takes the folder, sets the globals from the file and writes the file back, and
 * ConfigIniUpdate writes the globals to the file that ConfigIni names. The tests share these
 * globals, so each one begins from known values, and they change a global between two calls to see
 * which way a value went.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/errors.h"
#include "framework/ini_file.h"
#include "pak_fixtures.h"
#include "platform/system/recording_system.h"
#include "resources/config_store.h"
#include "tests/support/damaged_files.h"

namespace {

// Gives each test both flags at 1, a store that has no file name yet, and an empty user folder.
// TearDown swaps the store again, so no file name of a removed folder lives on in the global.
class ConfigStoreTest : public paktest::PakTest {
protected:
    void SetUp() override {
        PakTest::SetUp();
        ccGraphicalErrors = 0;
        ShowTimer = 1;
        FirstRun = 1;
        ConfigIni = std::make_shared<TIniFile>();
        // The slash at the end is needed, as the file name is put straight behind the folder.
        folder = dir.P("user/");
        std::filesystem::create_directories(dir.path() / "user");
    }
    void TearDown() override {
        ccGraphicalErrors = 1;
        ConfigIni = std::make_shared<TIniFile>();
        PakTest::TearDown();
    }
    String folder;
};

TEST_F(ConfigStoreTest, FirstRunCreatesTheFileAndTheExitClearsTheFlag) {
    ConfigIniRead(folder);
    EXPECT_EQ(dir.Read("user/config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=1\r\n");
    EXPECT_EQ(FirstRun, 1);
    EXPECT_EQ(ShowTimer, 1);
    FirstRun = 0;
    ConfigIniUpdate();
    EXPECT_EQ(dir.Read("user/config.ini"), "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
    // Set to 1 again, so that the 0 expected below can only have come from the file.
    FirstRun = 1;
    ConfigIniRead(folder);
    EXPECT_EQ(FirstRun, 0);
}

// The cases show the reading rules: a key that is absent keeps its start value 1, "abc" and a key
// without "=" read as 0, "1=2" reads as 1, and of a key given twice the last wins, so FIRSTRUN=0
// followed by FirstRun=7 gives 7. Other keys are gone after the update.
TEST_F(ConfigStoreTest, ReadingTakesKeysWithoutCaseAndRewritesTheTwoLines) {
    const struct {
        const char* file;
        int showTimer, firstRun;
        const char* rewritten;
    } cases[] = {
        {"firstrun=0\n", 1, 0, "SHOWTIMER=1\r\nFIRSTRUN=0\r\n"},
        {"SHOWTIMER=abc\r\nFIRSTRUN=0\r\n", 0, 0, "SHOWTIMER=0\r\nFIRSTRUN=0\r\n"},
        {"SHOWTIMER=2\r\n", 2, 1, "SHOWTIMER=2\r\nFIRSTRUN=1\r\n"},
        {"FIRSTRUN=1=2\r\n", 1, 1, "SHOWTIMER=1\r\nFIRSTRUN=1\r\n"},
        {"other=5\r\nFIRSTRUN=0\r\nFirstRun=7\r\nShowTimer\r\n", 0, 7,
         "SHOWTIMER=0\r\nFIRSTRUN=7\r\n"},
        {"", 1, 1, "SHOWTIMER=1\r\nFIRSTRUN=1\r\n"},
    };
    for (const auto& c : cases) {
        ShowTimer = 1;
        FirstRun = 1;
        dir.Write("user/config.ini", c.file);
        ConfigIniRead(folder);
        EXPECT_EQ(ShowTimer, c.showTimer) << c.file;
        EXPECT_EQ(FirstRun, c.firstRun) << c.file;
        // The start-up read writes the file back; the next update writes the globals.
        ConfigIniUpdate();
        EXPECT_EQ(dir.Read("user/config.ini"), c.rewritten) << c.file;
    }
}

// ConfigIniRead is not called, so the store has no name. The test moves into the empty folder
// first, because a file written under a bare relative name would land there and be seen.
TEST_F(ConfigStoreTest, WithoutAFileNameNothingIsWritten) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path() / "user");
    ConfigIniUpdate();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "user"));
}

// The parent folders do not exist, and the update must throw rather than lose the settings
// silently.
TEST_F(ConfigStoreTest, AFolderThatCannotBeWrittenIsFatal) {
    ConfigIni->FileName = dir.P("missing/folder/config");
    EXPECT_THROW(ConfigIniUpdate(), plat::RuntimeError);
}

// Every damage the store's file may come to: a missing one is made with both flags 1;
// a damaged one gives what it holds and is written back whole; one that cannot be read
// is reported with its path, the flags keep their start values, and neither the
// start-up nor the exit writes over it.
TEST_F(ConfigStoreTest, EachDamageToTheFileIsCreatedRewrittenOrHeld) {
    using bwdtest::Damage;
    const std::filesystem::path file = dir.path() / "user" / "config.ini";
    auto& system = *plat::RecordedSystem();
    for (const Damage damage : bwdtest::AllDamage()) {
        SCOPED_TRACE(bwdtest::Describe(damage));
        if (bwdtest::CannotMake(damage, "store")) continue;
        bwdtest::PutDamage(file, damage, "SHOWTIMER=0\r\nFIRSTRUN=0\r\n");
        // Taken after the damage is done, so it describes the damaged file that must be left
        // alone.
        const std::string before = bwdtest::Fingerprint(file);
        // Clears what earlier rounds reported, so the count of messages below belongs to this
        // damage only.
        system.ClearRecord();
        ShowTimer = 1;
        FirstRun = 1;
        ConfigIni = std::make_shared<TIniFile>();
        const uint64_t memory = bwdtest::PeakMemory();
        ConfigIniRead(folder);
        // The peak may rise by less than 16 MiB (16 << 20 bytes), so a huge file cannot have been
        // taken into memory whole.
        EXPECT_LT(bwdtest::PeakMemory() - memory, uint64_t(16) << 20) << "read whole";
        // The value differs from the start value 1, so an update that does write can be seen in
        // the file.
        FirstRun = 0;  // the exit
        ConfigIniUpdate();
        const bool unreadable = bwdtest::IsUnreadable(damage);
        if (!unreadable) {
            EXPECT_TRUE(system.Messages().empty());
            // Only the half file still yields SHOWTIMER=0. FIRSTRUN is 0 in either text because
            // the exit above set it.
            EXPECT_EQ(ShowTimer, damage == Damage::Half ? 0 : 1);
            EXPECT_EQ(dir.Read("user/config.ini"), damage == Damage::Half
                                                       ? "SHOWTIMER=0\r\nFIRSTRUN=0\r\n"
                                                       : "SHOWTIMER=1\r\nFIRSTRUN=0\r\n");
            continue;
        }
        ASSERT_EQ(system.Messages().size(), 1u);
        EXPECT_EQ(system.Messages()[0].text, u"Error loading file " + folder + u"config.ini");
        EXPECT_EQ(ShowTimer, 1);
        EXPECT_TRUE(ConfigIni->Held());
        EXPECT_EQ(bwdtest::Fingerprint(file), before) << "left alone";
        // The file is still the only entry, so no second file was left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    }

    // Of a huge file only the start is read: a line far beyond it is not taken.
    std::filesystem::remove_all(file);
    // Builds the file in three steps: a first line, a stretch up to the huge size, and a last line
    // at the very end. The second open needs the in flag, since opening for output alone would cut
    // the file to nothing.
    std::ofstream(file, std::ios::binary) << "FIRSTRUN=0\r\n";
    std::filesystem::resize_file(file, bwdtest::kHugeFileSize);
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::ate) << "\r\nSHOWTIMER=5\r\n";
    ShowTimer = 1;
    FirstRun = 1;
    ConfigIniRead(folder);
    EXPECT_EQ(FirstRun, 0);
    EXPECT_EQ(ShowTimer, 1);
}

}  // namespace
