// The settings file, its seed and the clean-exit markers across runs.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/ini_file.h"
#include "framework/program.h"
#include "platform/core/errors.h"
#include "platform/core/string_util.h"
#include "platform/system/instance_lock.h"
#include "platform/system/recording_system.h"
#include "tests/framework_media/media_test_support.h"
#include "tests/support/damaged_files.h"

namespace fs = std::filesystem;
using namespace mediatest;

namespace {

const char kFirstStart[] =
    "VERSION NO=0.1\r\n"
    "FULL SCREEN=1\r\n"
    "SOUND=1\r\n"
    "MUSIC=1\r\n"
    "SPEECH=1\r\n"
    "SOUND VOLUME=60\r\n"
    "MUSIC VOLUME=25\r\n"
    "SPEECH VOLUME=80\r\n"
    "FADE=1\r\n"
    "PARTICLES=80\r\n"
    "PORTAL SPLASH=0\r\n"
    "PORTAL SPLASH2=0\r\n"
    "INTRO=0\r\n"
    "VSYNC=1\r\n"
    "DRIVER=0\r\n"
    "SOUND DRIVER=OpenAL\r\n"
    "FULL SCREEN PROCESS PRIORITY=0\r\n"
    "FULL SCREEN THREAD PRIORITY=0\r\n"
    "WINDOWED PROCESS PRIORITY=0\r\n"
    "WINDOWED THREAD PRIORITY=0\r\n"
    "PROFILE NAME=\r\n"
    "REGION=0\r\n"
    "SUB-REGION=0\r\n";

// A seed as the game ships it: other values than the start-up's, a key the game does
// not know, and the player's name line.
const char kSeed[] =
    "VERSION NO=0.1\r\n"
    "FULL SCREEN=0\r\n"
    "SOUND VOLUME=70\r\n"
    "MUSIC VOLUME=40\r\n"
    "OLD KEY=1\r\n"
    "PROFILE NAME=\r\n";

class Settings : public MediaTest {
protected:
    std::string Settings_() const { return dir.Read(SettingsFile()); }
    bool Marker(const char* name) const { return dir.Exists(UserFolder() + name); }
};

}  // namespace

TEST_F(Settings, AFirstStartWritesExactlyTheTwentyThreeKeys) {
    StartUp();
    EXPECT_EQ(Settings_(), kFirstStart);  // UTF-8 without a byte-order mark, CR LF
    EXPECT_EQ(game->SoundDriver, u"OpenAL");
    // The per-user and profile folders exist, and nothing is marked yet.
    EXPECT_TRUE(fs::is_directory(dir.path() / UserFolder() / "profiles"));
    EXPECT_FALSE(Marker("goodexit.dat"));
    EXPECT_FALSE(Marker("inichanged.dat"));
    EXPECT_EQ(game->ProfilePath, dir.P(UserFolder() + "profiles/"));
    EXPECT_EQ(ccErrorPath, dir.P(UserFolder()));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(Settings, ACleanExitKeepsTheSettingsAndLeavesNoMarker) {
    StartUp();
    game->SoundChangeVolume(-10);  // a change by a key
    EXPECT_TRUE(Marker("inichanged.dat"));
    EXPECT_NE(Settings_().find("SOUND VOLUME=50\r\n"), std::string::npos);
    TGame::MakeGoodExit();  // the shutdown
    EXPECT_TRUE(Marker("goodexit.dat"));

    StartUp();
    EXPECT_FALSE(Marker("goodexit.dat"));
    EXPECT_FALSE(Marker("inichanged.dat"));
    EXPECT_EQ(game->SoundVolume, 50);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(Settings, AKillAfterAChangeRebuildsFromTheSeedKeepingTheName) {
    dir.Write("install/data/default.ini", kSeed);
    StartUp();
    game->ProfileName = u"Zo\u00eb = the best";  // the choice of a player saves at once
    game->IniUpdate(1);
    game->MusicChangeVolume(50);
    // ... and the process dies here: no shutdown, no clean-exit marker.

    game = NewGame();
    game->DataInAppBundle = 1;
    game->SetSubPathWrapper(u"Corvantis Games/Bramblewick Deza/CorvantisGames", 0);
    game->CheckGoodExit();
    EXPECT_EQ(Alerts(), std::vector<String>{u"Default ini file restored!"});
    EXPECT_FALSE(Marker("inichanged.dat"));
    // The seed line by line, with the player's name in its line.
    EXPECT_EQ(Settings_(),
              "VERSION NO=0.1\r\nFULL SCREEN=0\r\nSOUND VOLUME=70\r\nMUSIC VOLUME=40\r\n"
              "OLD KEY=1\r\nPROFILE NAME=Zo\xc3\xab = the best\r\n");

    game->Init(0, 0);
    EXPECT_EQ(game->ProfileName, u"Zo\u00eb = the best");
    EXPECT_EQ(game->MusicVolume, 40);
    EXPECT_EQ(game->FullScreen, 0);
    EXPECT_EQ(game->SpeechVolume, 80);  // not in the seed: the start-up's value
    const std::string written = Settings_();
    EXPECT_EQ(written.find("OLD KEY"), std::string::npos);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 23);
}

TEST_F(Settings, TheRebuildReadsAReadOnlySeed) {
    dir.Write("install/data/default.ini", kSeed);
    StartUp();
    game->ProfileName = u"Ana";
    game->IniUpdate(1);
    fs::permissions(dir.path() / "install/data/default.ini", fs::perms::owner_read);
    fs::permissions(dir.path() / "install/data", fs::perms::owner_read | fs::perms::owner_exec);

    StartUp();
    fs::permissions(dir.path() / "install/data", fs::perms::owner_all);
    EXPECT_EQ(Alerts(), std::vector<String>{u"Default ini file restored!"});
    EXPECT_EQ(game->ProfileName, u"Ana");
    EXPECT_EQ(game->SoundVolume, 70);
    EXPECT_EQ(dir.Read("install/data/default.ini"), kSeed);
}

TEST_F(Settings, WithoutASeedTheRebuildWritesTheDefaultsAndKeepsTheName) {
    StartUp();
    game->ProfileName = u"Ana";
    game->SoundSetVolume(10, 1);

    StartUp();
    EXPECT_EQ(Alerts(), std::vector<String>{u"Default ini file restored!"});
    EXPECT_EQ(game->ProfileName, u"Ana");
    EXPECT_EQ(game->SoundVolume, 60);  // the start-up's value, not the lost 10
    EXPECT_NE(Settings_().find("PROFILE NAME=Ana\r\n"), std::string::npos);
}

TEST_F(Settings, AFirstStartCopiesTheSeedAndAnExistingFileIgnoresIt) {
    dir.Write("install/data/default.ini", kSeed);
    StartUp();
    EXPECT_EQ(game->SoundVolume, 70);  // the seed wins over the start-up's 60
    EXPECT_EQ(game->SpeechVolume, 80);
    game->SoundSetVolume(33, 0);
    game->IniUpdate(0);
    TGame::MakeGoodExit();

    StartUp();
    EXPECT_EQ(game->SoundVolume, 33);
}

TEST_F(Settings, LinesAreReadByTheirUpperCasedKeyUntrimmed) {
    std::string file =
        "sound volume=45\r\n"     // lower case is read
        "MUSIC VOLUME =10\r\n"    // a blank before "=" makes another key
        "SPEECH VOLUME=7dB\r\n"   // digits up to the first other character
        "PARTICLES=\r\n"          // empty reads 0
        "REGION\r\n"              // no "=": the key with an empty value
        "SUB-REGION=$1F\r\n"      // hexadecimal
        "PROFILE NAME=a=b \r\n";  // only the first "=" separates, nothing trimmed
    dir.Write(SettingsFile(), file);
    StartUp();
    EXPECT_EQ(game->SoundVolume, 45);
    EXPECT_EQ(game->MusicVolume, 25);
    EXPECT_EQ(game->SpeechVolume, 7);
    EXPECT_EQ(game->Particles, 0);
    EXPECT_EQ(game->Region, 0);
    EXPECT_EQ(game->SubRegion, 31);
    EXPECT_EQ(game->ProfileName, u"a=b ");
    EXPECT_EQ(Settings_().find("MUSIC VOLUME =10"), std::string::npos);
}

// The display knows a window (0) and full screen (1), the volumes run from 0 to 100:
// what a damaged or hand-edited file holds is read as the nearest of those, so the game
// still opens its display and writes back only values it can use.
TEST_F(Settings, AWindowModeOtherThanZeroIsFullScreenAndVolumesAreKeptInRange) {
    const struct {
        const char* line;
        int TGame::*field;
        int read;
    } cases[] = {
        {"FULL SCREEN=2", &TGame::FullScreen, 1},
        {"FULL SCREEN=99", &TGame::FullScreen, 1},
        {"FULL SCREEN=-1", &TGame::FullScreen, 1},
        {"FULL SCREEN=4294967296", &TGame::FullScreen, 0},  // wraps to 0: a window
        {"FULL SCREEN=0", &TGame::FullScreen, 0},
        {"SOUND VOLUME=-2147483648", &TGame::SoundVolume, 0},
        {"SOUND VOLUME=101", &TGame::SoundVolume, 100},
        {"MUSIC VOLUME=99999999999", &TGame::MusicVolume, 100},  // wraps past 10^9
        {"MUSIC VOLUME=2147483647", &TGame::MusicVolume, 100},
        {"SPEECH VOLUME=500", &TGame::SpeechVolume, 100},
        {"SPEECH VOLUME=-1", &TGame::SpeechVolume, 0},
        {"SPEECH VOLUME=100", &TGame::SpeechVolume, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        dir.Write(SettingsFile(), std::string(c.line) + "\r\nPROFILE NAME=\r\n");
        StartUp();
        EXPECT_EQ(game.get()->*c.field, c.read);
        const std::string key(c.line, std::string(c.line).find('=') + 1);
        EXPECT_NE(Settings_().find(key + std::to_string(c.read) + "\r\n"), std::string::npos)
            << Settings_();
    }
}

TEST_F(Settings, WithoutADeviceTheDriverIsNoneAndNoChangeIsMarked) {
    audio->openalAvailable = false;
    StartUp();
    EXPECT_EQ(game->SoundDriver, u"None");
    EXPECT_NE(Settings_().find("SOUND DRIVER=None\r\n"), std::string::npos);
    EXPECT_FALSE(Marker("inichanged.dat"));
    // The saved driver is asked for first ("None" read as "FreeAudio"), then OpenAL.
    EXPECT_EQ(audio->driverRequests, (std::vector<String>{u"FreeAudio", u"OpenAL"}));
}

TEST_F(Settings, ASecondCopyIsToldAndStopsBeforeTheMarkers) {
    StartUp();
    game->IniUpdate(1);
    // Another process holds the lock: a child takes it and keeps it until told.
    const std::string lock = dir.S(UserFolder() + "bramblewick-deza.lock");
    plat::ReleaseSingleInstanceLock();
    int held[2], done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::fflush(nullptr);
    const pid_t other = ::fork();
    if (other == 0) {
        const int fd = ::open(lock.c_str(), O_RDWR);
        struct flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &whole) == 0 ? 1 : 0;
        (void)!::write(held[1], &ok, 1);
        char c;
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);

    game = NewGame();
    game->DataInAppBundle = 1;
    EXPECT_THROW(game->SetSubPathWrapper(u"Corvantis Games/Bramblewick Deza/CorvantisGames", 0),
                 SecondCopyRunning);
    (void)!::write(done[1], "x", 1);
    ::waitpid(other, nullptr, 0);
    for (int fd : {held[0], held[1], done[0], done[1]}) ::close(fd);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find(u"already running"), String::npos);
    EXPECT_TRUE(Marker("inichanged.dat"));  // the running copy's state is untouched
}

TEST_F(Settings, AnUnwritableSettingsFileIsFatalWithItsStep) {
    StartUp();
    // A folder where the file should be: no save can replace it, not even as root.
    fs::remove(dir.path() / SettingsFile());
    fs::create_directory(dir.path() / SettingsFile());
    try {
        game->IniUpdate(0);
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        // The step once, then the file as it lies on the disk: no stream protocol.
        const String file = plat::FromUtf8((dir.path() / SettingsFile()).string());
        EXPECT_EQ(e.Message(), u"(5007) Failed to save the file: " + file);
        EXPECT_EQ(GeneralErrorText(e), e.Message());
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0], u"Failed to save file " + file);
    }
}

TEST(GeneralErrorTextTest, TheStepLeadsEveryRunTimeErrorOnce) {
    DebugInt = 5007;
    EXPECT_EQ(GeneralErrorText(plat::RuntimeError(u"Boom")), u"(5007) Boom");
    EXPECT_EQ(GeneralErrorText(plat::RuntimeError(u"(5007) Boom")), u"(5007) Boom");
    EXPECT_EQ(GeneralErrorText(plat::RuntimeError(u"(12) Boom")), u"(5007) (12) Boom");
    EXPECT_EQ(GeneralErrorText(plat::ThrownText(u"(5007) text")), u"(5007) text");
    DebugInt = 0;
    EXPECT_EQ(GeneralErrorText(plat::RuntimeError(u"Boom")), u"Boom");
}

// Every damage the settings file may come to, with the seed installed. A missing file
// and one that holds none of the keys start from the seed, as a first start does; a
// file cut short keeps what it holds; one that cannot be read is reported with its
// path, the start-up values are played with, and no saved change nor a rebuild after
// a kill writes over it.
TEST_F(Settings, EachDamageToTheSettingsFileStartsFromTheSeedKeepsItOrHoldsIt) {
    using bwdtest::Damage;
    std::string good = kFirstStart;
    good.replace(good.find("SOUND VOLUME=60"), 15, "SOUND VOLUME=45");
    dir.Write("install/data/default.ini", kSeed);
    for (const Damage damage : bwdtest::AllDamage()) {
        SCOPED_TRACE(bwdtest::Describe(damage));
        if (bwdtest::CannotMake(damage, "settings file")) continue;
        fs::remove_all(dir.path() / UserFolder());
        fs::create_directories(dir.path() / UserFolder());
        const fs::path file = dir.path() / SettingsFile();
        bwdtest::PutDamage(file, damage, good);
        const std::string before = bwdtest::Fingerprint(file);
        plat::RecordedSystem()->ClearRecord();
        const uint64_t memory = bwdtest::PeakMemory();
        StartUp();
        EXPECT_LT(bwdtest::PeakMemory() - memory, uint64_t(16) << 20) << "read whole";
        switch (damage) {
            case Damage::Half:
                EXPECT_EQ(game->SoundVolume, 45) << "what it holds";
                EXPECT_EQ(game->FullScreen, 1) << "not the seed's";
                break;
            case Damage::Missing:
            case Damage::Empty:
            case Damage::Random:
            case Damage::Huge: {
                EXPECT_EQ(game->SoundVolume, 70) << "the seed's";
                EXPECT_EQ(game->FullScreen, 0);
                const std::string written = Settings_();
                EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 23);
                break;
            }
            default: {
                ASSERT_EQ(Alerts().size(), 1u);
                EXPECT_EQ(Alerts()[0], u"Error loading file " + dir.P(SettingsFile()));
                EXPECT_EQ(game->SoundVolume, 60) << "the start-up's";
                EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the start left it alone";
                game->SoundSetVolume(20, 1);  // a saved change
                EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the change left it alone";
                // ... and a kill after it: the next start does not rebuild over it.
                StartUp();
                const std::vector<String> shown = Alerts();
                EXPECT_EQ(shown.back(), u"Error loading file " + dir.P(SettingsFile()));
                EXPECT_EQ(std::count(shown.begin(), shown.end(), u"Default ini file restored!"), 0);
                EXPECT_EQ(bwdtest::Fingerprint(file), before) << "the rebuild left it alone";
                continue;
            }
        }
        EXPECT_TRUE(Alerts().empty());
    }
}

// Saves cut short by a kill leave their temporary files in the per-user folder and
// its profile folder; the next start removes them, and only them.
TEST_F(Settings, TheStartRemovesTheLeftoversOfSavesCutShort) {
    StartUp();
    TGame::MakeGoodExit();
    const std::string user = UserFolder();
    for (const char* leftover :
         {".bwd.ini.tmp-a1B2c3", "profiles/.Ana.dat.tmp-XyZ789", "profiles/.Ana_n.sav.tmp-000000"})
        dir.Write(user + leftover, "half a save");
    dir.Write(user + "profiles/Ana.dat", "the player's");
    dir.Write(user + "profiles/.Ana.dat.tmp-XyZ78", "not of the pattern");
    StartUp();
    EXPECT_FALSE(dir.Exists(user + ".bwd.ini.tmp-a1B2c3"));
    EXPECT_FALSE(dir.Exists(user + "profiles/.Ana.dat.tmp-XyZ789"));
    EXPECT_FALSE(dir.Exists(user + "profiles/.Ana_n.sav.tmp-000000"));
    EXPECT_EQ(dir.Read(user + "profiles/Ana.dat"), "the player's");
    EXPECT_TRUE(dir.Exists(user + "profiles/.Ana.dat.tmp-XyZ78"));
}

// Whatever the umask, even 000, a start, a saved change and the exit leave nothing in
// the per-user folders that another user could write.
TEST_F(Settings, AtUmaskZeroNothingTheGameMakesIsWritableByOthers) {
    const mode_t old = ::umask(0);
    StartUp();
    game->SoundSetVolume(20, 1);
    TGame::MakeGoodExit();
    ::umask(old);
    size_t seen = 0;
    const fs::path data = dir.path() / "home/.local/share";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        struct stat st {};
        ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 022, 0u)
            << entry.path() << " is mode " << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0755u : 0644u) << entry.path();
        ++seen;
    }
    EXPECT_GE(seen, 7u) << "folders, settings, markers, lock";
}
