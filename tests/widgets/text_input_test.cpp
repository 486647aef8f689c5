// The text entry field: filtering, limits, Backspace, Enter and Escape, the first
// letter, the cursor flash and the dots.
#include "framework/widgets/text_input.h"
#include "widget_fixture.h"

namespace {

// Feeds character codes to a single text field and checks its text, its state and the value each
// Manage returns. The options are set on the field first, then Open calls Init, which starts the
// entry and keeps those options. Characters wait in a queue and are taken one per tick, so
// TypeCodes queues them all and then runs the ticks. Manage returns 1 when Enter finishes the
// entry, -1 when Escape aborts it and 0 otherwise. The drawing tests call Draw directly and
// compare the recorded glyph positions.
class TextInputTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        font = FixtureFont(20);
    }
    void Open(const String& text = u"") { field.Init(nullptr, text, 100, 200, font); }
    // Types the characters (codes) and runs one tick per character plus one.
    std::vector<int> TypeCodes(const std::vector<int>& codes) {
        // Everything is queued before the first tick, so the field itself has to spread the
        // characters over the ticks.
        for (int c : codes) Push(plat::EventId::KeyChar, c);
        std::vector<int> results;
        // The extra tick makes the result list one longer than the input. It shows that a final 1
        // or -1 is followed by 0 and is not repeated.
        for (size_t i = 0; i <= codes.size(); ++i) Tick([&] { results.push_back(field.Manage()); });
        return results;
    }
    std::vector<int> TypeText(const String& text) {
        std::vector<int> codes(text.begin(), text.end());
        return TypeCodes(codes);
    }
    TBitmapFontRef font;
    TTextInput field;
};

TEST_F(TextInputTest, InitOpensTheFieldAndBlocksTheFrameworkKeys) {
    Open(u"abc");
    // CurrentChar is the place of the next character counted from 1, so three letters give 4.
    EXPECT_EQ(field.CurrentChar, 4);
    EXPECT_EQ(field.Active, 1);
    EXPECT_EQ(Game->BlockKeys, 1);
    EXPECT_EQ(field.CursorFlashSpeed, 50);
    EXPECT_EQ(field.TextCol->R, 255);
    EXPECT_EQ(field.CursorCol->G, 255);
    EXPECT_EQ(field.DotCol->B, 150);
    TypeText(u"\r");
    EXPECT_EQ(field.Active, 0);
    EXPECT_EQ(field.Done, 1);
    // Finishing must release the block that Init set, or the framework's keys would stay dead
    // after the entry.
    EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(TextInputTest, FilteringTable) {
    struct Case {
        const char* what;
        std::function<void(TTextInput&)> set;
        std::vector<int> typed;
        String text;
    };
    // By default codes 32 to 126 pass: 31 and 127 are dropped, space and ~ are kept. With numbers
    // only, the 27 is dropped too and so cannot abort the entry. The width case takes three
    // letters because each fixture glyph is 10 pixels wide and the limit is 30.
    const Case cases[] = {
        {"plain", [](TTextInput&) {}, {'a', ' ', 'Z', '~'}, u"a Z~"},
        {"control codes dropped", [](TTextInput&) {}, {1, 9, 31, 'x'}, u"x"},
        {"extended off", [](TTextInput&) {}, {127, 0xe9, 'x'}, u"x"},
        {"extended 1", [](TTextInput& f) { f.AllowExtendedChars = 1; }, {127, 0xe9}, u"\x7f\xe9"},
        {"extended 2 is not 1", [](TTextInput& f) { f.AllowExtendedChars = 2; }, {0xe9}, u""},
        {"banned", [](TTextInput& f) { f.BannedChars = u"x/"; }, {'a', 'x', '/', 'b'}, u"ab"},
        {"numbers only", [](TTextInput& f) { f.NumbersOnly = 1; }, {'1', 'a', 27, '2'}, u"12"},
        {"max length", [](TTextInput& f) { f.MaxLength = 3; }, {'a', 'b', 'c', 'd'}, u"abc"},
        {"pixel width", [](TTextInput& f) { f.MaxPixelWidth = 30; }, {'a', 'b', 'c', 'd'}, u"abc"},
        {"first letter",
         [](TTextInput& f) { f.UppercaseFirstCharAsTyped = 1; },
         {'b', 'o', 'b'},
         u"Bob"},
        {"first accented letter",
         [](TTextInput& f) {
             f.UppercaseFirstCharAsTyped = 1;
             // Code 0xe9 would otherwise be filtered out before there is a letter to raise. Only
             // the first becomes 0xc9; the second stays as typed.
             f.AllowExtendedChars = 1;
         },
         {0xe9, 0xe9},
         u"\xc9\xe9"},
    };
    for (const auto& c : cases) {
        // A new field for each case, so that no option set by an earlier row carries over.
        field = TTextInput();
        c.set(field);
        Open();
        const auto results = TypeCodes(c.typed);
        EXPECT_EQ(field.Text, c.text) << c.what;
        EXPECT_EQ(field.CurrentChar, static_cast<int>(c.text.size()) + 1) << c.what;
        EXPECT_EQ(field.Active, 1) << c.what;
        // Filtered characters must look like ordinary ones to the caller: no result and no end of
        // the entry.
        for (int r : results) EXPECT_EQ(r, 0) << c.what;
    }
}

TEST_F(TextInputTest, BackspaceAndTheFirstLetterAgain) {
    field.UppercaseFirstCharAsTyped = 1;
    Open();
    // Backspace on an empty field does nothing; CurrentChar must not fall below 1.
    TypeCodes({8});
    EXPECT_EQ(field.Text, u"");
    EXPECT_EQ(field.CurrentChar, 1);
    TypeText(u"bob");
    // Three Backspaces empty the field, so the a is a first letter again and is raised.
    TypeCodes({8, 8, 8, 'a'});
    EXPECT_EQ(field.Text, u"A");
}

TEST_F(TextInputTest, ATooLongInitialTextTakesNothingUntilBelowTheLimit) {
    field.MaxLength = 3;
    Open(u"abcde");
    TypeText(u"x");
    EXPECT_EQ(field.Text, u"abcde");
    // One Backspace leaves four letters, still over the limit of 3, so the x is refused. Two more
    // leave "ab", and then the x fits.
    TypeCodes({8, 'x'});
    EXPECT_EQ(field.Text, u"abcd");
    TypeCodes({8, 8, 'x'});
    EXPECT_EQ(field.Text, u"abx");
}

TEST_F(TextInputTest, EnterAndEscape) {
    struct Case {
        const char* what;
        int allowNull, escToAbort, clearOnEscape;
        String typed;
        std::vector<int> results;
        String text;
        int active;
    };
    // Each result list has one entry per typed character and one for the extra tick. Text made
    // only of spaces counts as blank, and a refused Enter leaves the field active. Escape keeps
    // the typed text unless ClearTextOnEscape is set, and with AllowEscToAbort at 0 it is dropped
    // without a result.
    const Case cases[] = {
        {"enter", 1, 1, 0, u"ab\r", {0, 0, 1, 0}, u"ab", 0},
        {"blank refused", 0, 1, 0, u"   \r", {0, 0, 0, 0, 0}, u"   ", 1},
        {"blank allowed", 1, 1, 0, u"   \r", {0, 0, 0, 1, 0}, u"   ", 0},
        {"empty refused", 0, 1, 0, u"\r", {0, 0}, u"", 1},
        {"escape", 1, 1, 0, u"ab\x1b", {0, 0, -1, 0}, u"ab", 0},
        {"escape clears", 1, 1, 1, u"ab\x1b", {0, 0, -1, 0}, u"", 0},
        {"escape off", 1, 0, 0, u"ab\x1b", {0, 0, 0, 0}, u"ab", 1},
    };
    for (const auto& c : cases) {
        field = TTextInput();
        field.AllowNull = c.allowNull;
        field.AllowEscToAbort = c.escToAbort;
        field.ClearTextOnEscape = c.clearOnEscape;
        Open();
        EXPECT_EQ(TypeText(c.typed), c.results) << c.what;
        EXPECT_EQ(field.Text, c.text) << c.what;
        EXPECT_EQ(field.Active, c.active) << c.what;
    }
}

TEST_F(TextInputTest, BannedEnterDoesNotFinish) {
    field.BannedChars = u"\r";
    Open();
    // The ban is applied before a code is treated as Enter, so a banned 13 neither finishes the
    // entry nor gets into the text.
    EXPECT_EQ(TypeText(u"a\r"), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(field.Active, 1);
}

TEST_F(TextInputTest, RefusedEnterFlushesInput) {
    field.AllowNull = 0;
    Open();
    // Both characters are queued before the first tick. The refusal empties the queue, so the
    // second tick, which would have taken the a, finds nothing.
    Push(plat::EventId::KeyChar, 13);
    Push(plat::EventId::KeyChar, 'a');
    Tick([&] { field.Manage(); });
    Tick([&] { field.Manage(); });
    EXPECT_EQ(field.Text, u"") << "the character typed with the Enter is gone";
}

TEST_F(TextInputTest, OneCharacterPerTickInTypingOrder) {
    Open();
    Type(u"xy");
    Tick([&] { field.Manage(); });
    EXPECT_EQ(field.Text, u"x");
    Tick([&] { field.Manage(); });
    EXPECT_EQ(field.Text, u"xy");
}

TEST_F(TextInputTest, KeysTypedBeforeOpeningDoNotArrive) {
    Type(u"zz");
    // An empty tick lets the two letters come in while no field is reading. Init has to discard
    // them, or the text would begin with "zz".
    Tick([] {});
    Open();
    TypeText(u"a");
    EXPECT_EQ(field.Text, u"a");
}

TEST_F(TextInputTest, CursorFlashesEvery50Ticks) {
    Open();
    std::vector<int> toggles;
    int last = field.CursorOn;
    for (int i = 1; i <= 150; ++i) {
        Tick([&] { field.Manage(); });
        // Only changes are recorded, with the tick they happen on, so the test does not depend on
        // whether the cursor starts on or off.
        if (field.CursorOn != last) toggles.push_back(i);
        last = field.CursorOn;
    }
    EXPECT_EQ(toggles, std::vector<int>({50, 100, 150}));
}

TEST_F(TextInputTest, CursorPlaceAndDotsStayPutWhileFlashing) {
    field.DrawDots = 1;
    // Without the shadow each character is drawn once, which lets the glyph positions be compared
    // one to one.
    field.TextShadow.reset();
    Open(u"abc");
    auto glyphXs = [&] {
        graphics->drawn.clear();
        field.Draw();
        std::vector<float> xs;
        for (const auto& d : graphics->drawn) xs.push_back(d.x);
        return xs;
    };
    // a b c _ and six dots, 10 pixels each from x = 100.
    EXPECT_EQ(glyphXs(), std::vector<float>({100, 110, 120, 130, 140, 150, 160, 170, 180, 190}));
    field.CursorOn = 0;
    // Only the cursor's place at 130 is missing. The dots still start at 140, so they do not jump
    // when the cursor flashes.
    EXPECT_EQ(glyphXs(), std::vector<float>({100, 110, 120, 140, 150, 160, 170, 180, 190}));
    field.Text = u"abcdefghij";  // full: no cursor, no dots
    field.CursorOn = 1;
    EXPECT_EQ(glyphXs().size(), 10u);
}

TEST_F(TextInputTest, NothingDrawnWhenClosedUnlessForced) {
    field.TextShadow.reset();
    Open(u"ab");
    // Closes the field directly, without an Enter, so the text is still there but the entry is no
    // longer active.
    field.Finish();
    graphics->drawn.clear();
    field.Draw();
    EXPECT_TRUE(graphics->drawn.empty());
    field.ForceDraw = 1;
    field.Draw();
    // The two letters and the cursor, which a forced draw shows even though the field is closed.
    EXPECT_EQ(graphics->drawn.size(), 3u);
}

TEST_F(TextInputTest, FileNameSafeBansFifteen) {
    field.MakeCharsFileNameSafe();
    EXPECT_EQ(field.BannedChars, String(u"\"|*\\/:;~?<>,+=%"));
}

}  // namespace
