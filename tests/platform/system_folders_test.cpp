/*
 * Checks how the user folders, the data prefix and POSIX paths are worked out. The fixture tests
 * run against a temporary HOME with the XDG variables cleared, then change one variable or file at
 * a time and look the folder up again, so a lookup has to follow the environment as it is at the
 * moment of the call. The plain tests below them feed tables of text and paths to the parser and
 * the path helpers and need no environment. Expected values are built as UTF-8 and converted with
 * FromUtf8 where the lookup returns a String.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services.h"
#include "platform/system/folders.h"
#include "platform/system/posix_path.h"
#include "system_test_support.h"

namespace {

using plat::FromUtf8;

// The order of the members matters: they are destroyed in reverse, so env_ puts the real HOME back
// before tmp_ removes the folder that HOME pointed to.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = tmp_ / "José";  // a UTF-8 home must work end to end
        std::filesystem::create_directories(home_);
        env_.Set("HOME", home_);
        // Values from the session that runs the tests would otherwise win over the defaults under
        // HOME.
        env_.Unset("XDG_DATA_HOME");
        env_.Unset("XDG_CONFIG_HOME");
    }
    systest::TempDir tmp_;
    systest::ScopedEnv env_;
    std::string home_;
};

TEST_F(FoldersTest, UserDataLookupsDefaultToLocalShare) {
    EXPECT_EQ(plat::HomeFolder(), FromUtf8(home_));
    const String expected = FromUtf8(home_ + "/.local/share");
    EXPECT_EQ(plat::ApplicationSupportFolder(), expected);
    EXPECT_EQ(plat::SharedUserDataFolder(), expected);
    // Looking up creates nothing.
    EXPECT_FALSE(std::filesystem::exists(home_ + "/.local"));
}

TEST_F(FoldersTest, XdgDataHomeIsUsedWhenAbsolute) {
    struct Case {
        std::string value;
        std::string expected;
    };
    // This folder is never created, so an absolute value has to be accepted without the folder
    // being there.
    const std::string data = tmp_ / "dätä";
    const Case cases[] = {
        {data, data},
        {data + "//", data},                         // trailing slashes dropped
        {"relative/data", home_ + "/.local/share"},  // relative values are ignored
        {"", home_ + "/.local/share"},
    };
    for (const Case& c : cases) {
        // Each Set saves the value it replaces. ScopedEnv puts them back newest first, so the
        // value from before the test is the last one written.
        env_.Set("XDG_DATA_HOME", c.value);
        EXPECT_EQ(plat::ApplicationSupportFolder(), FromUtf8(c.expected)) << c.value;
        EXPECT_EQ(plat::SharedUserDataFolder(), FromUtf8(c.expected)) << c.value;
    }
}

TEST_F(FoldersTest, UnusableDataFolderFallsBackToHome) {
    // WriteFile creates .local and then a regular file named share, so the default path exists but
    // cannot serve as a folder.
    systest::WriteFile(home_ + "/.local/share", "not a folder");
    EXPECT_EQ(plat::ApplicationSupportFolder(), FromUtf8(home_));
    EXPECT_EQ(plat::SharedUserDataFolder(), FromUtf8(home_));
}

TEST_F(FoldersTest, UnsetHomeUsesThePasswordDatabase) {
    passwd* pw = getpwuid(getuid());
    if (pw == nullptr || pw->pw_dir == nullptr || pw->pw_dir[0] != '/') {
        GTEST_SKIP() << "no password entry for this user";
    }
    // Copied because getpwuid returns static storage that a later password lookup may overwrite.
    // Trailing slashes go, but a home of "/" keeps its single character.
    std::string pwHome = pw->pw_dir;
    while (pwHome.size() > 1 && pwHome.back() == '/') pwHome.pop_back();
    // A relative HOME has to be treated just like a missing one.
    for (bool unset : {true, false}) {
        if (unset) {
            env_.Unset("HOME");
        } else {
            env_.Set("HOME", "not/absolute");
        }
        EXPECT_EQ(plat::HomeFolder(), FromUtf8(pwHome));
        // The account's real home decides between .local/share and the fallback, so only the shape
        // of the path is checked. With a home of "/", plain joining would give "//.local/share",
        // which the test for a double slash catches.
        const String folder = plat::ApplicationSupportFolder();
        EXPECT_NE(folder, u"");
        EXPECT_NE(folder.substr(0, 2), u"//");
        EXPECT_EQ(folder.substr(0, 1), u"/");
    }
}

TEST_F(FoldersTest, DocumentsFolder) {
    EXPECT_EQ(plat::DocumentsFolder(), FromUtf8(home_ + "/Documents"));

    systest::WriteFile(home_ + "/.config/user-dirs.dirs",
                       "# written by xdg-user-dirs-update\n"
                       "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
    EXPECT_EQ(plat::DocumentsFolder(), FromUtf8(home_ + "/Документы"));

    // $XDG_CONFIG_HOME names the folder that holds user-dirs.dirs.
    const std::string config = tmp_ / "config";
    // The file in ~/.config is still there with its own entry, so this also shows that
    // XDG_CONFIG_HOME replaces that folder.
    systest::WriteFile(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    env_.Set("XDG_CONFIG_HOME", config);
    EXPECT_EQ(plat::DocumentsFolder(), u"/srv/docs");

    // Overwrites the file with one that has no documents entry. The result is the built-in
    // default, not the entry left in ~/.config.
    systest::WriteFile(config + "/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    EXPECT_EQ(plat::DocumentsFolder(), FromUtf8(home_ + "/Documents"));
}

TEST(UserDirs, LookupTable) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // An empty result means no usable entry. The last valid line wins, so "old" then "new" gives
    // new, while an invalid later line such as "bad" leaves the earlier value standing. A name has
    // to match in full: neither $HOMEWARD nor XDG_DOCUMENTS_DIRX counts.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/h/José/Docs"},
        {"  \tXDG_DOCUMENTS_DIR=\"$HOME/Docs\"", "/h/José/Docs"},          // indented, no LF
        {"XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\r\n", "/h/José/My Docs"},    // CR LF lines
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\\\\c\"\n", "/h/José/a\"b\\c"},  // escapes
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/h/José"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/h/José"},
        {"XDG_DOCUMENTS_DIR=\"${HOME}/D\"\n", "/h/José/D"},
        {"XDG_DOCUMENTS_DIR=\"/abs/path/\"\n", "/abs/path"},
        {"XDG_DOCUMENTS_DIR=$HOME/Plain # note\n", "/h/José/Plain"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/old\"\nXDG_DOCUMENTS_DIR=\"$HOME/new\"\n", "/h/José/new"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/ok\"\nXDG_DOCUMENTS_DIR=\"bad\"\n", "/h/José/ok"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWARD/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", ""},
        {"XDG_DOCUMENTS_DIRX=\"$HOME/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::UserDirsLookup(c.text, "XDG_DOCUMENTS_DIR", "/h/José"), c.expected)
            << c.text;
    }
}

TEST(DataPrefix, CanonicalFolderBesideTheExecutable) {
    const std::string prefix = plat::DefaultDataPrefix();
    // Has to stop the test here, since front() and back() are undefined on an empty string.
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(prefix.front(), '/');
    EXPECT_EQ(prefix.back(), '/');
    EXPECT_EQ(prefix.find("/../"), std::string::npos);
    EXPECT_EQ(prefix.find("/./"), std::string::npos);
    // The tests run from <build>/bin, like the game in place.
    const auto expected =
        std::filesystem::weakly_canonical(std::string(BWD_BINARY_DIR) + "/share/bramblewick-deza");
    EXPECT_EQ(prefix, expected.string() + "/");

    plat::InstallPlatform(plat::Backend::Null);
    EXPECT_EQ(plat::Platform().dataPrefix, prefix);
    plat::ShutdownPlatform();
}

TEST(PosixPath, LexicallyNormal) {
    struct Case {
        const char* in;
        const char* out;
    };
    // A ".." removes the folder before it and disappears at the root. In "a/../../b" the first one
    // cancels a and the second has nothing left to cancel, which leaves "../b".
    const Case cases[] = {
        {"/a/b/../share/x", "/a/share/x"},
        {"/a/./b//c/", "/a/b/c"},
        {"/../x", "/x"},
        {"/", "/"},
        {"a/../../b", "../b"},
        {"", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::posix_path::LexicallyNormal(c.in), c.out) << c.in;
}

TEST(PosixPath, MakeFoldersCreatesMissingParents) {
    systest::TempDir tmp;
    // None of the three levels exists yet, and two of the names contain spaces.
    const std::string deep = tmp / "Corvantis Games/Bramblewick Deza/CorvantisGames";
    EXPECT_TRUE(plat::posix_path::MakeFolders(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(plat::posix_path::MakeFolders(deep));  // already there
    // A regular file in the middle of the path cannot hold folders, so the call below has to
    // report failure.
    systest::WriteFile(tmp / "file", "x");
    EXPECT_FALSE(plat::posix_path::MakeFolders(tmp / "file/below"));
}

}  // namespace
