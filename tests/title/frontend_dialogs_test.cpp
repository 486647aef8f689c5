// The front end's dialog builders: their buttons, keys, limits and hooks.
#include "frontend/frontend_dialogs.h"
#include "studio/picture_slots.h"
#include "title_fixture.h"

#include <algorithm>

namespace titletest {
namespace {

// Drives dialogs without a display: a test builds one with a front-end function, queues key or
// character events, and lets Step run Manage inside one fake tick. Manage's result tells the
// outcome: 1 when the prompt is accepted, 0 while it still waits. Prompts need Start before they
// are typed into, while message dialogs come back already active. The button pictures registered
// in SetUp are 80 by 30, the size the row measurements rest on. Tests that set the global
// BitMapFont20 clear it again at their end.
class DialogsTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        for (const char* n : {"OK", "Cancel", "Yes", "No"}) ButtonPictures(n, 80, 30);
    }
    int Step(TDialog& d) {
        int r = 0;
        Tick([&] { r = d.Manage(); });
        return r;
    }
    // Types the text one character a tick.
    void TypeInto(TDialog& d, const String& text) {
        Type(text);
        // The whole text is queued at once, so the loop runs one tick for each UTF-16 unit and
        // leaves ticks for refused characters as well.
        for (size_t i = 0; i < text.size(); ++i) Step(d);
    }
};

TEST_F(DialogsTest, TheTwoPromptsButtonsAndRowPlace) {
    struct Case {
        const char* what;
        TDialogTextInputRef prompt;
        bool cancel;
        float gap;
        int boxBorder;
    };
    // The argument 0 takes Cancel away from the name prompt but not from the jump prompt, which
    // keeps it either way.
    const Case cases[] = {
        {"first-run name prompt", EnterNamePrompt(0), false, 0, 60},
        {"chooser's name prompt", EnterNamePrompt(1), true, 10, 60},
        {"jump prompt, asked without Cancel", WarpZonePrompt(0), true, 50, 90},
        {"jump prompt", WarpZonePrompt(1), true, 50, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDialogTextInput& d = *c.prompt;
        EXPECT_EQ(d.MenuOY, 400);
        EXPECT_EQ(d.DrawHighlight, 0);
        EXPECT_EQ(d.BoxBorderH, c.boxBorder);
        EXPECT_EQ(d.Gap, 11);
        EXPECT_EQ(d.TextInput->MaxLength, 10);
        EXPECT_EQ(d.TextInput->AllowExtendedChars, 1);
        auto ok = d.Menu->FindButton(u"OK");
        auto cancel = d.Menu->FindButton(u"Cancel");
        ASSERT_TRUE(ok);
        EXPECT_EQ(bool(cancel), c.cancel);
        if (cancel) {
            // The gap runs from OK's right edge to Cancel's left edge, so a change of button width
            // does not alter the expected 10 or 50.
            EXPECT_EQ(cancel->x - (ok->x + static_cast<float>(ok->w)), c.gap);
        }
        EXPECT_EQ(ok->y, 400);
    }
}

TEST_F(DialogsTest, TheNamePromptRefusesCharactersTakesSpacesAndStopsAtTen) {
    auto d = EnterNamePrompt(0);
    d->Start();
    // Of the typed characters only a, b, c, the space and d survive, which leaves five places of
    // the ten.
    TypeInto(*d, u"a/b:c d\"|*\\;~?<>");
    EXPECT_EQ(d->TextInput->Text, u"abc d");
    // Seven more letters meet five free places: efghi fits, j and k are dropped.
    TypeInto(*d, u"efghijk");
    EXPECT_EQ(d->TextInput->Text, u"abc defghi") << "the eleventh character is ignored";
    // Escape cannot leave the first-run prompt; Enter accepts, first letter upper-cased.
    KeyPress(KEY_ESCAPE);
    EXPECT_EQ(Step(*d), 0);
    EXPECT_EQ(d->Active, 1);
    KeyPress(KEY_ENTER);
    EXPECT_EQ(Step(*d), 1);
    // The capital appears only on acceptance; until Enter the field held the text as typed.
    EXPECT_EQ(d->TextInput->Text, u"Abc defghi");
}

TEST_F(DialogsTest, ABlankNameIsNotAcceptedAndAnExistingPlayersNameIsRefused) {
    Players({"Bob.dat"});
    auto d = EnterNamePrompt(1);
    d->Start();
    TypeInto(*d, u"   ");
    KeyPress(KEY_ENTER);
    EXPECT_EQ(Step(*d), 0);
    EXPECT_FALSE(d->DialogOK) << "no message for a blank name";
    // Setting the field directly replaces the three spaces. Enter then turns bob into Bob, which
    // matches Bob.dat, and the corrected spelling stays in the field although the name is refused.
    d->TextInput->Text = u"bob";
    KeyPress(KEY_ENTER);
    EXPECT_EQ(Step(*d), 0);
    EXPECT_TRUE(d->DialogOK) << "the error dialog over the prompt";
    EXPECT_EQ(d->TextInput->Text, u"Bob");
}

// The game's generated bitmap font of the welcome line.
TBitmapFontRef GeneratedFont20() {
    return TBitmapFont::Create(
        plat::FromUtf8(BWD_BINARY_DIR "/share/bramblewick-deza/data/resources/font20"), -1, 1, 0,
        u".bin");
}

TEST_F(DialogsTest, TheNamePromptTakesOnlyWhatTheGamesFontsDraw) {
    // The font must be in place before typing, because its glyphs decide which characters the
    // prompt takes.
    BitMapFont20 = GeneratedFont20();
    auto d = EnterNamePrompt(1);
    d->Start();
    // Latin Extended-A is drawn; Cyrillic, CJK and a private-use code are not typed.
    TypeInto(*d, u"\u0141\u00f3d\u017a\u0416\u4e2d\ue000\u0151");
    EXPECT_EQ(d->TextInput->Text, u"\u0141\u00f3d\u017a\u0151");
    BitMapFont20.reset();
}

TEST_F(DialogsTest, NamesAreTrimmedAndHiddenOrDotNamesRefusedWithTheNameErrorText) {
    Players({"Bob.dat"});
    struct Case {
        const char16_t* typed;
        bool refused;
        const char16_t* entered;  // the text the prompt ends with
    };
    // A dot is refused only at the front: .ann fails while ann. passes and gets its capital.
    const Case cases[] = {
        {u" bob ", true, u"Bob"},  // trimmed, then the same as the existing player
        {u"  ann  ", false, u"Ann"}, {u".", true, u"."},
        {u"..", true, u".."},        {u".ann", true, u".ann"},  // would be a hidden file
        {u"ann.", false, u"Ann."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::ToUtf8(c.typed));
        auto d = EnterNamePrompt(1);
        d->Start();
        TypeInto(*d, c.typed);
        KeyPress(KEY_ENTER);
        EXPECT_EQ(Step(*d), c.refused ? 0 : 1);
        EXPECT_EQ(bool(d->DialogOK), c.refused);
        EXPECT_EQ(d->TextInput->Text, c.entered);
        String message;
        // The name check is also called directly on the final text and has to agree with the
        // prompt: -1 for refused, 1 for accepted.
        EXPECT_EQ(CheckPlayerName(d->TextInput->Text, message), c.refused ? -1 : 1);
        d->Kill();
    }
}

// Ten wide letters stay on the welcome sign: the line is drawn smaller to fit it.
TEST_F(DialogsTest, TheWelcomeLineFitsItsSign) {
    BitMapFont20 = GeneratedFont20();
    imgs = plat::New<TImages>();
    for (const char16_t* name : {u"Bo", u"WWWWWWWWWW"}) {
        SCOPED_TRACE(plat::ToUtf8(name));
        currentProfile = QMProfile::Create(name);
        // Quads recorded for the previous name would otherwise widen the measured line.
        graphics->drawn.clear();
        title->DrawWelcome();
        // The extremes start reversed, so the first quad sets both; if no text was drawn, left
        // stays above right and the assertion below stops the test.
        float left = 1e9f, right = -1e9f;
        // Only quads taken from the font's picture are measured, which keeps the sign itself out
        // of the result.
        for (const auto& q : graphics->Of(BitMapFont20->Image)) {
            left = std::min(left, q.x);
            right = std::max(right, q.x + q.w);
        }
        ASSERT_LT(left, right);
        // The text has to lie between x 18 and 242: a margin of 14 px inside the sign, with 1 px
        // of tolerance.
        EXPECT_GE(left, 130 - 125 + 14 - 1);  // the sign is 250 wide, centred on x 130
        EXPECT_LE(right, 130 + 125 - 14 + 1);
    }
    EXPECT_DOUBLE_EQ(BitMapFont20->ScaleFactor, 1.0) << "the font's own scale comes back";
    currentProfile.reset();
    imgs.reset();
    BitMapFont20.reset();
}

TEST_F(DialogsTest, SpaceConfirmsTheJumpPromptButTypesIntoTheNamePrompt) {
    auto warp = WarpZonePrompt(1);
    warp->Start();
    TypeInto(*warp, u"12");
    // Only the key press is sent, without a space character, and that alone accepts the prompt
    // with 12 unchanged.
    KeyPress(32);
    EXPECT_EQ(Step(*warp), 1);
    EXPECT_EQ(warp->TextInput->Text, u"12");
    auto name = EnterNamePrompt(0);
    name->Start();
    TypeInto(*name, u"a");
    // Here the key and its character are both sent, and the prompt stays open.
    KeyPress(32);
    Type(u" ");
    EXPECT_EQ(Step(*name), 0);
    EXPECT_EQ(name->Active, 1);
}

TEST_F(DialogsTest, MessageDialogsAreStartedAndTheQuestionIgnoresEarlierKeys) {
    auto ok = ErrorDialog(u"Something");
    auto same = MakeDialogOK(u"Something");
    for (const TDialogOKRef& d : {ok, same}) {
        EXPECT_EQ(d->Active, 1);
        EXPECT_EQ(d->MenuOY, 400);
        EXPECT_EQ(d->Caption->Y, 350);
        EXPECT_EQ(d->DrawHighlight, 0);
    }
    EXPECT_EQ(ok->MenuOX, same->MenuOX);
    // A Y pressed before the question was made does not answer it.
    KeyPress('Y');
    // An empty tick lets the Y go by before the question exists.
    Tick([] {});
    auto question = MakeDialogYesNo(u"Sure?");
    EXPECT_EQ(question->Active, 1);
    EXPECT_EQ(question->Caption->Y, 350);
    EXPECT_EQ(Step(*question), 0);
    auto yes = question->Menu->FindButton(u"Yes");
    auto no = question->Menu->FindButton(u"No");
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(no->x - (yes->x + static_cast<float>(yes->w)), 10);
}

// What a save left for the player (the title's start saves play left for it) comes up
// in the title's own message before anything else is asked, once.
TEST_F(DialogsTest, ANoticeASaveLeftIsShownOnceBeforeAnythingElse) {
    CreateProfile(u"Ada");
    // The notice is planted by hand in the save data, in place of a real save leaving one.
    currentProfile->savedata->notice = u"Kept as:\nAda.dat.damaged";
    int held = 0;
    Tick([&] { held = title->LogicDialogs(); });
    EXPECT_EQ(held, 1) << "the rest of the title waits";
    ASSERT_TRUE(title->NoticeDialog);
    EXPECT_EQ(title->NoticeDialog->Caption->Text, u"Kept as:\nAda.dat.damaged");
    // The text is cleared as soon as the dialog takes it over, so a later pass finds nothing to
    // show again.
    EXPECT_EQ(currentProfile->savedata->notice, String()) << "taken";
    KeyPress(13);
    Tick([&] { held = title->LogicDialogs(); });
    EXPECT_EQ(title->NoticeDialog, nullptr) << "OK closes it";
}

}  // namespace
}  // namespace titletest
