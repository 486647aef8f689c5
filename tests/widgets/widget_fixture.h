// Shared fixture: the null platform with a fake clock, a folder and home of its own
// with generated button pictures, and a framework game object whose current screen
// runs the widgets under test in its logic step, so every tick goes through the
// framework's event pump and key reading like the game's.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/message_dialogs.h"
#include "platform/audio/audio.h"
#include "platform/core/string.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/input/input.h"
#include "platform/io/data_path.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "tests/support/silent_wave.h"
#include "tests/support/temp_home.h"

namespace wtest {

// The null drawing layer that remembers every quad it is asked to draw, with the
// drawing state at that moment.
class RecordingGraphics : public plat::Graphics {
public:
    struct Drawn {
        const plat::Image::Frame* frame;  // null for a plain rectangle
        float x, y;                       // first corner
        float w, h;
        int r, g, b;
        float alpha;
        int blend;
    };
    std::vector<Drawn> drawn;

    // The draws of one picture's first frame.
    std::vector<Drawn> Of(const plat::ImagePtr& image) const {
        std::vector<Drawn> out;
        for (const auto& d : drawn)
            if (image && d.frame == image->FrameAt(0)) out.push_back(d);
        return out;
    }
    std::vector<Drawn> Rects() const {
        std::vector<Drawn> out;
        for (const auto& d : drawn)
            if (!d.frame) out.push_back(d);
        return out;
    }

protected:
    void DeviceQuad(plat::Image::Frame* frame, int, const plat::Quad& q, const float*,
                    const float*) override {
        drawn.push_back({frame, q.x[0], q.y[0], q.x[1] - q.x[0], q.y[3] - q.y[0], red_, green_,
                         blue_, alpha_, blend_});
    }
};

// A screen whose logic is the test's.
class HostScreen : public TScreen {
public:
    std::function<void()> logic;
    int Logic() override {
        if (logic) logic();
        return 0;
    }
};

// The null audio that remembers which sound was cued into which channel.
class RecordingAudio : public plat::Audio {
public:
    struct Cued {
        const plat::Channel* channel;
        const plat::Sound* sound;
    };
    std::vector<Cued> cued;

    // How often the sound was cued.
    int Plays(const std::shared_ptr<plat::Sound>& sound) const {
        int n = 0;
        for (const auto& c : cued)
            if (sound && c.sound == sound.get()) ++n;
        return n;
    }

    bool EnableOpenAL() override { return false; }
    std::vector<String> Drivers() const override { return {u"None"}; }
    bool SetDriver(const String&) override { return true; }
    String Driver() const override { return u"None"; }
    plat::ChannelPtr AllocChannel() override { return std::make_shared<Channel>(this); }
    void Cue(plat::Channel& channel, const plat::SoundPtr& sound) override {
        cued.push_back({&channel, sound.get()});
    }
    void SetVolume(plat::Channel&, float) override {}
    void SetPan(plat::Channel&, float) override {}
    void SetRate(plat::Channel&, float) override {}
    void Resume(plat::Channel&) override {}
    void Pause(plat::Channel&) override {}
    void Stop(plat::Channel&) override {}
    bool Playing(plat::Channel&) override { return false; }
    plat::ChannelPtr OpenStream(const String&, bool) override { return nullptr; }
    void Update() override {}

private:
    class Channel : public plat::Channel {
    public:
        explicit Channel(const void* owner) : plat::Channel(owner) {}
    };
};

// Puts the recording drawing layer and audio into the installed platform.
inline void InstallRecorders(RecordingGraphics*& graphics, RecordingAudio*& audio) {
    auto recording = std::make_unique<RecordingGraphics>();
    graphics = recording.get();
    plat::Platform().graphics = std::move(recording);
    auto recordingAudio = std::make_unique<RecordingAudio>();
    audio = recordingAudio.get();
    plat::Platform().audio = std::move(recordingAudio);
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        home_.emplace("bwd-widgets-", bwdtest::HomeLayout{}, true);
        dir_ = home_->path();
        for (const char* sub : {"menus", "graphics", "sound", "profiles"})
            fs::create_directories(dir_ / sub);
        // The sounds every dialog menu loads.
        for (const char* name : {"buttonmo", "buttonclick"}) Sound(std::string("sound/") + name);

        plat::InstallPlatform(plat::Backend::Null);
        // The fixture's folder is the data folder: paths below it are lower-cased like
        // the game's, so pictures are written with lower-case names.
        plat::Platform().dataPrefix = dir_.string() + "/";
        clock = &plat::InstallFakeClock(1000);
        InstallRecorders(graphics, audio);
        ResetInputTables();
        ccGraphicalErrors = 0;
        Game = MakeGame();
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->JitterCorrection = 0;
        Game->FullScreen = 0;
        Game->GraphicsCreate();
        Game->MenuPath = Path("menus/");
        Game->ImagePath = Path("graphics/");
        Game->SoundPath = Path("sound/");
        Game->ProfilePath = Path("profiles/");
        screen = std::make_shared<HostScreen>();
        screen->Load();
        screen->Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
    }
    void TearDown() override {
        screen.reset();
        Game.reset();
        plat::ShutdownPlatform();
        home_.reset();
    }

    // The game object the fixture runs; a fixture of the game's own screens makes the
    // studio's.
    virtual std::shared_ptr<TGame> MakeGame() { return std::make_shared<TGame>(); }

public:
    String Path(const std::string& rel) const { return plat::FromUtf8((dir_ / rel).string()); }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(dir_ / rel); }
    // A plain picture of that size in a folder of the fixture ("menus/OK.png").
    void Picture(const std::string& rel, int width, int height) const {
        auto p = plat::CreatePixmap(width, height);
        ASSERT_TRUE(plat::SavePixmapPNG(p, plat::LowerForData(Path(rel))));
    }
    // A bitmap font whose printable ASCII glyphs are all 10 pixels wide and advance 10;
    // its line height is 1.2 x glyphHeight (the font's measuring rule).
    TBitmapFontRef FixtureFont(int glyphHeight) const {
        const std::string name = "fonts/fixture" + std::to_string(glyphHeight);
        std::filesystem::create_directories(dir_ / "fonts");
        Picture(name + ".png", 16, 64);
        std::string text =
            "info face=\"Fixture\"\ncommon lineHeight=30 base=20 scaleW=16   "
            "scaleH=64   pages=1\nchars count=95\n";
        for (int c = 32; c < 127; ++c) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "char id=%-5d x=%-4d y=%-4d width=%-3d height=%-3d xoffset=%-3d "
                          "yoffset=%-3d xadvance=%-3d page=0\n",
                          c, 0, 0, 10, glyphHeight, 0, 0, 10);
            text += line;
        }
        std::ofstream(dir_ / (name + ".fnt"), std::ios::binary) << text;  // already lower case
        return TBitmapFont::Create(Path(name), -1, 1, 0, u".png");
    }
    // A short silent 16-bit mono WAV file at rel + ".wav" (lower case).
    void Sound(const std::string& rel) const {
        std::ofstream(dir_ / (rel + ".wav"), std::ios::binary) << bwdtest::SilentWave();
    }
    // A button picture and its mouse-over picture in the menu folder.
    void ButtonPictures(const std::string& name, int width, int height) const {
        Picture("menus/" + name + ".png", width, height);
        Picture("menus/" + name + "MO.png", width, height);
    }

    void Push(plat::EventId id, int data = 0, int x = 0, int y = 0) {
        plat::Platform().input->PushEvent(plat::Event{id, data, x, y});
    }
    void MoveMouse(int x, int y) { Push(plat::EventId::MouseMove, 0, x, y); }
    void MouseDown(int button = 1) {
        Push(plat::EventId::MouseDown, button, Game->Mouse->x, Game->Mouse->y);
    }
    void MouseUp(int button = 1) {
        Push(plat::EventId::MouseUp, button, Game->Mouse->x, Game->Mouse->y);
    }
    void Click(int button = 1) {
        MouseDown(button);
        MouseUp(button);
    }
    // A click just inside the named button of the menu.
    void ClickButton(const TMenuRef& menu, const char16_t* name) {
        auto b = menu->FindButton(name);
        ASSERT_TRUE(b);
        const int x = static_cast<int>(b->x) + 2, y = static_cast<int>(b->y) + 2;
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    void KeyPress(int code) {
        Push(plat::EventId::KeyDown, code);
        Push(plat::EventId::KeyUp, code);
    }
    void KeyDownOnly(int code) { Push(plat::EventId::KeyDown, code); }
    void KeyUpOnly(int code) { Push(plat::EventId::KeyUp, code); }
    void Type(const String& text) {
        for (char16_t c : text) Push(plat::EventId::KeyChar, c);
    }
    // One whole logic tick with the given step running as the screen's logic.
    void Tick(const std::function<void()>& step) {
        screen->logic = step;
        Game->FixedRateLogic->SetDelta(1.0f);
        Game->LogicWrapper();
        screen->logic = nullptr;
    }
    // A yes/no builder for the choosers: records each question and shows the real dialog.
    static std::function<TDialogYesNoRef(const String&)> RecordQuestions(
        std::vector<String>& asked) {
        return [&asked](const String& text) {
            asked.push_back(text);
            auto d = TDialogYesNo::Create(text, nullptr, 0, 0, 0, 1, 50);
            d->Start();
            return d;
        };
    }

    plat::FakeClock* clock = nullptr;
    RecordingGraphics* graphics = nullptr;
    RecordingAudio* audio = nullptr;
    std::shared_ptr<HostScreen> screen;
    std::filesystem::path dir_;

private:
    std::optional<bwdtest::TempHome> home_;  // also the working folder
};

}  // namespace wtest
