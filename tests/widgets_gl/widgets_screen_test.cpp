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

namespace {

bwdtest::Xvfb& Server() {
    static bwdtest::Xvfb server;
    return server;
}

// The screen under test: a dark background, its menu, and whichever dialog is open.
class WidgetScreen : public TScreen {
public:
    std::function<void()> logic;
    std::shared_ptr<TDialog> dialog;
    int Logic() override {
        if (logic) logic();
        return 0;
    }
    int Draw() override {
        plat::SetClsColor(20, 30, 40);
        plat::Cls();
        if (Menu) Menu->Draw(0, 0);
        if (dialog) dialog->Draw();
        return 0;
    }
};

class WidgetsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Server();
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
        plat::InstallFakeClock(1000);
        const String data = plat::FromUtf8(plat::Platform().dataPrefix);
        ASSERT_TRUE(std::filesystem::exists(plat::ToUtf8(data + u"data/menus/ok.png")))
            << "the generated content is missing";
        profiles_ = std::filesystem::temp_directory_path() /
                    ("bwd-widgets-gl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(profiles_);

        ccGraphicalErrors = 0;
        Game = std::make_shared<TGame>();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->JitterCorrection = 0;
        Game->FullScreen = 0;
        Game->GraphicsCreate();
        ASSERT_TRUE(plat::GraphicsOpen());
        Game->MenuPath = data + u"data/menus/";
        Game->ImagePath = data + u"data/graphics/";
        Game->SoundPath = data + u"data/sound/";
        Game->ProfilePath = plat::FromUtf8(profiles_.string() + "/");
        Game->IgnoreFrameworkKeys = 1;
        Game->Mouse->Image = plat::CreateImage(16, 16);  // a clear pointer
        font = plat::LoadImageFont(data + u"fonts/DejaVuSans.ttf", 20);
        ASSERT_TRUE(font);
        screen = std::make_shared<WidgetScreen>();
        screen->Load();
        screen->Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
    }
    void TearDown() override {
        screen.reset();
        font.reset();
        Game.reset();
        plat::ShutdownPlatform();
        std::error_code ec;
        std::filesystem::remove_all(profiles_, ec);
    }

    void Push(plat::EventId id, int data = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    void Key(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void Type(const String& text) {
        for (char16_t c : text) Push(plat::EventId::KeyChar, c);
    }
    void ClickAt(int x, int y) {
        Push(plat::EventId::MouseMove, 0, x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    void ClickButton(const TButtonRef& b) {
        ClickAt(static_cast<int>(b->x + b->offx) + b->w / 2,
                static_cast<int>(b->y + b->offy) + b->h / 2);
    }
    // One logic tick and one drawn frame.
    void Frame(const std::function<void()>& step) {
        screen->logic = step;
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
        screen->logic = nullptr;
        Game->ScreenDraw();
        plat::Flip(0);
    }
    // How many pixels of the rectangle differ from the background.
    int Painted(int x, int y, int w, int h) {
        // The frame just shown is drawn again so that the back buffer holds it.
        Game->ScreenDraw();
        auto shot = plat::GrabPixmap(x, y, w, h);
        int n = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if ((shot->ReadPixel(i, j) & 0xffffffu) != 0x141e28u) ++n;
        plat::Flip(0);
        return n;
    }
    // The rectangle's pixels, for comparing two frames.
    std::vector<std::uint32_t> Pixels(int x, int y, int w, int h) {
        Game->ScreenDraw();
        auto shot = plat::GrabPixmap(x, y, w, h);
        std::vector<std::uint32_t> out;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out.push_back(shot->ReadPixel(i, j));
        plat::Flip(0);
        return out;
    }
    // A started dialog's box, drawn.
    int BoxPainted(const TDialog& d) { return Painted(d.x + 2, d.y + 2, d.w - 4, d.h - 4); }

    std::shared_ptr<WidgetScreen> screen;
    plat::ImageFontPtr font;
    std::filesystem::path profiles_;
};

TEST_F(WidgetsOnScreen, MenuButtonsHoverAndClick) {
    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 200, 20);
    for (const char16_t* name : {u"play", u"options", u"exit"}) menu->AddQuick(name, u"");
    screen->Menu = menu;
    Frame([] {});
    auto exit = menu->FindButton(u"EXIT");
    ASSERT_TRUE(exit);
    const int bx = static_cast<int>(exit->x), by = static_cast<int>(exit->y);
    EXPECT_GT(Painted(bx, by, exit->w, exit->h), exit->w * exit->h / 4);
    EXPECT_EQ(Painted(0, 0, 100, 100), 0);

    auto shot = [&] { return plat::GrabPixmap(bx, by, exit->w, exit->h); };
    Game->ScreenDraw();
    const auto normal = shot();
    Push(plat::EventId::MouseMove, 0, bx + exit->w / 2, by + exit->h / 2);
    int clicked = 0;
    Frame([&] { menu->Manage(0, 0); });
    EXPECT_EQ(menu->MouseOver(u"exit"), 1);
    Game->ScreenDraw();
    const auto over = shot();
    bool differs = false;
    for (int j = 0; j < exit->h && !differs; ++j)
        for (int i = 0; i < exit->w && !differs; ++i)
            differs = normal->ReadPixel(i, j) != over->ReadPixel(i, j);
    EXPECT_TRUE(differs) << "the mouse-over picture is shown";
    ClickButton(exit);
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
    EXPECT_EQ(BoxPainted(*ok), 0) << "closed: nothing drawn";

    auto question = TDialogYesNo::Create(u"Delete this player?", nullptr, 0, 0, 0, 1, 50);
    question->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    question->SetTransitions(200, 200, 0.5f, 1, 1, 1);
    question->Start();
    screen->dialog = question;
    for (int i = 0; i < 40; ++i) Frame([&] { result = question->Manage(); });
    EXPECT_EQ(question->Transitioning, 0);
    EXPECT_GT(BoxPainted(*question), 0);
    ClickButton(question->Menu->FindButton(u"No"));
    std::vector<int> results;
    for (int i = 0; i < 42; ++i) Frame([&] { results.push_back(question->Manage()); });
    EXPECT_EQ(results[40], -1) << "after the 200 ms slide-out";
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
    const auto before = Pixels(x + 20, y, 120, 20);
    Type(u"bo/b");
    for (int i = 0; i < 4; ++i) Frame([&] { result = prompt->Manage(); });
    EXPECT_NE(Pixels(x + 20, y, 120, 20), before) << "the typed text is drawn";
    Push(plat::EventId::KeyChar, 13);
    Frame([&] { result = prompt->Manage(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(prompt->TextInput->Text, u"Bob");
}

TEST_F(WidgetsOnScreen, PlayerChooser) {
    for (const char* n : {"anna.dat", "ben.dat", "notes.txt"}) std::ofstream(profiles_ / n) << "x";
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
    ASSERT_EQ(chooser->ListBox->Strings.size(), 2u);
    EXPECT_GT(BoxPainted(*chooser), chooser->w * chooser->h / 2);
    // Down held for a tick selects the first player; Delete with two asks nothing
    // without a question hook; Enter chooses.
    Push(plat::EventId::KeyDown, 40);
    Frame([&] { result = chooser->Manage(); });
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
    EXPECT_EQ(Game->ProfileName, chooser->ListBox->Strings[0]);
}

}  // namespace
