/*
 * Checks the file layer against real folders on disk: listing, creating, copying, deleting,
 * permission bits, path strings, lower-casing below the data prefix, and reads with a limit. All
 * but one of the tests share a fixture that holds the umask at 022, so exact modes such as 0644
 * and 0755 can be expected whatever shell starts the run. Each disk test builds a small tree, acts
 * on it through the layer and then looks at the result, often through the system's own calls, so
 * the order of its steps matters. The test that tries several umasks does without the fixture and
 * installs and shuts down the platform itself.
 */
#include "platform/io/filesystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

#include "io_test_support.h"
#include "platform/core/string_util.h"
#include "platform/io/data_path.h"
#include "platform/io/save.h"
#include "platform/io/stream.h"
#include "platform/services.h"
#include "platform/system/folders.h"

namespace {

using plat::S;

// Gives the permission bits with setuid, setgid and sticky included, so a stray special bit fails
// a comparison too. A failed stat gives 07777, which no test here expects, so a file that was
// never made shows up as a wrong mode. A link is followed to its target.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return 07777;
    return st.st_mode & 07777;
}

using iotest::ScopedUmask;

class FileSystemTest : public iotest::IoTest {
protected:
    // Being a member, the mask is set before a test's body makes its first file. With 022, files
    // come to 0666 less 022, which is 0644, and folders to 0777 less 022, which is 0755.
    ScopedUmask mask_{022};
};

TEST_F(FileSystemTest, ListingHoldsDotAndDotDotAndEveryEntry) {
    systest::WriteFile(dir_ / "b.dat", "1");
    systest::WriteFile(dir_ / "A.dat", "2");
    ASSERT_TRUE(plat::CreateFolder(P("sub")));
    auto names = plat::ListFolder(plat::FromUtf8(dir_.path()));
    ASSERT_TRUE(names);
    // The order is the system's: compare as sets.
    std::vector<String> sorted = *names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<String>{S("."), S(".."), S("A.dat"), S("b.dat"), S("sub")}));
    // No list at all is the answer for something that is not a folder. That differs from the list
    // of an empty folder, which still has the two dot entries.
    EXPECT_FALSE(plat::ListFolder(P("b.dat")));
    EXPECT_FALSE(plat::ListFolder(P("missing")));
    EXPECT_FALSE(plat::ListFolder(S("")));
}

TEST_F(FileSystemTest, TypesSizesAndTimes) {
    systest::WriteFile(dir_ / "f.bin", "12345");
    EXPECT_EQ(plat::FileType(P("f.bin")), plat::kFileRegular);
    EXPECT_EQ(plat::FileType(plat::FromUtf8(dir_.path())), plat::kFileFolder);
    EXPECT_EQ(plat::FileType(P("missing")), plat::kFileNone);
    EXPECT_EQ(plat::FileType(S("")), plat::kFileNone);
    EXPECT_EQ(plat::FileSize(P("f.bin")), 5);
    // Minus one keeps "no file" apart from a file of no bytes, whose size is 0. A folder counts as
    // having no size, whatever the system reports for it.
    EXPECT_EQ(plat::FileSize(P("missing")), -1);
    EXPECT_EQ(plat::FileSize(plat::FromUtf8(dir_.path())), -1);
    // The floor fits a count of seconds since the Unix epoch, so this also pins the unit, and it
    // needs a machine whose clock is roughly right. Zero is kept for a missing file.
    EXPECT_GT(plat::FileTime(P("f.bin")), 1'600'000'000);
    EXPECT_EQ(plat::FileTime(P("missing")), 0);
}

TEST_F(FileSystemTest, CreateCopyAndDeleteFilesAndFolders) {
    EXPECT_TRUE(plat::CreateFile(P("empty.dat")));
    EXPECT_EQ(plat::FileSize(P("empty.dat")), 0);
    EXPECT_EQ(ModeOf(dir_ / "empty.dat"), 0644u);
    // Missing parent folders are not made on the way: the call fails instead.
    EXPECT_FALSE(plat::CreateFile(P("no/such/x")));

    // An installed, read-only source: the copy is the player's, with the umask's mode.
    systest::WriteFile(dir_ / "default.ini", "A=1\r\n");
    // Had the copy taken over the source's 0444, an ordinary owner could not open it for writing
    // afterwards.
    chmod((dir_ / "default.ini").c_str(), 0444);
    EXPECT_TRUE(plat::CopyFile(P("default.ini"), P("settings.ini")));
    EXPECT_EQ(ModeOf(dir_ / "settings.ini"), 0644u);
    EXPECT_EQ(plat::LoadText(P("settings.ini")), S("A=1\r\n"));
    // Both failing copies aim at the same name, so the one type check below shows that neither
    // left an empty or partial target behind.
    EXPECT_FALSE(plat::CopyFile(P("missing"), P("x")));
    EXPECT_FALSE(plat::CopyFile(plat::FromUtf8(dir_.path()), P("x")));
    EXPECT_EQ(plat::FileType(P("x")), plat::kFileNone);

    EXPECT_TRUE(plat::DeleteFile(P("settings.ini")));
    // Success means that something was removed, so the second call on the same path fails.
    EXPECT_FALSE(plat::DeleteFile(P("settings.ini")));
    EXPECT_FALSE(plat::DeleteFile(plat::FromUtf8(dir_.path())));  // not a folder

    // Without the second argument only the last folder may be new, and here "a" and "a/b" are
    // missing too. With it, each level is made, a closing slash does no harm, and the levels in
    // between get the same mode as the last.
    EXPECT_FALSE(plat::CreateFolder(P("a/b/c")));
    EXPECT_TRUE(plat::CreateFolder(P("a/b/c/"), true));
    EXPECT_EQ(ModeOf(dir_ / "a/b"), 0755u);
    EXPECT_TRUE(plat::CreateFolder(P("a")));   // already there
    EXPECT_FALSE(plat::DeleteFolder(P("a")));  // not empty
    systest::WriteFile(dir_ / "outside/keep.txt", "k");
    // The link sits inside the tree about to be deleted and points out of it. The recursive delete
    // has to remove the link itself; walking through it would take keep.txt along.
    std::filesystem::create_directory_symlink(dir_ / "outside", dir_ / "a/b/link");
    EXPECT_TRUE(plat::DeleteFolder(P("a"), true));
    EXPECT_EQ(plat::FileType(P("a")), plat::kFileNone);
    EXPECT_EQ(plat::FileType(P("outside/keep.txt")), plat::kFileRegular);  // not followed
}

TEST_F(FileSystemTest, RealAndExecutablePaths) {
    ASSERT_TRUE(plat::CreateFolder(P("x/y"), true));
    // Going into y, out and in again and then staying put must come to plain x/y. The comparison
    // is with another resolved path and not with P("x/y"), because the temporary folder may itself
    // be reached through a link.
    const String real = plat::RealPath(P("x/y/../y/."));
    EXPECT_EQ(real, plat::RealPath(P("x/y")));
    EXPECT_FALSE(plat::Contains(real, S("..")));
    EXPECT_EQ(plat::RealPath(P("missing")), S(""));
    // This ties the test to the name of its own program: renaming the build target breaks it.
    EXPECT_EQ(plat::StripDir(plat::ExecutablePath()), S("bwd_platform_tests"));
}

TEST_F(FileSystemTest, PathHelpers) {
    struct Case {
        const char *path, *dir, *file, *ext, *noext, *all;
    } cases[] = {
        {"a/b.c", "a", "b.c", "c", "a/b", "b"},
        {"b.c", "", "b.c", "c", "b", "b"},
        {"old.set/boom", "old.set", "boom", "", "old.set/boom", "boom"},
        {"/x/y.tar.gz", "/x", "y.tar.gz", "gz", "/x/y.tar", "y.tar"},
        {"/top", "/", "top", "", "/top", "top"},
        {"dir/", "dir", "", "", "dir/", ""},
        {"", "", "", "", "", ""},
    };
    // The rows fix the edge cases. A dot in a folder's name starts no extension, so "old.set/boom"
    // has none. Only the last dot splits, so "y.tar.gz" gives "gz" and leaves "y.tar". The folder
    // of "/top" stays "/", and "dir/" has a folder but no file name.
    for (const auto& c : cases) {
        const String p = S(c.path);
        EXPECT_EQ(plat::ExtractDir(p), S(c.dir)) << c.path;
        EXPECT_EQ(plat::StripDir(p), S(c.file)) << c.path;
        EXPECT_EQ(plat::ExtractExt(p), S(c.ext)) << c.path;
        EXPECT_EQ(plat::StripExt(p), S(c.noext)) << c.path;
        EXPECT_EQ(plat::StripAll(p), S(c.all)) << c.path;
    }
    // A slash is put in only where the left part does not already end in one.
    EXPECT_EQ(plat::JoinPath(S("a"), S("b")), S("a/b"));
    EXPECT_EQ(plat::JoinPath(S("a/"), S("b")), S("a/b"));
    EXPECT_EQ(plat::JoinPath(S(""), S("b")), S("b"));
}

TEST_F(FileSystemTest, Utf8HomePathsWorkEndToEnd) {
    systest::ScopedEnv env;
    const std::string home = dir_ / "Jos\xC3\xA9";
    std::filesystem::create_directories(home);
    env.Set("HOME", home);
    // This variable takes precedence over HOME when the data folder is chosen, so one set on the
    // machine would lead the test away from the folder made above.
    env.Unset("XDG_DATA_HOME");
    const String user =
        plat::JoinPath(plat::ApplicationSupportFolder(), plat::FromUtf8("Z\xC3\xBC"
                                                                        "rich Games/Bramblewick"));
    ASSERT_TRUE(plat::CreateFolder(user, true));
    // The literal is split because a hex escape takes in every hex digit that follows it: unsplit,
    // the "e" of "e.dat" would become part of the escape.
    const String file = plat::JoinPath(user, plat::FromUtf8("Ren\xC3\xA9"
                                                            "e.dat"));
    auto s = plat::OpenStream(S("utf8::") + file, plat::OpenMode::Save);
    ASSERT_TRUE(s);
    s->WriteLine(plat::FromUtf8("\xE2\x82\xAC"));
    // The stream has to be closed before the disk is looked at, since written text may still wait
    // in a buffer until then.
    ASSERT_TRUE(s->Close());
    // The bytes on disk are at the UTF-8 path.
    EXPECT_TRUE(std::filesystem::exists(home +
                                        "/.local/share/Z\xC3\xBCrich Games/Bramblewick/Ren\xC3\xA9"
                                        "e.dat"));
    auto names = plat::ListFolder(user);
    ASSERT_TRUE(names);
    EXPECT_NE(std::find(names->begin(), names->end(),
                        plat::FromUtf8("Ren\xC3\xA9"
                                       "e.dat")),
              names->end());
    EXPECT_EQ(plat::FileType(file), plat::kFileRegular);
    // Both sides are resolved, so a link above the temporary folder cannot make them differ.
    EXPECT_EQ(plat::RealPath(file),
              plat::JoinPath(plat::RealPath(user), plat::FromUtf8("Ren\xC3\xA9"
                                                                  "e.dat")));
    auto in = plat::ReadStream(S("utf8::") + file);
    ASSERT_TRUE(in);
    // Three bytes were written and one character must come back. If either direction skipped the
    // UTF-8 conversion, the line would hold three characters.
    EXPECT_EQ(in->ReadLine(), u"\u20ac");
    EXPECT_TRUE(plat::CopyFile(file, file + S(".bak")));
    EXPECT_TRUE(plat::DeleteFile(file));
    EXPECT_TRUE(plat::DeleteFolder(plat::ExtractDir(user), true));
}

// Sharing puts back the umask's modes and never reaches above the per-user folder.
TEST_F(FileSystemTest, SharingUsesTheUmaskAndStopsAtTheUserFolder) {
    const std::string top = dir_ / "share";
    const std::string game = top + "/Maker/Game";
    std::filesystem::create_directories(game);
    // The modes are set by chmod because the umask applies when a folder is made: under 022 these
    // would have started at 0755, and the checks below would pass without any work done.
    for (const std::string& p : {dir_.path(), top, top + "/Maker", game}) chmod(p.c_str(), 0777);
    systest::WriteFile(game + "/save.dat", "x");
    chmod((game + "/save.dat").c_str(), 0777);

    EXPECT_TRUE(plat::ShareFile(plat::FromUtf8(game + "/save.dat")));
    EXPECT_EQ(ModeOf(game + "/save.dat"), 0644u);
    EXPECT_FALSE(plat::ShareFile(P("missing")));

    // Both paths end in a slash here, which must not shift the point where the climb stops. The
    // game folder and "Maker" go from 0777 to 0755.
    plat::ShareFoldersUpTo(plat::FromUtf8(game + "/"), plat::FromUtf8(top + "/"));
    EXPECT_EQ(ModeOf(game), 0755u);
    EXPECT_EQ(ModeOf(top + "/Maker"), 0755u);
    EXPECT_EQ(ModeOf(top), 0777u);          // the user's data folder itself: untouched
    EXPECT_EQ(ModeOf(dir_.path()), 0777u);  // and nothing above it

    // A path outside the top, or one that climbs with "..", changes nothing.
    chmod(game.c_str(), 0777);
    plat::ShareFoldersUpTo(plat::FromUtf8(game), plat::FromUtf8(dir_ / "elsewhere"));
    // As text this path starts with the top folder, but its two climbs lead to the folder above
    // it. A plain comparison of beginnings would accept it and change that folder's mode.
    plat::ShareFoldersUpTo(plat::FromUtf8(top + "/Maker/../.."), plat::FromUtf8(top));
    EXPECT_EQ(ModeOf(game), 0777u);
    EXPECT_EQ(ModeOf(dir_.path()), 0777u);

    // A link inside the folder is not followed.
    systest::WriteFile(dir_ / "victim.txt", "v");
    chmod((dir_ / "victim.txt").c_str(), 0600);
    std::filesystem::create_symlink(dir_ / "victim.txt", game + "/link");
    // chmod follows links, so without a check of the link itself the target would go from 0600 to
    // 0644.
    EXPECT_FALSE(plat::ShareFile(plat::FromUtf8(game + "/link")));
    EXPECT_EQ(ModeOf(dir_ / "victim.txt"), 0600u);

    {
        ScopedUmask strict(077);
        EXPECT_EQ(plat::FileModeForNewFiles(), 0600u);
        EXPECT_EQ(plat::FolderModeForNewFolders(), 0700u);
    }
    EXPECT_EQ(plat::FileModeForNewFiles(), 0644u);
}

TEST_F(FileSystemTest, OnlyThePartBelowTheDataPrefixIsLowerCased) {
    const String prefix = S("/Games/Bramblewick Deza/");
    struct Case {
        const char *path, *want;
    } cases[] = {
        {"/Games/Bramblewick Deza/data/Graphics/Logo.PNG",
         "/Games/Bramblewick Deza/data/graphics/logo.png"},
        {"LittleEndian::/Games/Bramblewick Deza/data/Font13.FNT",
         "littleendian::/Games/Bramblewick Deza/data/font13.fnt"},
        {"/home/Ana/.local/share/Maker/Profiles/Ana Maria.dat",
         "/home/Ana/.local/share/Maker/Profiles/Ana Maria.dat"},
        {"utf8::/home/Ana/Settings.INI", "utf8::/home/Ana/Settings.INI"},
        {"/games/bramblewick deza/data/X.png", "/games/bramblewick deza/data/X.png"},
    };
    // Lowering starts only once the prefix is found, and the match minds case: the last row's
    // prefix is in small letters, so its "X.png" stays. A stream tag such as "LittleEndian::" is
    // skipped in the search and lowered with the rest, but only when the path behind it lies below
    // the prefix.
    for (const auto& c : cases)
        EXPECT_EQ(plat::LowerBelowPrefix(S(c.path), prefix), S(c.want)) << c.path;
    // A prefix without its closing slash must end at a folder boundary.
    EXPECT_EQ(plat::LowerBelowPrefix(S("/opt/GameX/A"), S("/opt/Game")), S("/opt/GameX/A"));
    EXPECT_EQ(plat::LowerBelowPrefix(S("/opt/Game/A"), S("/opt/Game")), S("/opt/Game/a"));
    EXPECT_EQ(plat::LowerBelowPrefix(S("/A"), S("")), S("/A"));
}

TEST_F(FileSystemTest, ADataPrefixWithCapitalsLoadsAndPerUserFilesKeepTheirCase) {
    const std::string prefix = dir_ / "Install Dir/Share/";
    systest::WriteFile(prefix + "data/graphics/logo.txt", "logo");
    // The prefix has capitals and a space, while the file below it is in small letters. On a disk
    // that minds case, lowering the whole path would look in "install dir/share" and find nothing.
    plat::Platform().dataPrefix = prefix;
    // The loaders build mixed-case names; only the part below the prefix is lowered.
    auto s =
        plat::ReadStream(plat::LowerForData(plat::FromUtf8(prefix) + S("data/Graphics/Logo.TXT")));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadLine(), S("logo"));
    EXPECT_TRUE(plat::ReadStream(plat::DataPath(S("Data/GRAPHICS/logo.txt"))));

    const std::string user = dir_ / "user/Profiles/Ana Maria.dat";
    systest::WriteFile(user, "1");
    EXPECT_EQ(plat::LowerForData(plat::FromUtf8(user)), plat::FromUtf8(user));
    EXPECT_TRUE(plat::ReadStream(plat::LowerForData(plat::FromUtf8(user))));
}

}  // namespace

namespace {

// What the game makes in the per-user folder is never writable by anyone but its
// owner, even with the umask at 000; a stricter umask narrows the modes further.
TEST(FileModes, NothingTheGameMakesIsWritableByOthersWhateverTheUmask) {
    plat::InstallPlatform(plat::Backend::Null);
    // The write bits for group and others are taken away in addition to the umask. So umask 0
    // gives 0666 less 022, which is 0644, and not 0666; umask 027 already covers those bits and
    // gives 0640 and 0750.
    for (const auto& [mask, file, folder] :
         {std::tuple{mode_t(0), 0644u, 0755u}, std::tuple{mode_t(027), 0640u, 0750u}}) {
        SCOPED_TRACE(mask);
        // Each round gets a fresh folder, so the same names can be made again, and it is made
        // before the umask changes.
        systest::TempDir dir;
        ScopedUmask scoped(mask);
        const auto at = [&](const char* rel) { return plat::FromUtf8(dir / rel); };
        EXPECT_EQ(plat::FileModeForNewFiles(), file);
        EXPECT_EQ(plat::FolderModeForNewFolders(), folder);

        ASSERT_TRUE(plat::CreateFolder(at("one")));
        ASSERT_TRUE(plat::CreateFolder(at("deep/er/still"), true));
        for (const char* made : {"one", "deep", "deep/er", "deep/er/still"})
            EXPECT_EQ(ModeOf(dir / made), folder) << made;

        ASSERT_TRUE(plat::CreateFile(at("marker.dat")));
        ASSERT_TRUE(plat::SaveFileAtomically(at("saved.dat"), {}));
        ASSERT_TRUE(plat::CopyFile(at("saved.dat"), at("copy.dat")));
        // Nothing is written, because the mode is settled when the file is made. Both ways of
        // opening a new file for output are covered.
        for (const auto mode : {plat::OpenMode::Write, plat::OpenMode::Append}) {
            const String path = at(mode == plat::OpenMode::Write ? "written.txt" : "log.txt");
            auto out = plat::OpenFile(path, mode);
            ASSERT_TRUE(out);
            out->Close();
        }
        systest::WriteFile(dir / "shared.dat", "x");
        chmod((dir / "shared.dat").c_str(), 0777);
        EXPECT_TRUE(plat::ShareFile(at("shared.dat")));
        for (const char* made :
             {"marker.dat", "saved.dat", "copy.dat", "written.txt", "log.txt", "shared.dat"})
            EXPECT_EQ(ModeOf(dir / made), file) << made;
    }
    plat::ShutdownPlatform();
}

// Something at a path that cannot be read is not a missing file; only a regular file
// reads, and never more than asked for.
TEST_F(FileSystemTest, ReadingAFileHeadTellsAMissingFileFromAnUnreadableOne) {
    namespace fs = std::filesystem;
    using plat::ReadOutcome;
    systest::WriteFile(dir_ / "small.dat", "abc");
    fs::create_directories(dir_ / "folder.dat");
    // The pipe has no writer, so an ordinary blocking open for reading would hang the test here.
    ASSERT_EQ(mkfifo((dir_ / "pipe.dat").c_str(), 0644), 0);
    fs::create_symlink(dir_ / "nowhere", dir_ / "dead.dat");
    fs::create_symlink(dir_ / "loop.dat", dir_ / "loop.dat");
    struct Row {
        const char* name;
        ReadOutcome outcome;
    };
    // A path below a regular file counts as missing, since nothing can exist there, and so does a
    // link whose target is gone. A link to itself is different: the system gives up on resolving
    // it, which says nothing about a file being absent.
    for (const Row& row :
         {Row{"missing.dat", ReadOutcome::Missing}, Row{"no/such/folder.dat", ReadOutcome::Missing},
          Row{"small.dat/below", ReadOutcome::Missing}, Row{"dead.dat", ReadOutcome::Missing},
          Row{"folder.dat", ReadOutcome::Unreadable},
          Row{"pipe.dat", ReadOutcome::Unreadable},  // and no wait for a writer
          Row{"loop.dat", ReadOutcome::Unreadable}, Row{"small.dat", ReadOutcome::Read}}) {
        SCOPED_TRACE(row.name);
        const plat::FileHead head = plat::ReadFileHead(P(row.name), 100);
        EXPECT_EQ(head.outcome, row.outcome);
        if (row.outcome != ReadOutcome::Read) {
            EXPECT_TRUE(head.bytes.empty());
        }
    }
    const plat::FileHead small = plat::ReadFileHead(P("small.dat"), 100);
    EXPECT_EQ(std::string(small.bytes.begin(), small.bytes.end()), "abc");
    EXPECT_EQ(small.size, 3);

    // A huge file in a small record's place: only the start is read, its size told.
    const std::string huge = dir_ / "huge.dat";
    systest::WriteFile(huge, "start");
    // truncate makes the file longer without writing data, so 64 MiB, or 67,108,864 bytes, costs
    // next to no disk space. The size must be that of the file and not of the two bytes read.
    ASSERT_EQ(truncate(huge.c_str(), 64 << 20), 0);
    const plat::FileHead head = plat::ReadFileHead(plat::FromUtf8(huge), 2);
    EXPECT_EQ(head.outcome, ReadOutcome::Read);
    EXPECT_EQ(std::string(head.bytes.begin(), head.bytes.end()), "st");
    EXPECT_EQ(head.size, int64_t(64) << 20);

    // Without the right to read (only an ordinary user can be refused).
    chmod(huge.c_str(), 0);
    // Root passes over permission bits and would read the file, so these checks would fail for it.
    if (geteuid() != 0) {
        EXPECT_EQ(plat::ReadFileHead(plat::FromUtf8(huge), 2).outcome, ReadOutcome::Unreadable);
        const std::string hidden = dir_ / "locked";
        fs::create_directories(hidden);
        systest::WriteFile(hidden + "/in.dat", "x");
        // Without search permission on the folder, the system will not even say whether the file
        // exists. That has to come out as unreadable, since "missing" would be a claim nobody can
        // make.
        chmod(hidden.c_str(), 0);
        EXPECT_EQ(plat::ReadFileHead(plat::FromUtf8(hidden + "/in.dat"), 2).outcome,
                  ReadOutcome::Unreadable);
        // The folder is opened up again so that the temporary tree can be removed. The huge file
        // may keep mode 0, as deleting a file needs rights on its folder only.
        chmod(hidden.c_str(), 0755);
    }
}

// A pipe or a folder in a file's place is no file: opening it fails at once, and
// nothing waits for a writer or a reader that never comes.
TEST_F(FileSystemTest, OpeningAPipeOrAFolderAsAFileFailsWithoutWaiting) {
    ASSERT_EQ(mkfifo((dir_ / "pipe.dat").c_str(), 0644), 0);
    std::filesystem::create_directories(dir_ / "folder.dat");
    for (const char* name : {"pipe.dat", "folder.dat"}) {
        // Each mode matters for the pipe: reading waits for a writer, writing waits for a reader,
        // and on Linux opening for both succeeds at once. Only a look at the file's type refuses
        // all of them.
        for (const auto mode : {plat::OpenMode::Read, plat::OpenMode::Write, plat::OpenMode::Append,
                                plat::OpenMode::ReadWrite}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(plat::OpenFile(P(name), mode));
        }
    }
    EXPECT_EQ(plat::FileType(P("folder.dat")), plat::kFileFolder);
}

}  // namespace
