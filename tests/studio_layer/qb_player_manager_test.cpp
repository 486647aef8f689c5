// The game's player chooser over the framework's: its own button row, the prompt it
// opens for a new player, the delete hook, and choosing through the current profile.
#include <fstream>

#include "../widgets/widget_fixture.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"

namespace {

namespace fs = std::filesystem;

// Opens the chooser widget on the profiles folder under dir_ and plays the game's part through its
// callbacks. What they were given is kept in messages, created and loads, which the tests compare
// afterwards.
class GameChooserTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        font = FixtureFont(20);
        // The pictures have to be there before Open builds the chooser from them.
        for (const char* n : {"OK", "Create", "Delete", "Cancel"}) ButtonPictures(n, 80, 30);
        Picture("graphics/backgroundpopup.png", 600, 500);
        Picture("graphics/banner.png", 300, 60);
        QMProfile::PlayerFileLoad = [this] {
            // Records who is current at the time of the load, which shows that the chooser changed
            // the name first.
            loads.push_back(currentProfile->Name);
            return 1;
        };
        // A new player's file appears when it is loaded, as the game's hook writes it.
        QMProfile::PlayerFileSave = [] { return 1; };
        // Bob is current even when a test writes no Bob.dat, in which case the list opens with no
        // selection.
        currentProfile = QMProfile::Create(u"Bob");
        currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    }
    void TearDown() override {
        // The profile holds a copy of the load hook, which captures this fixture, so it is dropped
        // along with the hooks.
        currentProfile.reset();
        QMProfile::PlayerFileLoad = nullptr;
        QMProfile::PlayerFileSave = nullptr;
        WidgetTest::TearDown();
    }
    void Players(std::initializer_list<const char*> names) {
        // Names carry their extension here. The profiles folder must already exist, because an
        // ofstream creates files but no folders.
        for (const char* n : names) std::ofstream(dir_ / "profiles" / n) << "x";
    }
    // Builds a chooser with all callbacks wired before Start. Player files are written before this
    // call, since the list shows the folder as it was on opening.
    QBPlayerManagerRef Open(int limit = 7) {
        auto c = QBPlayerManager::Create(
            u"Choose Player", TGameImage::Create(Path("graphics/backgroundpopup.png"), -1, 1), 0, 0,
            0, limit, u"");
        c->SetupCaption(nullptr, nullptr, nullptr, font);
        c->ListBox->SetupFont(nullptr, nullptr, nullptr, font, nullptr);
        c->MessageCannotCreate = u"No more";
        c->ErrorDialogFunc = [this](const String& text) {
            messages.push_back(text);
            auto d = TDialogOK::Create(text, nullptr, 0, 0, 0);
            // The error dialog is started here, whereas the name prompt below is handed back
            // without a Start call.
            d->Start();
            return d;
        };
        c->EnterNamePromptFunc = [this](int withCancel) {
            auto d = TDialogTextInput::Create(u"Enter Name", u"", 10, nullptr, 300, 0, 0, 0);
            d->MenuCreate(withCancel, 10);
            d->SetupText(nullptr, nullptr, nullptr, 0, font);
            return d;
        };
        // Stands in for the game's creation of a player: it writes the file and replaces
        // currentProfile, so that the chooser can list the new name and select it.
        c->CreateProfileFunc = [this](const String& name) {
            created.push_back(name);
            std::ofstream(dir_ / "profiles" / (plat::ToUtf8(name) + ".dat")) << "x";
            currentProfile = QMProfile::Create(name);
            return 0;
        };
        c->Start();
        return c;
    }
    int Step(const QBPlayerManagerRef& c) {
        int r = 0;
        // Manage runs inside one framework tick, and its answer is handed back to the test.
        Tick([&] { r = c->Manage(); });
        return r;
    }

    TBitmapFontRef font;
    std::vector<String> messages, created, loads;
};

TEST_F(GameChooserTest, ItsOwnButtonRowHasNoShadowAndOKAnswersEnter) {
    Players({"Bob.dat"});
    auto c = Open();
    EXPECT_EQ(c->Menu->Shadow, 0);
    for (const char16_t* name : {u"OK", u"Create", u"Delete", u"Cancel"})
        EXPECT_TRUE(c->Menu->FindButton(name)) << plat::ToUtf8(name);
    EXPECT_EQ(c->Menu->FindButton(u"OK")->OKButton, 1);
    EXPECT_EQ(c->ListBox->Value, u"Bob") << "the current player is selected";
}

TEST_F(GameChooserTest, CreateOpensThePromptUnderTheLimitWithTheRefusedCharacters) {
    // The two counts stand on either side of the default limit of 7: with six the prompt opens,
    // with seven the message comes.
    for (int players : {6, 7}) {
        SCOPED_TRACE(players);
        // Each round begins with an empty folder, so the number of files is exactly the number of
        // players.
        fs::remove_all(dir_ / "profiles");
        fs::create_directories(dir_ / "profiles");
        for (int i = 0; i < players; ++i)
            std::ofstream(dir_ / "profiles" / ("p" + std::to_string(i) + ".dat")) << "x";
        messages.clear();
        auto c = Open();
        c->CreateProfile();
        if (players == 7) {
            EXPECT_EQ(messages, std::vector<String>{u"No more"});
            // The refusal goes through ErrorDialogFunc only, and no prompt is made.
            EXPECT_FALSE(c->EnterName);
        } else {
            EXPECT_TRUE(messages.empty());
            ASSERT_TRUE(c->EnterName);
            EXPECT_EQ(c->EnterName->Active, 1);
            // The fixture's prompt callback sets none of the following fields, so they are checked
            // on the prompt the chooser holds.
            EXPECT_EQ(c->EnterName->TextInput->BannedChars, u"\"|*\\/:;~?<>");
            EXPECT_EQ(c->EnterName->TextInput->AllowExtendedChars, 1);
            EXPECT_EQ(c->EnterName->ReenableEscapeKey, 0);
        }
    }
}

TEST_F(GameChooserTest, ANewPlayerIsCreatedSelectedAndTheChooserStaysOpen) {
    Players({"Bob.dat"});
    auto c = Open();
    c->CreateProfile();
    // Five characters are typed; the slash is dropped, which leaves "anna", and the first letter
    // is then raised to give "Anna".
    Type(u"an/na");
    for (int i = 0; i < 5; ++i) Step(c);  // one typed character a tick
    // Enter comes after the five ticks, when the whole name has been taken in.
    KeyPress(KEY_ENTER);
    // The answer 0 means that creating a player does not end the chooser.
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(created, std::vector<String>{u"Anna"}) << "refused characters dropped, first upper";
    EXPECT_FALSE(c->EnterName);
    EXPECT_EQ(c->Active, 1);
    EXPECT_EQ(c->ListBox->Value, u"Anna");
    EXPECT_TRUE(loads.empty()) << "the chooser did not choose";
}

TEST_F(GameChooserTest, DeleteRunsTheHookOnTheDeletedPlayerThenRefills) {
    Players({"Ann.dat", "Bob.dat", "Cid.dat"});
    auto c = Open();
    String seen;
    c->CustomDeleteFunction = [&](QBPlayerManager& chooser) {
        // The list still stands on Cid while the hook runs, so a hook can find out whose data to
        // remove.
        seen = chooser.ListBox->Value;
        return 0;
    };
    // Looks for the entry by name, since its place depends on the folder order.
    for (int i = 0; i < static_cast<int>(c->ListBox->Strings.size()); ++i)
        if (c->ListBox->Strings[size_t(i)] == u"Cid") c->ListBox->SetIndex(i);
    c->DeleteProfile();
    EXPECT_EQ(seen, u"Cid");
    EXPECT_FALSE(fs::exists(dir_ / "profiles" / "Cid.dat"));
    EXPECT_TRUE(fs::exists(dir_ / "profiles" / "Bob.dat"));
    // Ann and Bob remain, so the list was read again after the file was removed.
    EXPECT_EQ(static_cast<int>(c->ListBox->Strings.size()), 2);
    EXPECT_EQ(c->ListBox->Value, u"Bob") << "the current player is selected again";
}

TEST_F(GameChooserTest, ChoosingLoadsThroughTheCurrentProfileAndCancelFallsBackToTheFirst) {
    Players({"Ann.dat", "Bob.dat"});
    {
        // This chooser lives only in the inner block and is gone before the second one opens.
        auto c = Open();
        for (int i = 0; i < static_cast<int>(c->ListBox->Strings.size()); ++i)
            if (c->ListBox->Strings[size_t(i)] == u"Ann") c->ListBox->SetIndex(i);
        // OK answers 1, renames the current profile, loads it once and closes the chooser.
        EXPECT_EQ(c->OKClick(), 1);
        EXPECT_EQ(currentProfile->Name, u"Ann");
        EXPECT_EQ(Game->ProfileName, u"Ann");
        EXPECT_EQ(loads, std::vector<String>{u"Ann"});
        EXPECT_EQ(c->Active, 0);
    }
    // The current player was deleted meanwhile: Cancel makes the first listed current.
    fs::remove(dir_ / "profiles" / "Ann.dat");
    loads.clear();
    auto c = Open();
    // Ann is still current but her file is gone, so no entry matches and OK has nothing to choose.
    EXPECT_EQ(c->ListBox->Index, -1);
    EXPECT_EQ(c->OKClick(), 0) << "nothing selected";
    c->CancelClick();
    EXPECT_EQ(currentProfile->Name, u"Bob");
    // The loads were cleared before opening, so this single entry comes from Cancel: Bob is the
    // only player left.
    EXPECT_EQ(loads, std::vector<String>{u"Bob"});
}

// Both close the chooser and fall back to the first player when the current one is gone;
// only the Cancel button says so in Manage's result, Escape leaves it to Active.
TEST_F(GameChooserTest, EscapeClosesWithoutAnAnswerAndCancelAnswersMinusOne) {
    Players({"Ann.dat", "Cid.dat"});
    for (const bool escape : {true, false}) {
        // Set again in each round, because the round before made the first listed player current.
        currentProfile->Name = u"Zed";  // deleted meanwhile
        loads.clear();
        auto c = Open();
        if (escape) {
            KeyPress(KEY_ESCAPE);
        } else {
            ClickButton(c->Menu, u"Cancel");
        }
        // The key or click is given before the tick that handles it, so a single Step is enough to
        // see the answer.
        EXPECT_EQ(Step(c), escape ? 0 : -1) << (escape ? "Escape" : "Cancel");
        EXPECT_EQ(c->Active, 0) << escape;
        // Compared with the front of the list, because either Ann or Cid may come first in the
        // folder.
        EXPECT_EQ(currentProfile->Name, c->ListBox->Strings.front()) << escape;
        EXPECT_EQ(loads, std::vector<String>{c->ListBox->Strings.front()}) << escape;
    }
}

TEST_F(GameChooserTest, TheCaptionIsDrawnAgainOnTheHeader) {
    Players({"Bob.dat"});
    auto c = Open();
    auto banner = TGameImage::Create(Path("graphics/banner.png"), -1, 1);
    c->HeaderX = 512;
    c->HeaderY = 200;
    // Cleared before each Draw, so that a count covers one frame only.
    graphics->drawn.clear();
    c->Draw();
    // The baseline has the header position set but no picture, so the difference below comes from
    // the banner alone.
    const size_t without = graphics->drawn.size();
    c->Header = banner;
    graphics->drawn.clear();
    c->Draw();
    EXPECT_EQ(graphics->Of(banner->image).size(), 1u);
    // The banner and then the caption's glyphs a second time.
    EXPECT_GT(graphics->drawn.size(), without + 1);
}

}  // namespace
