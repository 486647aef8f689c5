#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "framework/errors.h"
#include "framework/ini_file.h"
#include "pak_fixtures.h"
#include "resources/config_store.h"

namespace {

class ConfigStoreTest : public paktest::PakTest {
protected:
    void SetUp() override {
        PakTest::SetUp();
        ccGraphicalErrors = 0;
        ShowTimer = 1;
        FirstRun = 1;
        ConfigIni = std::make_shared<TIniFile>();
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
    FirstRun = 1;
    ConfigIniRead(folder);
    EXPECT_EQ(FirstRun, 0);
}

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

TEST_F(ConfigStoreTest, WithoutAFileNameNothingIsWritten) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path() / "user");
    ConfigIniUpdate();
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "user"));
}

TEST_F(ConfigStoreTest, AFolderThatCannotBeWrittenIsFatal) {
    ConfigIni->FileName = dir.P("missing/folder/config");
    EXPECT_THROW(ConfigIniUpdate(), plat::RuntimeError);
}

}  // namespace
