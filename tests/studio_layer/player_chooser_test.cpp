/*
 * Runs the player list and its helper functions against player files in a temporary folder, with
 * the profile hooks replaced by recording lambdas. Tests write files, fill a QMPlayerList, then
 * check its selection together with currentProfile, Game->ProfileName and the folder itself. Those
 * globals are shared with the code being tested, so the fixture sets them up before a test and
 * clears its hooks afterwards. Expected lists follow the order in which the file system returns
 * entries, since no sorting is assumed.
 */
#include "studio/player_chooser.h"

#include <algorithm>

#include "framework/widgets/player_name.h"
#include "platform/io/filesystem.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "studio_fixture.h"

namespace {

class PlayerChooserTest : public studiotest::StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        // Points the game at the temporary folder, so that listing, creating and deleting players
        // happens there.
        Game->ProfilePath = dir.P("profiles/");
        std::filesystem::create_directories(dir.S("profiles"));
        GameText = std::make_shared<QMGameText>();
        // CheckPlayerName hands out this text both for a taken name and for a malformed one.
        GameText->ReadText(u"[TEXT]\nName Error\nThat name is taken.\n");
        // The game's hooks: loading a player without a file writes it at once.
        QMProfile::PlayerFileLoad = [this] {
            ++loads;
            // The name is read when the hook runs, so the list shows who was already current at
            // the moment of loading.
            loadedNames.push_back(currentProfile->Name);
            const std::string file = "profiles/" + plat::ToUtf8(currentProfile->Name) + ".dat";
            // A missing file is written and answered with 0, an existing one is answered with 1.
            if (!dir.Exists(file)) {
                dir.Write(file, "player");
                return 0;
            }
            return 1;
        };
        QMProfile::PlayerFileSave = [this] { return ++saves; };
    }
    void TearDown() override {
        // The hooks capture this fixture, and a profile may hold a copy in LoadFunction, so both
        // go before the fixture does.
        currentProfile.reset();
        GameText.reset();
        QMProfile::PlayerFileLoad = nullptr;
        QMProfile::PlayerFileSave = nullptr;
        StudioTest::TearDown();
    }
    void Players(std::initializer_list<const char*> names) {
        for (const char* n : names) dir.Write(std::string("profiles/") + n + ".dat", "player");
    }
    // The names in the order the file system lists them, as the list must show them.
    StringArray InFolderOrder(StringArray names) {
        // Walks the real listing and keeps the entries that equal a wanted name plus ".dat". A
        // wanted name without a file is left out.
        StringArray ordered;
        const auto entries = plat::ListFolder(dir.P("profiles/"));
        for (const String& entry : entries.value()) {
            for (const String& n : names) {
                if (entry == n + u".dat") ordered.push_back(n);
            }
        }
        return ordered;
    }

    studiotest::TempDir dir;
    int loads = 0;
    int saves = 0;
    StringArray loadedNames;
};

TEST_F(PlayerChooserTest, OnlyDatFilesAreListedInFolderOrder) {
    // The dot in "x.y" shows that only the final ".dat" is cut from a file name.
    Players({"Anna", "x.y", "Bob"});
    dir.Write("profiles/notes.txt", "");
    // Near misses: an empty name, an extension in the wrong case, a name without a dot, and a
    // folder that ends like a player file.
    dir.Write("profiles/.dat", "");
    dir.Write("profiles/Carl.DAT", "");
    dir.Write("profiles/dat", "");
    std::filesystem::create_directories(dir.S("profiles/Folder.dat"));
    EXPECT_EQ(zqListPlayers(dir.P("profiles/")), InFolderOrder({u"Anna", u"x.y", u"Bob"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(zqListPlayers(dir.P("no-such-folder/")).empty());
}

TEST_F(PlayerChooserTest, TheCurrentPlayerIsSelected) {
    Players({"Anna", "Bob"});
    QMPlayerList list;
    list.FillList();
    EXPECT_EQ(list.Index, -1);  // no current profile
    currentProfile = QMProfile::Create(u"Bob");
    list.FillList();
    EXPECT_EQ(list.Value(), u"Bob");
    currentProfile->Name = u"bob";  // exact comparison
    list.FillList();
    EXPECT_EQ(list.Index, -1);
}

TEST_F(PlayerChooserTest, OkReusesTheProfileAndNeedsASelection) {
    Players({"Anna", "Bob"});
    CreateProfile(u"Carl");
    // A second reference to the profile, so the check after OK can tell a renamed object from a
    // replaced one.
    const auto profile = currentProfile;
    QMPlayerList list;
    list.FillList();
    // With nothing selected OK answers 0 and Carl stays current.
    list.Index = -1;
    EXPECT_EQ(list.OKClick(), 0);
    EXPECT_EQ(currentProfile->Name, u"Carl");
    // The index is looked up by name because the folder order is not fixed.
    list.Index = static_cast<int>(std::find(list.Strings.begin(), list.Strings.end(), u"Anna") -
                                  list.Strings.begin());
    EXPECT_EQ(list.OKClick(), 1);
    EXPECT_EQ(currentProfile, profile);
    EXPECT_EQ(currentProfile->Name, u"Anna");
    EXPECT_EQ(Game->ProfileName, u"Anna");
    EXPECT_EQ(loadedNames.back(), u"Anna");
    EXPECT_EQ(saves, 0);  // the previous player's play is not saved here
}

TEST_F(PlayerChooserTest, NewNamesAreCheckedAgainstPlayerFilesAndTheNameRule) {
    Players({"Anna"});
    // Starts with stale text, to show that an accepted name clears it.
    String error = u"old";
    EXPECT_EQ(CheckPlayerName(u"Bob", error), 1);
    EXPECT_EQ(error, u"");
    EXPECT_EQ(CheckPlayerName(u"Anna", error), -1);
    EXPECT_EQ(error, u"That name is taken.");
    // An empty name, the dot names, both kinds of slash and a control character are all refused.
    for (const char16_t* bad : {u"", u".", u"..", u"a/b", u"../x", u"a\\b", u"tab\there"}) {
        error.clear();
        EXPECT_EQ(CheckPlayerName(bad, error), -1) << plat::ToUtf8(bad);
        EXPECT_EQ(error, u"That name is taken.");
    }
    EXPECT_EQ(CheckPlayerName(u"Jos\u00e9 2", error), 1);
}

TEST_F(PlayerChooserTest, CreatingAPlayerMakesItCurrentAndSelected) {
    Players({"Anna"});
    CreateProfile(u"Anna");
    // Keeps the old profile alive, so that the new one cannot be given the same address and
    // compare equal.
    auto first = currentProfile;
    QMPlayerList list;
    list.FillList();
    list.NameEntered(u"bob");
    EXPECT_NE(currentProfile, first);
    EXPECT_EQ(currentProfile->Name, u"Bob");
    EXPECT_EQ(currentProfile->CurrentLevel, 1);
    EXPECT_EQ(currentProfile->Lives, 3);
    EXPECT_TRUE(dir.Exists("profiles/Bob.dat"));
    EXPECT_EQ(list.Value(), u"Bob");
    EXPECT_EQ(Game->ProfileName, u"Bob");

    // A digit has no upper-case form, so the name stays as typed.
    list.NameEntered(u"2nd");
    EXPECT_EQ(currentProfile->Name, u"2nd");
    // With the flag at 0 "carl" keeps its small first letter, where "bob" became "Bob" above.
    list.UpperFirstChar = 0;
    list.NameEntered(u"carl");
    EXPECT_EQ(currentProfile->Name, u"carl");

    // A name that cannot be a file name never becomes one.
    CreateProfile(u"../escape");
    EXPECT_EQ(currentProfile->Name, u"carl");
    // Seen from profiles/, "../escape" would land one folder up, so that is where the check looks.
    EXPECT_FALSE(dir.Exists("escape.dat"));
}

TEST_F(PlayerChooserTest, CreateIsRefusedAtTheLimit) {
    QMPlayerList list;
    list.Limit = 7;
    list.Strings.assign(6, u"p");
    // Six players are below the limit of 7; the seventh fills it, and a further one is refused.
    EXPECT_EQ(list.CreateRefused(), 0);
    list.Strings.assign(7, u"p");
    EXPECT_EQ(list.CreateRefused(), 1);
    // A limit of 0 means no limit, even with 70 players.
    list.Limit = 0;
    list.Strings.assign(70, u"p");
    EXPECT_EQ(list.CreateRefused(), 0);
}

TEST_F(PlayerChooserTest, DeletingTheCurrentPlayerThenCancelPicksTheFirst) {
    Players({"Anna", "Bob", "Carl"});
    currentProfile = QMProfile::Create(u"Bob");
    // Create alone sets no load hook, so it is added here to let the load made by Cancel be
    // recorded.
    currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    QMPlayerList list;
    String deletedWhileSelected;
    list.CustomDeleteFunction = [&](QMPlayerList& l) {
        // Reading the selection inside the hook shows that it runs before the list is filled
        // again.
        deletedWhileSelected = l.Value();
        return 0;
    };
    list.FillList();
    EXPECT_EQ(list.DeleteCheck(), 2);
    list.DeleteConfirmed();
    EXPECT_FALSE(dir.Exists("profiles/Bob.dat"));
    EXPECT_TRUE(dir.Exists("profiles/Anna.dat"));
    EXPECT_EQ(deletedWhileSelected, u"Bob");
    // Bob is still the current profile but no longer listed, so nothing is selected and OK
    // refuses.
    EXPECT_EQ(list.Index, -1);
    EXPECT_EQ(list.OKClick(), 0);

    list.CancelClick();
    EXPECT_EQ(currentProfile->Name, list.Strings.front());
    EXPECT_EQ(loadedNames.back(), list.Strings.front());
}

TEST_F(PlayerChooserTest, DeletingAnotherPlayerKeepsTheSelection) {
    Players({"Anna", "Bob"});
    currentProfile = QMProfile::Create(u"Bob");
    QMPlayerList list;
    list.FillList();
    // With two entries, 1 - Index turns 0 into 1 and 1 into 0.
    list.Index = 1 - list.Index;  // the other one
    EXPECT_EQ(list.Value(), u"Anna");
    list.DeleteConfirmed();
    EXPECT_EQ(list.Strings, StringArray{u"Bob"});
    EXPECT_EQ(list.Value(), u"Bob");
    EXPECT_EQ(list.DeleteCheck(), 1);  // one player must stay
    list.Index = -1;
    EXPECT_EQ(list.DeleteCheck(), 0);
    list.CancelClick();
    EXPECT_EQ(loads, 0);  // the current player is still listed
}

TEST_F(PlayerChooserTest, CancelWithNoPlayerLeftLoadsNoFile) {
    currentProfile = QMProfile::Create(u"Gone");
    currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    QMPlayerList list;
    list.FillList();
    list.CancelClick();
    // With an empty list there is no first player to take, so the name is emptied. A load would
    // have made the hook write "profiles/.dat".
    EXPECT_EQ(currentProfile->Name, u"");
    EXPECT_EQ(Game->ProfileName, u"");
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(dir.Exists("profiles/.dat"));
}

TEST_F(PlayerChooserTest, LastPlayerNameMustBeUsable) {
    Game->ProfileName = u"Anna";
    EXPECT_EQ(zqUsableLastPlayerName(), u"Anna");
    // A stored name that holds path parts counts as no name.
    Game->ProfileName = u"../../etc/passwd";
    EXPECT_EQ(zqUsableLastPlayerName(), u"");
}

TEST_F(PlayerChooserTest, ProfileHooks) {
    auto profile = QMProfile::Create(u"Anna");
    EXPECT_EQ(profile->Load(), 0);
    EXPECT_EQ(profile->Save(), 0);
    profile->LoadFunction = [] { return 1; };
    profile->SaveFunction = [] { return 7; };
    EXPECT_EQ(profile->Load(), 1);
    // Load passes on its hook's answer, while Save answers 0 although its hook returns 7.
    EXPECT_EQ(profile->Save(), 0);
    EXPECT_EQ(profile->TipsFlag, 1);
    EXPECT_EQ(profile->LockedLevel, 2);
}

}  // namespace
