// A test screen in a real window: a button menu, the OK, yes/no and text-entry dialogs
// and the player chooser, built from the generated pictures, driven by pushed input
// through the framework's event pump and checked on the drawn screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/message_dialogs.h"
#include "framework/widgets/player_manager.h"
#include "framework/widgets/profile.h"
#include "framework/widgets/text_input_dialog.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/widgets_gl/gl_screen_fixture.h"

namespace {

using WidgetsOnScreen = gltest::ScreenTest;

// The menu is hung on the screen, whose Draw paints it, but it reacts to input only in frames
// whose step calls Manage. The first frame has an empty step, so it shows the buttons untouched.
TEST_F(WidgetsOnScreen, MenuButtonsHoverAndClick) {
    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 200, 20);
    for (const char16_t* name : {u"play", u"options", u"exit"}) menu->AddQuick(name, u"");
    screen->Menu = menu;
    Frame([] {});
    // Added as "exit" and looked up here as "EXIT", later as "Exit", so the test also holds the
    // menu to ignoring case in button names.
    auto exit = menu->FindButton(u"EXIT");
    ASSERT_TRUE(exit);
    const int bx = static_cast<int>(exit->x), by = static_cast<int>(exit->y);
    EXPECT_GT(Painted(bx, by, exit->w, exit->h), exit->w * exit->h / 4);
    EXPECT_EQ(Painted(0, 0, 100, 100), 0);

    // Reads the buffer being drawn, not the one shown. Frame ends with a flip, so each shot needs
    // a ScreenDraw of its own just before it.
    auto shot = [&] { return plat::GrabPixmap(bx, by, exit->w, exit->h); };
    Game->ScreenDraw();
    const auto normal = shot();
    // Queued before the frame, so the tick's event pump has it to deliver for the Manage call in
    // the same tick.
    Push(plat::EventId::MouseMove, 0, bx + exit->w / 2, by + exit->h / 2);
    int clicked = 0;
    Frame([&] { menu->Manage(0, 0); });
    EXPECT_EQ(menu->MouseOver(u"exit"), 1);
    Game->ScreenDraw();
    const auto over = shot();
    bool differs = false;
    // Both loops test the flag, so the search ends at the first differing pixel.
    for (int j = 0; j < exit->h && !differs; ++j)
        for (int i = 0; i < exit->w && !differs; ++i)
            differs = normal->ReadPixel(i, j) != over->ReadPixel(i, j);
    EXPECT_TRUE(differs) << "the mouse-over picture is shown";
    ClickButton(exit);
    // Move, press and release were all queued together, so one tick has to take the whole click.
    // Clicked is asked right after Manage in that tick.
    Frame([&] {
        menu->Manage(0, 0);
        clicked = menu->Clicked(u"Exit");
    });
    EXPECT_EQ(clicked, 1);
}

TEST_F(WidgetsOnScreen, OkAndYesNoDialogs) {
    auto ok = TDialogOK::Create(u"Well done!", nullptr, 0, 0, 0);
    ok->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    ok->Start();
    screen->dialog = ok;
    int result = 0;
    Frame([&] { result = ok->Manage(); });
    EXPECT_GT(BoxPainted(*ok), ok->w * ok->h / 2);
    Key(13);
    Frame([&] { result = ok->Manage(); });
    EXPECT_EQ(result, 1);
    // The closed dialog is still set on the screen, so zero painted pixels means its own Draw now
    // paints nothing.
    EXPECT_EQ(BoxPainted(*ok), 0) << "closed: nothing drawn";

    auto question = TDialogYesNo::Create(u"Delete this player?", nullptr, 0, 0, 0, 1, 50);
    question->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    question->SetTransitions(200, 200, 0.5f, 1, 1, 1);
    question->Start();
    screen->dialog = question;
    // Runs the slide-in to its end first; the button is clicked where it stands at that moment, so
    // it must have stopped moving.
    for (int i = 0; i < 40; ++i) Frame([&] { result = question->Manage(); });
    EXPECT_EQ(question->Transitioning, 0);
    EXPECT_GT(BoxPainted(*question), 0);
    ClickButton(question->Menu->FindButton(u"No"));
    // Every return value is kept, because a single variable would hold only the last tick's. Index
    // 0 is the tick that gets the click, so index 40 is the 41st.
    std::vector<int> results;
    for (int i = 0; i < 42; ++i) Frame([&] { results.push_back(question->Manage()); });
    EXPECT_EQ(results[40], -1) << "after the 200 ms slide-out";
    // No menu is set on this screen and the first dialog has been replaced, so anything painted
    // could only come from the question.
    EXPECT_EQ(Painted(0, 0, 1024, 768), 0);
}

TEST_F(WidgetsOnScreen, TextEntryDialog) {
    auto prompt = TDialogTextInput::Create(
        u"Enter Name", u"", 14, TGameImage::Create(Game->ImagePath + u"dialog2.png", -1, 1), 0, 0,
        0, 0);
    prompt->DrawHighlight = 0;
    prompt->MenuCreate(1, 50);
    prompt->SetupText(font, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr);
    prompt->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    prompt->TextInput->BannedChars = u"/";
    prompt->Start();
    screen->dialog = prompt;
    int result = 0;
    Frame([&] { result = prompt->Manage(); });
    const int x = prompt->TextInput->X, y = prompt->TextInput->Y;
    // Taken after the dialog's first frame and before any typing, so that both samples show the
    // open dialog.
    const auto before = Pixels(x + 20, y, 120, 20);
    Type(u"bo/b");
    for (int i = 0; i < 4; ++i) Frame([&] { result = prompt->Manage(); });
    EXPECT_NE(Pixels(x + 20, y, 120, 20), before) << "the typed text is drawn";
    // Enter arrives here as a character, not as the key down and up pair that Key sends.
    Push(plat::EventId::KeyChar, 13);
    Frame([&] { result = prompt->Manage(); });
    EXPECT_EQ(result, 1);
    // From "bo/b" the banned slash is dropped, leaving "bob", and the first letter comes out as a
    // capital.
    EXPECT_EQ(prompt->TextInput->Text, u"Bob");
}

TEST_F(WidgetsOnScreen, PlayerChooser) {
    // The folder is the game's ProfilePath. Only the two .dat files may be listed, so notes.txt
    // checks the filter.
    for (const char* n : {"anna.dat", "ben.dat", "notes.txt"}) std::ofstream(userDir / n) << "x";
    Game->CurrentProfile = std::make_shared<TProfile>();
    auto chooser = TPlayerManager::Create(
        u"Choose Player", TGameImage::Create(Game->ImagePath + u"backgroundpopup.png", -1, 1), 0, 0,
        0, 7, u"");
    chooser->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    chooser->ListBox->SetupFont(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr,
                                TColor::Create(255, 255, 0, 1.0f));
    chooser->ListBox->Centred = 1;
    chooser->ErrorDialogFunc = [this](const String& text) {
        auto d = TDialogOK::Create(text, nullptr, 0, 0, 0);
        d->SetupCaption(font, TColor::Create(255, 0, 0, 1.0f), nullptr, nullptr);
        d->Start();
        return d;
    };
    chooser->Start();
    screen->dialog = chooser;
    int result = 0;
    Frame([&] { result = chooser->Manage(); });
    // An assertion that stops the test, since Strings[0] is read further down.
    ASSERT_EQ(chooser->ListBox->Strings.size(), 2u);
    EXPECT_GT(BoxPainted(*chooser), chooser->w * chooser->h / 2);
    // Down held for a tick selects the first player; Delete with two asks nothing
    // without a question hook; Enter chooses.
    Push(plat::EventId::KeyDown, 40);
    Frame([&] { result = chooser->Manage(); });
    // The release gets its own tick, so Down is no longer held when Enter is sent.
    Push(plat::EventId::KeyUp, 40);
    Frame([&] { result = chooser->Manage(); });
    EXPECT_EQ(chooser->ListBox->Index, 0);
    const auto& box = *chooser->ListBox->Box;
    EXPECT_GT(Painted(static_cast<int>(box.X), static_cast<int>(box.Y), static_cast<int>(box.W),
                      chooser->ListBox->LineHeight),
              0);
    Key(13);
    Frame([&] { result = chooser->Manage(); });
    EXPECT_EQ(result, 1);
    // Compared with the list's own first entry, so the check doesn't depend on which of the two
    // names is listed first.
    EXPECT_EQ(Game->ProfileName, chooser->ListBox->Strings[0]);
}

}  // namespace
