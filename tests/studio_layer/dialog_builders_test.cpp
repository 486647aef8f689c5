// The studio's one-call dialogs and name prompts: their pictures, colours, shadows and
// layout, which are started, and the keys the question drops.
#include "studio/dialog_builders.h"
#include "../widgets/widget_fixture.h"
#include "framework/image_bank.h"
#include "platform/core/errors.h"
#include "studio/startup_globals.h"

namespace {

// Supplies the button pictures and two backgrounds of different sizes, so a dialog's width and
// height tell which background it was built on.
class DialogBuildersTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (const char* n : {"OK", "Yes", "No", "Cancel"}) ButtonPictures(n, 80, 30);
        Picture("graphics/input.png", 400, 160);
        Picture("graphics/inputlong.png", 600, 200);
        images = std::make_shared<TImageBank>();
        images->SetPath(Path("graphics/"));
        // Both backgrounds must be in the global bank before a builder runs; with an empty bank
        // the build throws.
        images->Load(u"input", u"", -1, 0);
        images->Load(u"inputlong", u"", -1, 0);
        FontCalibri20 = nullptr;
    }
    void TearDown() override {
        // The program's picture bank always exists; the next test expects one.
        images = std::make_shared<TImageBank>();
        WidgetTest::TearDown();
    }
    // An assertion in a helper ends only the helper: with no shadow the failure is recorded, the
    // fields are not touched and the calling test goes on.
    static void ExpectShadow(const TShadowRef& s, float x, float y, float alpha) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->X, x);
        EXPECT_EQ(s->Y, y);
        EXPECT_FLOAT_EQ(s->Alpha, alpha);
    }
};

TEST_F(DialogBuildersTest, MessagesAndTheQuestionOpenCentredOnTheirPicture) {
    // The value in green is checked against blue as well, so 255, 0 stands for red and 255, 255
    // for white.
    struct Case {
        TDialogRef dialog;
        int w, h, red, green;
        const char16_t* firstButton;
    };
    // All four dialogs are built, and so open, before the first one is checked.
    const Case cases[] = {
        {zqErrorDialog(u"Broken"), 600, 200, 255, 0, u"OK"},
        {zqMakeDialogOK(u"Saved"), 400, 160, 255, 255, u"OK"},
        {zqMakeLongDialogOK(u"Saved at last"), 600, 200, 255, 255, u"OK"},
        {zqMakeDialogYesNo(u"Really?"), 600, 200, 255, 255, u"Yes"},
    };
    for (const Case& c : cases) {
        const TDialog& d = *c.dialog;
        EXPECT_EQ(d.Active, 1) << "returned open";
        EXPECT_EQ(d.w, c.w);
        EXPECT_EQ(d.h, c.h);
        // A 600 x 200 background on the 1024 x 768 screen belongs at 212, 284, and a 400 x 160 one
        // at 312, 304.
        EXPECT_EQ(d.x, (1024 - c.w) / 2);
        EXPECT_EQ(d.y, (768 - c.h) / 2);
        EXPECT_EQ(d.DrawHighlight, 0);
        EXPECT_FALSE(d.TransitionIn || d.TransitionOut) << "in place at once";
        ExpectShadow(d.Shadow, 3, 3, 0.4f);
        ExpectShadow(d.Caption->Shadow, 1, 1, 0.6f);
        ASSERT_TRUE(d.Caption->Color);
        EXPECT_EQ(d.Caption->Color->R, c.red);
        EXPECT_EQ(d.Caption->Color->G, c.green);
        EXPECT_EQ(d.Caption->Color->B, c.green);
        EXPECT_FALSE(d.Caption->BitmapFont);
        auto first = d.Menu->FindButton(c.firstButton);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->OKButton, 1);
    }
    // The builder returns the question as a plain dialog reference here, so the cast both proves
    // its real type and gives access to ButtonGap.
    auto question = std::dynamic_pointer_cast<TDialogYesNo>(cases[3].dialog);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->ButtonGap, 50);
}

TEST_F(DialogBuildersTest, TheQuestionDropsKeysHitBeforeIt) {
    // This key is already waiting when the question is built inside the tick. Manage in that same
    // tick must still answer 0, meaning undecided; only a key hit after the building gives 1 for
    // yes.
    KeyPress('Y');
    TDialogYesNoRef question;
    // Starts at a value that neither check expects, so a tick that never ran Manage would show.
    int answer = -2;
    Tick([&] {
        question = zqMakeDialogYesNo(u"Really?");
        answer = question->Manage();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(question->Active, 1);
    KeyPress('Y');
    Tick([&] { answer = question->Manage(); });
    EXPECT_EQ(answer, 1);
}

TEST_F(DialogBuildersTest, AMissingBackgroundIsFatal) {
    // An empty bank stands in for the loaded one, so the background cannot be found. TearDown puts
    // in a new bank afterwards.
    images = std::make_shared<TImageBank>();
    EXPECT_THROW(zqMakeDialogOK(u"Saved"), plat::RuntimeError);
}

TEST_F(DialogBuildersTest, NamePromptsAreBuiltButNotStarted) {
    struct Case {
        TDialogTextInputRef prompt;
        String caption;
        int w, maxLength, allowNull, boxBorderH;
        String banned;
        bool cancel;
    };
    // The first argument decides whether there is a Cancel button. The high-score caption is the
    // given text, the place and an exclamation mark, as in "You are number " with 3.
    const Case cases[] = {
        {zqEnterHighscoreNamePrompt(1, 3, u"You are number "), u"You are number 3!", 600, 13, 1, 80,
         u"", true},
        {zqEnterHighscoreNamePrompt(0, 12, u"Place "), u"Place 12!", 600, 13, 1, 80, u"", false},
        {zqEnterSaveGameNamePrompt(1, u"Name your game"), u"Name your game", 400, 14, 0, 40,
         u"\"|*\\/:;~?<>", true},
    };
    for (const Case& c : cases) {
        const auto& p = *c.prompt;
        // Unlike the message dialogs, a prompt comes back inactive and it is left to the caller to
        // start it.
        EXPECT_EQ(p.Active, 0);
        EXPECT_EQ(p.Caption->Text, c.caption);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.DrawHighlight, 0);
        EXPECT_EQ(p.Gap, 11);
        EXPECT_EQ(p.AllowNull, c.allowNull);
        // The setting is held twice, by the dialog and by its text field, and the two must agree.
        EXPECT_EQ(p.TextInput->AllowNull, c.allowNull) << "set before the field was opened";
        EXPECT_EQ(p.BoxBorderH, c.boxBorderH);
        EXPECT_EQ(p.TextInput->MaxLength, c.maxLength);
        EXPECT_EQ(p.TextInput->BannedChars, c.banned);
        EXPECT_EQ(p.TextInput->AllowExtendedChars, 1);
        // 765 is 3 * 255, a white dot.
        EXPECT_EQ(p.TextInput->DotCol->R + p.TextInput->DotCol->G + p.TextInput->DotCol->B, 765);
        EXPECT_EQ(p.TextInput->Text, u"");
        ExpectShadow(p.Shadow, 3, 3, 0.4f);
        ExpectShadow(p.Text->Shadow, 1, 1, 0.6f);
        EXPECT_EQ(static_cast<bool>(p.Menu->FindButton(u"Cancel")), c.cancel);
        // Space can be part of a typed name, so it must not press OK.
        EXPECT_EQ(p.Menu->FindButton(u"OK")->OKButtonUseSpace, 0);
    }
}

}  // namespace
