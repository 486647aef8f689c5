// Widget sounds: which sound plays when, and in which channel.
#include "framework/channels.h"
#include "framework/game_sound.h"
#include "framework/widgets/list_box.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/player_manager.h"
#include "framework/widgets/text_input.h"
#include "widget_fixture.h"

namespace {

// Tests count the plays of a sound through `audio` and, where the channel matters, read its `cued`
// list, which keeps the order of playing. The sound files are made in SetUp, before anything loads
// them.
class SoundTest : public wtest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ButtonPictures("Play", 100, 40);
        Sound("sound/over");
        Sound("sound/click");
        Sound("sound/click2");
    }
    // The button covers x 200 to 300 and y 300 to 340, so (210, 310) is on it and (0, 0) is off
    // it. UseMenuPath is set before Load, which looks up the pictures.
    TButtonRef MakeButton() {
        auto b = std::make_shared<TButton>();
        b->UseMenuPath = 1;
        b->Load(u"Play", u"PlayMO", u"over", u"click", 0, 0, 1);
        b->SetPosition(200, 300);
        return b;
    }
    int Plays(const std::shared_ptr<TGameSound>& s) const { return audio->Plays(s->sound); }
};

TEST_F(SoundTest, MouseOverSoundOncePerEntryAndNeverSilenced) {
    auto b = MakeButton();
    ASSERT_TRUE(b->SoundMouseOver && b->SoundClick);
    MoveMouse(210, 310);
    // The pointer rests on the button for three ticks, yet there is one entry and so one sound.
    for (int i = 0; i < 3; ++i) Tick([&] { b->Manage(); });
    EXPECT_EQ(Plays(b->SoundMouseOver), 1);
    MoveMouse(0, 0);
    // A tick with the pointer elsewhere makes the next arrival count as a new entry.
    Tick([&] { b->Manage(); });
    MoveMouse(210, 310);
    Tick([&] { b->Manage(); });
    EXPECT_EQ(Plays(b->SoundMouseOver), 2);
    MoveMouse(0, 0);
    Tick([&] { b->ManageNoSound(); });
    MoveMouse(210, 310);
    // The entry is still noticed under ManageNoSound, as MouseOver shows; the sound alone is left
    // out, so the count stays at 2.
    Tick([&] { b->ManageNoSound(); });
    EXPECT_EQ(b->MouseOver, 1);
    EXPECT_EQ(Plays(b->SoundMouseOver), 2) << "no sound under NoSound";
}

TEST_F(SoundTest, WithoutAPoolTheButtonUsesItsOwnChannels) {
    auto b = MakeButton();
    ASSERT_TRUE(b->ChannelClick && b->ChannelMouseOver);
    MoveMouse(210, 310);
    Click();
    Tick([&] { b->Manage(); });
    // Arriving and clicking happen in the same tick and give two sounds, the mouse-over first.
    // Having a channel each, neither has to take the other's.
    ASSERT_EQ(audio->cued.size(), 2u);
    EXPECT_EQ(audio->cued[0].channel, b->ChannelMouseOver.get());
    EXPECT_EQ(audio->cued[1].channel, b->ChannelClick.get());
    EXPECT_EQ(audio->cued[1].sound, b->SoundClick->sound.get());
}

TEST_F(SoundTest, WithAPoolTheButtonHasNoChannelsOfItsOwn) {
    // The pool has to be in place before the button is made, because loading is when the button
    // gets its own channels or goes without.
    Game->Channels = TChannelArray::Create(4);
    auto b = MakeButton();
    EXPECT_FALSE(b->ChannelClick);
    MoveMouse(210, 310);
    Click();
    Tick([&] { b->Manage(); });
    EXPECT_EQ(Plays(b->SoundClick), 1);
}

TEST_F(SoundTest, RepeatedClicksPlayTheSecondSound) {
    auto b = MakeButton();
    b->SoundClick2 = TGameSound::Create(Path("sound/click2.wav"), 0);
    b->SetupMouseRepeat(400, 100);
    MoveMouse(210, 310);
    MouseDown();
    // 101 ticks take in the press at 0 and the repeats at 80 and 100: one play of the first sound
    // and two of the second.
    for (int i = 0; i < 101; ++i) Tick([&] { b->Manage(); });
    EXPECT_EQ(Plays(b->SoundClick), 1);
    EXPECT_EQ(Plays(b->SoundClick2), 2);
}

TEST_F(SoundTest, RefusedClickAndConsecutiveClicksAreSilent) {
    auto b = MakeButton();
    Picture("menus/Play_down.png", 100, 40);
    // The button stays pressed for 100, or 20 ticks. The second click comes one tick after the
    // first and is refused.
    b->LoadMouseClick(u"Play_down", 100);
    MoveMouse(210, 310);
    Click();
    Tick([&] { b->Manage(); });
    Click();
    Tick([&] { b->Manage(); });
    EXPECT_EQ(Plays(b->SoundClick), 1) << "the press time refuses the second";
    // A button without a press time, put away from the first one so that the pointer is on this
    // one alone. Clicks in three successive ticks leave no tick without a click between them.
    auto plain = MakeButton();
    plain->SetPosition(500, 500);
    MoveMouse(510, 510);
    for (int i = 0; i < 3; ++i) {
        Click();
        Tick([&] { plain->Manage(); });
    }
    EXPECT_EQ(Plays(plain->SoundClick), 1) << "Clicked stayed 1: one sound";
}

TEST_F(SoundTest, MenuButtonsShareTheMenusOwnSounds) {
    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 100, 10);
    ASSERT_TRUE(menu->SoundMouseOver && menu->SoundClick);
    auto b = menu->AddQuick(u"Play", u"");
    // Both point to the same sound object, so a count for the menu's sound includes all buttons
    // that share it.
    EXPECT_EQ(b->SoundClick, menu->SoundClick);
    EXPECT_EQ(b->SoundMouseOver, menu->SoundMouseOver);
    MoveMouse(static_cast<int>(b->x) + 1, 101);
    Tick([&] { menu->ManageNoSound(0, 0); });
    EXPECT_EQ(b->MouseOver, 1);
    EXPECT_EQ(Plays(menu->SoundMouseOver), 0);
}

TEST_F(SoundTest, TypingSoundThroughThePool) {
    Game->Channels = TChannelArray::Create(4);
    TTextInput field;
    field.TypingSound = TGameSound::Create(Path("sound/click.wav"), 0);
    field.MaxLength = 2;
    field.Init(nullptr, u"", 0, 0, FixtureFont(20));
    Push(plat::EventId::KeyChar, 8);  // Backspace on an empty field: silent
    Type(u"abc");                     // the third is beyond the limit: silent
    Push(plat::EventId::KeyChar, 8);
    Push(plat::EventId::KeyChar, 13);
    // Six ticks for the six characters queued above, so the silent ones have had their turn as
    // well.
    for (int i = 0; i < 6; ++i) Tick([&] { field.Manage(); });
    EXPECT_EQ(Plays(field.TypingSound), 4);  // a, b, Backspace, Enter
}

TEST_F(SoundTest, ListBoxDoubleClickPlaysOneSound) {
    auto list = TListBox::Create(10, 5, 0, 1, 500);
    list->SetCoords(100, 100, 200, 340);
    list->SetupFont(nullptr, nullptr, nullptr, FixtureFont(20), nullptr);
    list->Strings = {u"a", u"b"};
    list->SetClickSound(TGameSound::Create(Path("sound/click.wav"), 0));
    MoveMouse(150, 110);
    // The second click on the same row makes the double click and adds no sound of its own.
    // DoubleClicked then holds the row, here 0.
    for (int i = 0; i < 2; ++i) {
        Click();
        Tick([&] { list->Manage(); });
    }
    EXPECT_EQ(list->DoubleClicked, 0);
    EXPECT_EQ(Plays(list->ClickSound), 1);
    // 45 pixels below the top of the list is past the first row, so this is a plain click again
    // and is heard.
    MoveMouse(150, 145);
    Click();
    Tick([&] { list->Manage(); });
    EXPECT_EQ(Plays(list->ClickSound), 2);
}

TEST_F(SoundTest, ActivateSoundFadesWithTheSlideOut) {
    Game->Channels = TChannelArray::Create(4);
    ButtonPictures("OK", 100, 40);
    auto d = TDialogOK::Create(u"AAA", nullptr, 0, 0, 0);
    d->ActivateSound = TGameSound::Create(Path("sound/over.wav"), 0);
    d->SetTransitions(50, 100, 0, 0, 1, 0);  // 10 ticks in, 20 out
    d->Start();
    for (int i = 0; i < 10; ++i) Tick([&] { d->Manage(); });
    // The channel is read below, so the test stops here if the slide-in has not left one.
    ASSERT_TRUE(d->FadeChannel);
    EXPECT_EQ(Plays(d->ActivateSound), 1);
    d->Close(1);
    for (int i = 0; i < 10; ++i) Tick([&] { d->Manage(); });
    // 10 of the 20 ticks of sliding out have passed, so the volume is 1 - 10 / 20 = 0.5. The
    // tolerance absorbs the rounding of ten small steps, while at the end the volume must be
    // exactly 0.
    EXPECT_NEAR(d->FadeChannel->OriginalVolume, 0.5f, 1e-5f);
    for (int i = 0; i < 10; ++i) Tick([&] { d->Manage(); });
    EXPECT_EQ(d->FadeChannel->OriginalVolume, 0.0f);
    EXPECT_EQ(d->CloseResult, 1);
}

}  // namespace

namespace {

// Takes over the sounds and the play counter of SoundTest and adds nothing but a name for its own
// group.
class ChooserSoundTest : public SoundTest {};

TEST_F(ChooserSoundTest, EscapeCancelsWithTheOKButtonsClickSound) {
    // The pictures of the chooser's buttons have to exist before MenuCreate builds the menu from
    // them.
    for (const char* n : {"OK", "Create", "Delete", "Cancel"}) ButtonPictures(n, 80, 30);
    auto c = std::make_shared<TPlayerManager>();
    c->Init(u"Choose", nullptr, 600, 400, 0, 0);
    c->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    c->MenuCreate(10, u"");
    c->ListBox->SetupFont(nullptr, nullptr, nullptr, FixtureFont(20), nullptr);
    c->Start();
    auto ok = c->Menu->FindButton(u"OK");
    ASSERT_TRUE(ok->SoundClick);
    KeyPress(KEY_ESCAPE);
    int result = 0;
    Tick([&] { result = c->Manage(); });
    EXPECT_EQ(result, -1);
    // No button was clicked, so this single play comes from the Escape key, although the result is
    // -1 and not that of OK.
    EXPECT_EQ(Plays(ok->SoundClick), 1);
}

}  // namespace
