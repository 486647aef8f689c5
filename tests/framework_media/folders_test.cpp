// The data folders, the per-user folder and the player-profile folder.
#include <filesystem>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/ini_file.h"
#include "framework/pointer.h"
#include "platform/core/errors.h"
#include "platform/system/instance_lock.h"
#include "tests/framework_media/media_test_support.h"

namespace fs = std::filesystem;
using namespace mediatest;

namespace {
// Has no final "/" on purpose: the first test passes it both as it is and with one added, and
// expects the same folders.
const String kSubPath = u"Corvantis Games/Bramblewick Deza/CorvantisGames";

class Folders : public MediaTest {};
}  // namespace

TEST_F(Folders, TheGameFoldersLieUnderTheInstallAndTheUserDataFolder) {
    game->DataInAppBundle = 1;
    game->SetSubPathWrapper(kSubPath, 0);
    const String prefix = dir.P("install/");
    EXPECT_EQ(game->DataPrefix, prefix);
    EXPECT_EQ(game->ImagePath, prefix + u"data/graphics/");
    EXPECT_EQ(game->SoundPath, prefix + u"data/sound/");
    EXPECT_EQ(game->MusicPath, prefix + u"data/music/");
    EXPECT_EQ(game->SpeechPath, prefix + u"data/speech/");
    EXPECT_EQ(game->MenuPath, prefix + u"data/menus/");
    EXPECT_EQ(game->TextPath, prefix + u"data/text/");
    EXPECT_EQ(game->LevelsPath, prefix + u"data/levels/");
    const String user = dir.P(UserFolder());
    EXPECT_EQ(game->SubPath, user);
    EXPECT_EQ(game->ProfilePath, user + u"profiles/");
    // The global error path has to follow SubPath whenever that changes; the relative case below
    // checks the same.
    EXPECT_EQ(ccErrorPath, user);

    // Again, and with the final "/": the same folders, the profiles not prefixed twice.
    game->SetSubPathWrapper(kSubPath + u"/", 0);
    EXPECT_EQ(game->SubPath, user);
    EXPECT_EQ(game->ProfilePath, user + u"profiles/");
    // The own-folder flag gives the same folder on this system.
    game->SetSubPathWrapper(kSubPath, 1);
    EXPECT_EQ(game->SubPath, user);
}

// With UseCorrectPath at 0 no install or home folder is put in front. The profile folder is then
// data/profiles/ and does not lie under SubPath, unlike in the test above.
TEST_F(Folders, WithoutTheCorrectPathTheFoldersStayRelative) {
    game->UseCorrectPath = 0;
    game->SetSubPathWrapper(u"My Game", 0);
    EXPECT_EQ(game->SubPath, u"My Game/");
    EXPECT_EQ(game->ProfilePath, u"data/profiles/");
    EXPECT_EQ(ccErrorPath, u"My Game/");
    // An empty path has to stay empty: a "/" added to it would name the root of the file system.
    game->SetSubPath(String(), 0);
    EXPECT_EQ(game->SubPath, u"");
}

TEST_F(Folders, InitCreatesTheUserAndProfileFolders) {
    game->DataInAppBundle = 1;
    game->SetSubPathWrapper(kSubPath, 0);
    plat::ReleaseSingleInstanceLock();  // the lock made the folder; start from nothing
    fs::remove_all(dir.path() / "home");
    game->Init(0, 0);
    // The profile folder is the deepest one, so finding it shows that the folders above it were
    // made as well.
    EXPECT_TRUE(fs::is_directory(dir.path() / UserFolder() / "profiles"));
    // DebugInt holds the step Init has reached: 9 after a full run, 1002 in the next test, where
    // the user folder cannot be made.
    EXPECT_EQ(DebugInt, 9);
}

TEST_F(Folders, AFolderThatCannotBeMadeIsFatalWithItsStep) {
    // A plain file where a parent folder belongs makes the creation fail whatever rights the test
    // runs with, which a write-protected folder would not do for root.
    dir.Write("home/.local/share/Corvantis Games", "a file, not a folder");
    game->DataInAppBundle = 1;
    // Stands outside the try block because setting the paths must not fail here; only Init, which
    // makes the folders, may throw.
    game->SetSubPathWrapper(kSubPath, 0);
    try {
        game->Init(0, 0);
        // ADD_FAILURE records the failure without leaving the test, so DebugInt is still checked
        // afterwards.
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Cannot create shared data folder " + dir.P(UserFolder()));
    }
    EXPECT_EQ(DebugInt, 1002);
}

TEST_F(Folders, ProfileFilesAreThoseEndingInLowerCaseDat) {
    game->SetProfilePath(dir.P("profiles"));
    fs::create_directories(dir.path() / "profiles");
    dir.Write("profiles/.dat", "");
    dir.Write("profiles/KEEP.DAT", "");
    dir.Write("profiles/notes.txt", "");
    // KEEP.DAT and notes.txt are already there, so the 0 also shows that an upper-case ending and
    // other file types do not count.
    EXPECT_EQ(game->ProfileFolderInUse(), 0);  // ".dat" alone does not count
    dir.Write("profiles/ana.dat", "");
    EXPECT_EQ(game->ProfileFolderInUse(), 1);

    game->DeleteAllProfiles();
    EXPECT_FALSE(dir.Exists("profiles/ana.dat"));
    EXPECT_FALSE(dir.Exists("profiles/.dat"));  // but it is deleted with the others
    EXPECT_TRUE(dir.Exists("profiles/KEEP.DAT"));
    EXPECT_TRUE(dir.Exists("profiles/notes.txt"));
}

TEST_F(Folders, AProfileFolderThatCannotBeReadIsFatal) {
    game->SetProfilePath(dir.P("missing"));
    // The folder must not be made by this call either, or the read that follows would find it and
    // not throw.
    game->DeleteAllProfiles();  // quietly nothing
    try {
        game->ProfileFolderInUse();
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        // The path was set without a final "/", but the message shows it with one: SetProfilePath
        // adds it.
        EXPECT_EQ(e.Message(), u"Failed to read directory '" + dir.P("missing/") + u"'");
    }
}

TEST_F(Folders, TheParticleAmountIsClampedAndSavedWhenAsked) {
    // Given without an extension; the settings are written to settings.ini.
    game->Ini->FileName = dir.P("settings");
    game->ParticlesSet(150, 0);
    EXPECT_EQ(game->Particles, 100);
    EXPECT_FALSE(dir.Exists("settings.ini"));
    // From 100 the change leads to -100, which is clamped to 0. Unlike ParticlesSet with 0 as its
    // second argument, this call saves the value.
    game->ParticlesChange(-200);
    EXPECT_EQ(game->Particles, 0);
    EXPECT_NE(dir.Read("settings.ini").find("PARTICLES=0\r\n"), std::string::npos);
}

TEST_F(Folders, ThePointerIsKeptOnTheScreenInFullScreenOnly) {
    game->FullScreen = 1;
    game->Mouse->x = 1030;
    game->Mouse->y = -4;
    game->RestoreMouseCoords();
    EXPECT_EQ(game->Mouse->x, 1023);
    EXPECT_EQ(game->Mouse->y, 0);
    game->FullScreen = 0;
    // Set again because the full-screen call has already moved x to 1023.
    game->Mouse->x = 1030;
    game->RestoreMouseCoords();
    EXPECT_EQ(game->Mouse->x, 1030);
}

// The user folder not made yet (a fresh home) is made for it.
TEST_F(Folders, AScreenshotGoesIntoTheUserFolder) {
    game->SubPath = dir.P("user/shots/");
    game->TakeScreenshot();
    // An ASSERT, not an EXPECT: the directory iterator below would throw on a missing folder.
    ASSERT_TRUE(fs::is_directory(dir.path() / "user" / "shots"));
    int shots = 0;
    // Each entry adds 1 if its path contains "screenshot", so the rest of the file name is left
    // open. The folder is called shots, which does not match by itself.
    for (const auto& entry : fs::directory_iterator(dir.path() / "user" / "shots"))
        shots += entry.path().string().find("screenshot") != std::string::npos;
    EXPECT_EQ(shots, 1);
}
