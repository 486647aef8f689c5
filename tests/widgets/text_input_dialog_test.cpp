// The text-entry dialog: OK and Cancel by keys and buttons, the checks and their error
// dialog, the first letter, the hook after OK and the size.
#include "framework/widgets/text_input_dialog.h"

#include <algorithm>

#include "widget_fixture.h"

namespace {

// Drives the text-entry dialog through simulated keys, characters and clicks, and checks what its
// Manage returns tick by tick: 1 for accepted, -1 for cancelled, 0 otherwise. A test builds a
// dialog with Prompt, sets hooks or options on it, calls Start, then queues input and lets Run
// advance the ticks. The dialog holds an entry field, a button menu and, after a refused check, an
// error dialog that takes over the input until it closes. Key blocking lives in the shared Game
// object, so some tests also check that it is set and released.
class TextDialogTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        font = FixtureFont(25);
        for (const char* n : {"OK", "Cancel"}) ButtonPictures(n, 100, 40);
        Game->IgnoreFrameworkKeys = 1;
    }
    // The dialog comes back not yet started, so the caller can still set hooks, transitions or
    // field options before Start. The 50 is the gap between OK and Cancel, and allowNull 0 makes
    // blank text a refusal.
    TDialogTextInputRef Prompt(int withCancel, int allowNull = 0) {
        auto d = TDialogTextInput::Create(u"Name", u"", 10, nullptr, 0, 0, 0, 0);
        d->AllowNull = allowNull;
        d->MenuCreate(withCancel, 50);
        d->SetupText(nullptr, nullptr, nullptr, 0, font);
        d->SetupCaption(nullptr, nullptr, nullptr, font);
        return d;
    }
    // Manage results over as many ticks as characters, plus extra ones.
    std::vector<int> Run(const TDialogTextInputRef& d, int ticks) {
        // The field takes one character per tick, so a typed text needs at least as many ticks as
        // it has characters before the next input is queued.
        std::vector<int> out;
        for (int i = 0; i < ticks; ++i) Tick([&] { out.push_back(d->Manage()); });
        return out;
    }
    // Sends both the key and its character, because the two are read separately: the field reacts
    // to character 27, while the dialog has a key test of its own.
    void Escape() {
        KeyPress(KEY_ESCAPE);
        Push(plat::EventId::KeyChar, 27);
    }
    // The character 13 finishes the field. The key press alone is enough to close an error dialog,
    // as the check hook test shows.
    void Enter() {
        KeyPress(KEY_ENTER);
        Push(plat::EventId::KeyChar, 13);
    }
    void ClickButton(const TDialogTextInputRef& d, const char16_t* name) {
        auto b = d->Menu->FindButton(name);
        // The assertion leaves only this helper, not the calling test, so a missing button is
        // reported and the test runs on without a click.
        ASSERT_TRUE(b);
        // The buttons' coordinates are read at the time of the click, and two pixels in from the
        // corner is inside the 100 x 40 picture.
        MoveMouse(static_cast<int>(b->x) + 2, static_cast<int>(b->y) + 2);
        Click();
    }
    TBitmapFontRef font;
};

TEST_F(TextDialogTest, HeightFollowsCaptionEntryGapsBordersAndMenu) {
    auto d = Prompt(1);
    d->Start();
    // caption 30 + entry 30 + 2 x 30 + 2 x 20 + menu 40
    EXPECT_EQ(d->h, 200);
    // 284 on the 768-pixel-high screen. The entry then lies at 284 + 80 = 364 and the buttons at
    // 284 + 200 - 40 - 20 = 424.
    EXPECT_EQ(d->y, (768 - 200) / 2);
    EXPECT_EQ(d->TextInput->X, d->x + 10 + 10);
    EXPECT_EQ(d->TextInput->Y, d->y + 20 + 30 + 30);
    auto ok = d->Menu->FindButton(u"OK");
    auto cancel = d->Menu->FindButton(u"Cancel");
    EXPECT_EQ(cancel->x, ok->x + 100 + 50);
    EXPECT_EQ(ok->y, static_cast<float>(d->y + 200 - 40 - 20));
    // Space must not press OK here, since it is a character the user may type.
    EXPECT_EQ(ok->OKButtonUseSpace, 0);
    EXPECT_EQ(Game->BlockKeys, 1);
}

TEST_F(TextDialogTest, BackgroundGivesTheSize) {
    Picture("graphics/input.png", 400, 250);
    auto d = TDialogTextInput::Create(
        u"Name", u"", 10, TGameImage::Create(Path("graphics/input.png"), -1, 1), 0, 0, 0, 0);
    d->MenuCreate(0, 50);
    d->SetupText(nullptr, nullptr, nullptr, 0, font);
    d->Start();
    // Neither the missing caption nor the menu counts here: the 400 x 250 picture alone sets both
    // measures.
    EXPECT_EQ(d->w, 400);
    EXPECT_EQ(d->h, 250);
}

// A box picture takes the flat box's place, stretched over the same rectangle.
TEST_F(TextDialogTest, ABoxPictureIsDrawnOverTheBoxInPlaceOfItsColour) {
    Picture("graphics/field.png", 40, 10);
    for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture);
        auto d = Prompt(0);
        if (picture) d->BoxPicture = TGameImage::Create(Path("graphics/field.png"), -1, 0);
        d->Start();
        Tick([&] { d->Manage(); });
        graphics->drawn.clear();
        d->Draw();
        // The expected rectangle is worked out from the dialog's own borders: inset by BoxBorderH
        // on both sides, and from BoxBorderV above the text to BoxBorderV below its 30-pixel line.
        const float x = float(d->x + d->BoxBorderH), y = d->Text->Y - float(d->BoxBorderV);
        const float w = float(d->w - 2 * d->BoxBorderH), h = 2.0f * d->BoxBorderV + 30;
        const auto at = [&](const wtest::RecordingGraphics::Drawn& q) {
            return q.x == x && q.y == y && q.w == w && q.h == h;
        };
        const auto rects = graphics->Rects();
        // Without a picture exactly one flat rectangle has this place; with one there must be
        // none, or the colour would be drawn as well as the picture.
        EXPECT_EQ(std::count_if(rects.begin(), rects.end(), at), picture ? 0 : 1);
        if (picture) {
            const auto drawn = graphics->Of(d->BoxPicture->image);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_TRUE(at(drawn[0]));
        }
    }
}

TEST_F(TextDialogTest, TypedTextWithSpaceAndEnterGivesOKWithFirstLetterUp) {
    auto d = Prompt(1);
    d->Start();
    Type(u"bob and");
    Run(d, 7);
    Enter();
    // The result is given for one tick only; the next Manage returns 0 again, so a caller has to
    // act on the 1 when it comes.
    EXPECT_EQ(Run(d, 2), std::vector<int>({1, 0}));
    EXPECT_EQ(d->TextInput->Text, u"Bob and");
}

TEST_F(TextDialogTest, OKButtonAcceptsTheText) {
    auto d = Prompt(0);
    d->Start();
    Type(u"ann");
    Run(d, 3);
    ClickButton(d, u"OK");
    EXPECT_EQ(Run(d, 2), std::vector<int>({1, 0}));
    EXPECT_EQ(d->TextInput->Text, u"Ann");
    EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(TextDialogTest, BlankTextIsRefusedSilently) {
    auto d = Prompt(1);
    d->Start();
    Type(u"  ");
    Run(d, 2);
    ClickButton(d, u"OK");
    // OK on two spaces counts as blank because AllowNull is 0. No check hook is involved, so no
    // error dialog comes up either.
    EXPECT_EQ(Run(d, 1), std::vector<int>({0}));
    Enter();
    EXPECT_EQ(Run(d, 2), std::vector<int>({0, 0}));
    EXPECT_EQ(d->TextInput->Active, 1) << "the field stays open";
    EXPECT_FALSE(d->DialogOK);
    Type(u"x");
    Run(d, 1);
    EXPECT_EQ(d->TextInput->Text, u"  x");
}

TEST_F(TextDialogTest, EscapeCancelsOnlyWithACancelButton) {
    auto without = Prompt(0);
    without->Start();
    Escape();
    EXPECT_EQ(Run(without, 3), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(without->Active, 1);

    auto with = Prompt(1);
    // 100 ms at 5 ms a tick makes the 20 ticks.
    with->SetTransitions(0, 100, 0, 0, 1, 0);  // 20 ticks out
    with->Start();
    Escape();
    auto results = Run(with, 22);
    std::vector<int> expected(22, 0);
    // The first Manage takes the Escape and starts the way out, so the -1 comes 20 ticks later, at
    // index 20, and index 21 is 0 again.
    expected[20] = -1;
    EXPECT_EQ(results, expected);
}

TEST_F(TextDialogTest, CancelButtonAndEscapeAfterTheFieldFinished) {
    auto d = Prompt(1);
    d->Start();
    ClickButton(d, u"Cancel");
    EXPECT_EQ(Run(d, 1), std::vector<int>({-1}));

    // A digits-only field drops Escape; the key test still cancels.
    auto digits = Prompt(1);
    // Set before Start so that the field is already filtering when the Escape character arrives.
    digits->TextInput->NumbersOnly = 1;
    digits->Start();
    Escape();
    EXPECT_EQ(Run(digits, 1), std::vector<int>({-1}));
}

TEST_F(TextDialogTest, CheckHookRefusalShowsTheErrorDialogThenTypingGoesOn) {
    auto d = Prompt(1);
    String seen;
    // The hook judges the text by its return value, -1 to refuse and 1 to accept, and passes the
    // wording for the error dialog back through message.
    d->ErrorCheckFunc = [&](const String& text, String& message) {
        seen = text;
        message = u"Name Error";
        return text == u"Bob" ? -1 : 1;
    };
    String shownMessage;
    d->ErrorDialogFunc = [&](const String& message) {
        shownMessage = message;
        // The hook has to return a dialog that is already started; the text dialog keeps it in
        // DialogOK and runs it from its own Manage.
        auto e = TDialogOK::Create(message, nullptr, 0, 0, 0);
        e->Start();
        return e;
    };
    d->Start();
    Type(u"bob");
    Run(d, 3);
    Enter();
    EXPECT_EQ(Run(d, 1), std::vector<int>({0}));
    EXPECT_EQ(seen, u"Bob") << "the check sees the upper-cased letter";
    EXPECT_EQ(shownMessage, u"Name Error");
    ASSERT_TRUE(d->DialogOK);
    // With this at 0, closing the error dialog leaves Escape blocked for the text dialog, which is
    // still open.
    EXPECT_EQ(d->DialogOK->ReenableEscapeKey, 0);
    Type(u"zz");
    EXPECT_EQ(Run(d, 3), std::vector<int>({0, 0, 0})) << "only the error dialog runs";
    EXPECT_EQ(d->TextInput->Text, u"Bob");
    KeyPress(KEY_ENTER);  // closes the error dialog
    Run(d, 1);
    EXPECT_FALSE(d->DialogOK);
    EXPECT_EQ(d->TextInput->Active, 1);
    EXPECT_EQ(Game->IgnoreEscapeKey, 1) << "still the dialog's";
    Type(u"x");
    Run(d, 1);
    // The "zz" typed under the error dialog is lost, not held back: only the new x is added to
    // "Bob".
    EXPECT_EQ(d->TextInput->Text, u"Bobx");
    Enter();
    EXPECT_EQ(Run(d, 1), std::vector<int>({1}));
}

TEST_F(TextDialogTest, CheckHookWithoutErrorDialogHookRefusesSilently) {
    auto d = Prompt(1);
    d->ErrorCheckFunc = [](const String& text, String& message) { return -1; };
    d->Start();
    Type(u"bob");
    Run(d, 3);
    Enter();
    EXPECT_EQ(Run(d, 2), std::vector<int>({0, 0}));
    EXPECT_FALSE(d->DialogOK);
    EXPECT_EQ(d->TextInput->Active, 1) << "typing goes on";
    Type(u"s");
    Run(d, 1);
    EXPECT_EQ(d->TextInput->Text, u"Bobs");
}

TEST_F(TextDialogTest, OKClickedHookCanKeepTheDialogOpen) {
    auto d = Prompt(1);
    int calls = 0, answer = 0;
    // The hook reads answer by reference, so the test can refuse the first OK with 0 and let the
    // second through with 1.
    d->OKClickedFunc = [&](TDialogTextInput&) {
        ++calls;
        return answer;
    };
    d->Start();
    Type(u"ann");
    Run(d, 3);
    Enter();
    EXPECT_EQ(Run(d, 1), std::vector<int>({0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d->Active, 1);
    EXPECT_EQ(d->TextInput->ForceDraw, 1) << "the entry stays drawn";
    answer = 1;
    ClickButton(d, u"OK");
    EXPECT_EQ(Run(d, 1), std::vector<int>({1}));
    EXPECT_EQ(calls, 2);
}

TEST_F(TextDialogTest, KillKeepsTheTextReadable) {
    auto d = Prompt(0);
    d->Start();
    Type(u"ann");
    Run(d, 3);
    Enter();
    Run(d, 1);
    d->Kill();
    // Kill drops the menu but not the entry field, so a caller can still fetch the text after
    // closing the dialog.
    EXPECT_EQ(d->TextInput->Text, u"Ann");
    EXPECT_FALSE(d->Menu);
}

}  // namespace
