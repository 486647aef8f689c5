// The player chooser: the folder listing, the limit and last-player rules, its
// sub-dialogs, choosing and cancelling.
#include <fstream>

#include "framework/widgets/player_manager.h"
#include "framework/widgets/profile.h"
#include "widget_fixture.h"

namespace {

// The making and deleting of players belongs to the game's chooser; here they count.
class TestChooser : public TPlayerManager {
public:
    // Counts the calls of DeleteProfile, which removes no file and no line, so the list stays the
    // same after a "deletion".
    int deletes = 0;
    // Clears the selection first, so nothing stays selected when there is no profile or its name
    // is not listed. The comparison is exact, including case.
    int HighlightCurrentPlayer() override {
        ListBox->ClearIndex();
        if (!Game->CurrentProfile) return 0;
        const auto& names = ListBox->Strings;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == Game->CurrentProfile->Name)
                return ListBox->SetIndex(static_cast<int>(i));
        return 0;
    }
    int DeleteProfile() override {
        ++deletes;
        return 0;
    }
};

// Opens choosers on a temporary profile folder and drives them one tick at a time. Players writes
// the files first, Open builds the chooser and reads the folder, and Step returns what Manage
// answered. Messages and questions are recorded as text, so a test can tell which dialog was asked
// for.
class ChooserTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the pictures, the profile folder and Game used below depend
        // on it.
        WidgetTest::SetUp();
        font = FixtureFont(20);
        // Covers the chooser's own four buttons and also the Yes and No of its question dialog.
        for (const char* n : {"OK", "Create", "Delete", "Cancel", "Yes", "No"})
            ButtonPictures(n, 80, 30);
        Picture("graphics/backgroundpopup.png", 600, 500);
        Game->IgnoreFrameworkKeys = 1;
        // A fresh profile without a player's name; choosing or cancelling writes the name into
        // this object.
        Game->CurrentProfile = std::make_shared<TProfile>();
    }
    // The content is not a valid profile, which does not matter here: the list is made from the
    // file names alone.
    void Players(std::initializer_list<const char*> names) {
        for (const char* n : names) std::ofstream(dir_ / "profiles" / n) << "x";
    }
    // Builds the chooser step by step because TestChooser has no factory. The list box and the
    // menu must exist before FillList and the highlighting use them, and the players' files must
    // be written before Open is called.
    std::shared_ptr<TestChooser> Open(int limit = 7) {
        auto c = std::make_shared<TestChooser>();
        c->Init(u"Choose Player", TGameImage::Create(Path("graphics/backgroundpopup.png"), -1, 1),
                0, 0, 0, 0);
        c->ListBox = TListBox::Create(10, 5, 0, 1, 500);
        c->MenuCreate(c->ButtonGap, u"");
        // The chooser and its list box each keep a limit, so both are set to the same number.
        c->Limit = c->ListBox->Limit = limit;
        c->FillList();
        c->HighlightCurrentPlayer();
        c->SetupCaption(nullptr, nullptr, nullptr, font);
        c->ListBox->SetupFont(nullptr, nullptr, nullptr, font, nullptr);
        // Records the text and still returns a started dialog, so that the chooser has a real
        // sub-dialog to manage and close.
        c->ErrorDialogFunc = [this](const String& text) {
            messages.push_back(text);
            auto d = TDialogOK::Create(text, nullptr, 0, 0, 0);
            d->Start();
            return d;
        };
        c->DialogYesNoFunc = RecordQuestions(questions);
        c->Start();
        return c;
    }
    // One tick of the chooser: 1 means a player was chosen, -1 that it was cancelled, 0 that it
    // goes on or is no longer active.
    int Step(const TPlayerManagerRef& c) {
        int r = 0;
        Tick([&] { r = c->Manage(); });
        return r;
    }
    // Selects by name, so the tests do not depend on the order in which the folder lists its
    // files. A name that is not listed leaves the selection as it was.
    void Select(const std::shared_ptr<TestChooser>& c, const char16_t* name) {
        const auto& names = c->ListBox->Strings;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) c->ListBox->SetIndex(static_cast<int>(i));
    }
    TBitmapFontRef font;
    std::vector<String> messages, questions;
};

TEST_F(ChooserTest, OnlyDatFilesAreListed) {
    // One name for each way to fail: an extension in upper case, another extension, an empty name
    // before the extension, and .dat in the middle. The listed name has its extension removed.
    Players({"anna.dat", "ben.DAT", "notes.txt", ".dat", "x.dat.bak"});
    // A folder among the files, which must not show up as a player either.
    std::filesystem::create_directories(dir_ / "profiles" / "folder.dat.d");
    auto c = Open();
    EXPECT_EQ(c->ListBox->Strings, StringArray({u"anna"}));
}

TEST_F(ChooserTest, LayoutWithTheBackground) {
    auto c = Open();
    // The box takes the size of its background picture and is centred: (1024 - 600) / 2 = 212 and
    // (768 - 500) / 2 = 134.
    EXPECT_EQ(c->w, 600);
    EXPECT_EQ(c->h, 500);
    EXPECT_EQ(c->x, 212);
    EXPECT_EQ(c->y, 134);
    // Four 80-pixel buttons 10 apart, centred in the box, Border above its bottom.
    auto ok = c->Menu->FindButton(u"OK");
    // Cancel is the fourth button, so it stands three steps of 80 + 10 to the right of OK: 270.
    auto cancel = c->Menu->FindButton(u"Cancel");
    EXPECT_EQ(ok->x, static_cast<float>(212 + (600 - 350) / 2));
    EXPECT_EQ(cancel->x - ok->x, 270.0f);
    EXPECT_EQ(ok->y, static_cast<float>(134 + 500 - 30 - 20));
    EXPECT_EQ(ok->OKButton, 1);
    const auto& box = *c->ListBox->Box;
    // The list keeps 20 pixels from both sides of the box: 212 + 20 = 232, and 600 - 2 * 20 = 560
    // wide.
    EXPECT_EQ(box.X, 232.0f);
    EXPECT_EQ(box.W, 560.0f);
    EXPECT_EQ(c->ListBox->LineHeight, 34);
    EXPECT_EQ(static_cast<int>(box.H) % 34, 0) << "cut to whole lines";
    // Centred between the caption and the buttons.
    const float captionBottom = c->Caption->Y + c->Caption->H;
    EXPECT_FLOAT_EQ(box.Y - captionBottom, ok->y - (box.Y + box.H));
}

TEST_F(ChooserTest, CreateHonoursTheLimit) {
    struct Case {
        int players, limit;
        int allowed;
    };
    // A full list refuses, one free place allows, and a limit of 0 means no limit, so even nine
    // players can get another.
    const Case cases[] = {{7, 7, 0}, {6, 7, 1}, {9, 0, 1}};
    for (const auto& cs : cases) {
        // The files of the previous case would count towards this one, so the folder is emptied
        // before the chooser reads it.
        std::filesystem::remove_all(dir_ / "profiles");
        std::filesystem::create_directories(dir_ / "profiles");
        for (int i = 0; i < cs.players; ++i)
            std::ofstream(dir_ / "profiles" / ("p" + std::to_string(i) + ".dat")) << "x";
        messages.clear();
        auto c = Open(cs.limit);
        EXPECT_EQ(c->CreateProfile(), cs.allowed) << cs.players << "/" << cs.limit;
        // A refusal shows exactly one message; an allowed creation shows none.
        EXPECT_EQ(messages.size(), cs.allowed ? 0u : 1u);
        if (!cs.allowed) {
            EXPECT_EQ(messages[0], u"You cannot create any more players!");
            EXPECT_EQ(c->DialogOK->ReenableEscapeKey, 0);
        }
    }
}

TEST_F(ChooserTest, TheOnlyPlayerIsNeverDeleted) {
    Players({"anna.dat"});
    auto c = Open();
    // A player is selected, so it is the last-player rule that stops the deletion and not an empty
    // selection.
    Select(c, u"anna");
    ClickButton(c->Menu, u"Delete");
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(messages, std::vector<String>({u"The list must contain at least one player!"}));
    // The rule is applied before the question: the user is not asked to confirm something that
    // will be refused.
    EXPECT_TRUE(questions.empty());
    KeyPress(KEY_ENTER);  // closes the message
    // The Enter goes to the message alone. With anna still selected, it would choose her and
    // return 1 if the chooser saw it as well.
    EXPECT_EQ(Step(c), 0);
    EXPECT_FALSE(c->DialogOK);
    EXPECT_EQ(c->deletes, 0);
}

TEST_F(ChooserTest, DeleteWithoutSelectionDoesNothing) {
    // Two players, so that the last-player rule would not refuse; only the missing selection can
    // explain the silence.
    Players({"anna.dat", "ben.dat"});
    auto c = Open();
    // 46 is the code of the Delete key, which does the same as the Delete button.
    KeyPress(46);
    EXPECT_EQ(Step(c), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(ChooserTest, DeleteKeyAsksAndOnlyYesDeletes) {
    Players({"anna.dat", "ben.dat"});
    // Each round opens a new chooser, so its deletes counter starts at 0 again.
    for (int key : {'N', 'Y'}) {
        questions.clear();
        auto c = Open();
        Select(c, u"ben");
        // The key only opens the question in this step; the answer is given in the next one.
        KeyPress(46);
        Step(c);
        ASSERT_EQ(questions,
                  std::vector<String>({u"Are you sure you want to delete this player?"}));
        EXPECT_EQ(c->DialogYesNo->ReenableEscapeKey, 0);
        ClickButton(c->Menu, u"Cancel");  // the chooser's own buttons only glow meanwhile
        // The click on Cancel and the answer are queued for the same step, and the question alone
        // acts on them.
        KeyPress(key);
        EXPECT_EQ(Step(c), 0);
        EXPECT_FALSE(c->DialogYesNo);
        EXPECT_EQ(c->deletes, key == 'Y' ? 1 : 0);
        EXPECT_EQ(c->ListBox->Value, u"ben") << "the selection stays";
        EXPECT_EQ(c->Active, 1);
        // A remembered click would cancel the chooser now that the question is gone, and the
        // result would be -1.
        EXPECT_EQ(Step(c), 0) << "the click on Cancel was forgotten";
    }
}

TEST_F(ChooserTest, OKChoosesTheSelectedPlayer) {
    Players({"anna.dat", "ben.dat"});
    auto c = Open();
    // Without a selection, OK neither chooses nor closes, so the same chooser can be used for the
    // second half.
    ClickButton(c->Menu, u"OK");
    EXPECT_EQ(Step(c), 0) << "nothing selected";
    Select(c, u"ben");
    // Enter stands for the OK button here.
    KeyPress(KEY_ENTER);
    EXPECT_EQ(Step(c), 1);
    EXPECT_EQ(Game->ProfileName, u"ben");
    EXPECT_EQ(Game->CurrentProfile->Name, u"ben");
    // Choosing closes the chooser, and a further Manage answers 0, so the choice is reported just
    // once.
    EXPECT_EQ(c->Active, 0);
    EXPECT_EQ(Step(c), 0);
}

TEST_F(ChooserTest, DoubleClickChoosesThePlayer) {
    Players({"anna.dat"});
    auto c = Open();
    const auto& box = *c->ListBox->Box;
    // Five pixels inside the corner of the list is on its first line, where anna, the only player,
    // stands.
    MoveMouse(static_cast<int>(box.X) + 5, static_cast<int>(box.Y) + 5);
    Click();
    // The first click only selects the line; the second one, on the same line in the next tick,
    // chooses it.
    EXPECT_EQ(Step(c), 0);
    Click();
    EXPECT_EQ(Step(c), 1);
    EXPECT_EQ(Game->ProfileName, u"anna");
}

TEST_F(ChooserTest, EscapeAndCancelPickTheFirstWhenTheCurrentIsGone) {
    Players({"anna.dat", "ben.dat"});
    Game->CurrentProfile->Name = u"zed";  // deleted meanwhile
    auto c = Open();
    KeyPress(KEY_ESCAPE);
    EXPECT_EQ(Step(c), -1);
    // Cancelling must not leave the game with a player that no longer exists, so the first listed
    // one is taken. The test compares with the front of the list because the order of the files is
    // not fixed.
    EXPECT_EQ(Game->CurrentProfile->Name, c->ListBox->Strings.front());
    EXPECT_EQ(Game->ProfileName, c->ListBox->Strings.front());
    EXPECT_EQ(c->CloseResult, 1);

    // Both names are set to a listed player, so that cancelling now has nothing to repair.
    Game->CurrentProfile->Name = u"ben";
    Game->ProfileName = u"ben";
    auto again = Open();
    ClickButton(again->Menu, u"Cancel");
    EXPECT_EQ(Step(again), -1);
    EXPECT_EQ(Game->CurrentProfile->Name, u"ben") << "still listed: unchanged";
}

TEST_F(ChooserTest, AnAcceptedNameIsCreatedAndChosen) {
    ButtonPictures("OK", 80, 30);
    auto c = Open();
    String created;
    // The chooser leaves the making of the player to this function. It has to write the file, as
    // the list is read from the folder again, and set the current name, as that is the player
    // chosen afterwards.
    c->CreateProfileFunc = [&](const String& name) {
        created = name;
        std::ofstream(dir_ / "profiles" / (plat::ToUtf8(name) + ".dat")) << "x";
        Game->CurrentProfile->Name = name;
        return 0;
    };
    auto prompt = TDialogTextInput::Create(u"Enter Name", u"", 10, nullptr, 0, 0, 0, 0);
    // With the prompt's own upper-casing off, the capital in "Bob" can only come from the chooser.
    prompt->UppercaseFirstChar = 0;  // the chooser upper-cases it itself
    prompt->MenuCreate(1, 50);
    prompt->SetupText(nullptr, nullptr, nullptr, 0, font);
    prompt->Start();
    // The prompt is handed over ready and started, in place of the one CreateProfile would open.
    c->EnterName = prompt;
    Type(u"bob");
    // One step for each of the three letters, during which the chooser stays open.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(c), 0);
    // Character 13 is the carriage return that accepts the text.
    Push(plat::EventId::KeyChar, 13);
    EXPECT_EQ(Step(c), 1) << "accepted at once";
    EXPECT_EQ(created, u"Bob");
    EXPECT_EQ(c->ListBox->Strings, StringArray({u"Bob"}));
    EXPECT_EQ(Game->ProfileName, u"Bob");
    // The chooser lets go of the prompt once the name is accepted.
    EXPECT_FALSE(c->EnterName);
}

TEST_F(ChooserTest, DrawsNothingWhenInactiveAndSubDialogsOnTop) {
    auto c = Open();
    c->DimWhenShowingDialogs = 1;
    c->Active = 0;
    // The list of drawn things is emptied so that only this Draw is measured.
    graphics->drawn.clear();
    EXPECT_EQ(c->Draw(), 0);
    EXPECT_TRUE(graphics->drawn.empty());
    c->Active = 1;
    c->DialogOK = TDialogOK::Create(u"AAA", nullptr, 0, 0, 0);
    c->DialogOK->Start();
    EXPECT_EQ(c->Draw(), 1);
    // A veil is a rectangle over the whole 1024 by 768 screen. Exactly one is expected, so an open
    // sub-dialog dims the picture once.
    int veils = 0;
    for (const auto& d : graphics->Rects())
        if (d.w == 1024 && d.h == 768) ++veils;
    EXPECT_EQ(veils, 1);
}

// The framework chooser's own create, delete and highlight (the game's chooser has
// its own).
class OwnChooserTest : public ChooserTest {
protected:
    // Unlike Open, this needs no call to fill the list or highlight the player: Create and Start
    // do it between them. The players' files must still be written beforehand.
    TPlayerManagerRef OpenOwn(int limit = 7) {
        auto c = TPlayerManager::Create(
            u"Choose Player", TGameImage::Create(Path("graphics/backgroundpopup.png"), -1, 1), 0, 0,
            0, limit, u"");
        c->SetupCaption(nullptr, nullptr, nullptr, font);
        c->ListBox->SetupFont(nullptr, nullptr, nullptr, font, nullptr);
        c->Start();
        return c;
    }
    // A copy, so the names can still be compared after a deletion has changed the list.
    static std::vector<String> Names(const TPlayerManagerRef& c) {
        return {c->ListBox->Strings.begin(), c->ListBox->Strings.end()};
    }
};

TEST_F(OwnChooserTest, TheCurrentPlayerIsHighlightedByExactName) {
    Players({"anna.dat", "Ben.dat"});
    struct Case {
        const char16_t* current;
        const char16_t* selected;
    };
    // The listed name is "Ben", so a current "ben" selects nothing: the value is empty and the
    // index -1.
    for (const Case& c : {Case{u"Ben", u"Ben"}, Case{u"ben", u""}, Case{u"anna", u"anna"}}) {
        Game->CurrentProfile->Name = c.current;
        auto chooser = OpenOwn();
        EXPECT_EQ(chooser->ListBox->Value, c.selected) << plat::ToUtf8(c.current);
        EXPECT_EQ(chooser->ListBox->Index == -1, String(c.selected).empty());
    }
    // Without any profile the chooser must still open, with nothing selected.
    Game->CurrentProfile.reset();
    auto none = OpenOwn();
    EXPECT_EQ(none->ListBox->Index, -1);
}

TEST_F(OwnChooserTest, DeletingKeepsTheSelectionOnTheSameLine) {
    Players({"anna.dat", "ben.dat", "cleo.dat"});
    // Its name begins with that of a player's file, so a deletion by pattern would take it along.
    std::ofstream(dir_ / "profiles" / "ben.dat.bak") << "x";
    auto c = OpenOwn();
    // Taken before any deletion: the indices 2 and 0 below are looked up in this first listing.
    const auto listed = Names(c);
    std::vector<String> hooked;
    c->DeleteProfileUserFunction = [&](const String& name) {
        hooked.push_back(name);
        EXPECT_TRUE(std::filesystem::exists(dir_ / "profiles" / (plat::ToUtf8(name) + ".dat")))
            << "the hook runs before the file goes";
        return 0;
    };
    // The last line: the new last one is selected.
    c->ListBox->SetIndex(2);
    // Index 2 no longer exists with two players left, so the selection moves to index 1.
    c->DeleteProfile();
    EXPECT_FALSE(Exists("profiles/" + plat::ToUtf8(listed[2]) + ".dat"));
    ASSERT_EQ(c->ListBox->Strings.size(), 2u);
    EXPECT_EQ(c->ListBox->Index, 1);
    // The first line: the player that moved into its place is selected.
    c->ListBox->SetIndex(0);
    const String second = c->ListBox->Strings[1];
    c->DeleteProfile();
    EXPECT_EQ(c->ListBox->Index, 0);
    EXPECT_EQ(c->ListBox->Value, second);
    // The hook gets the name of the deleted player, once for each deletion and in that order.
    EXPECT_EQ(hooked, std::vector<String>({listed[2], listed[0]}));
    EXPECT_TRUE(Exists("profiles/ben.dat.bak")) << "only the player's own file is deleted";
    // Nothing selected: nothing deleted.
    c->ListBox->ClearIndex();
    c->DeleteProfile();
    EXPECT_EQ(c->ListBox->Strings.size(), 1u);
}

TEST_F(OwnChooserTest, CreateOpensTheNamePromptWithFileSafeCharacters) {
    Players({"anna.dat"});
    auto c = OpenOwn();
    // Added to the characters that file names cannot hold; the loop below looks for both kinds.
    c->ExtraBannedChars = u"#!";
    c->UpperFirstChar = 1;
    int askedWith = -1;
    // Builds the prompt but does not start it: the chooser does that, as the check of Active
    // shows.
    c->EnterNamePromptFunc = [&](int withCancel) {
        askedWith = withCancel;
        auto prompt = TDialogTextInput::Create(u"Enter Name", u"", 10, nullptr, 0, 0, 0, 0);
        prompt->MenuCreate(withCancel, 50);
        prompt->SetupText(nullptr, nullptr, nullptr, 0, font);
        // These bans include z, so "zoe" can be typed further down only because the chooser
        // replaces them.
        prompt->TextInput->BannedChars = u"xyz";
        return prompt;
    };
    EXPECT_EQ(c->CreateProfile(), 1);
    EXPECT_EQ(askedWith, 1);
    ASSERT_TRUE(c->EnterName);
    EXPECT_EQ(c->EnterName->Active, 1);
    EXPECT_EQ(c->EnterName->ReenableEscapeKey, 0);
    const auto& field = *c->EnterName->TextInput;
    EXPECT_EQ(field.UppercaseFirstCharAsTyped, 1);
    EXPECT_EQ(field.BannedChars.find(u'x'), String::npos) << "the prompt's own bans replaced";
    for (char16_t banned : String(u"/\\:*?<>|\"#!"))
        EXPECT_NE(field.BannedChars.find(banned), String::npos) << static_cast<int>(banned);
    // Driven by the chooser: the name is created and chosen.
    String created;
    // Does what a game would do, write the file and set the current name, so that the refreshed
    // list contains Zoe and can select her.
    c->CreateProfileFunc = [&](const String& name) {
        created = name;
        std::ofstream(dir_ / "profiles" / (plat::ToUtf8(name) + ".dat")) << "x";
        Game->CurrentProfile->Name = name;
        return 0;
    };
    Type(u"zoe");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(c), 0);
    Push(plat::EventId::KeyChar, 13);
    EXPECT_EQ(Step(c), 1);
    EXPECT_EQ(created, u"Zoe");
    EXPECT_EQ(c->ListBox->Value, u"Zoe");
}

}  // namespace
